target_link_libraries(test_common PRIVATE Qt6::Test)
# Screen scaling checked again on a 120 dpi screen.
add_test(NAME common.ScreenScaleAt120Dpi COMMAND test_common --gtest_filter=ScreenScale.*)
set_tests_properties(common.ScreenScaleAt120Dpi PROPERTIES ENVIRONMENT "QT_FONT_DPI=120" LABELS common)
