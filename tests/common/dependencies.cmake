target_link_libraries(test_common PRIVATE Qt6::Test)
# Screen scaling and the list's row layout, checked again on a 120 dpi screen:
# fonts follow the screen scale, the list's rows must not change.
add_test(NAME common.At120Dpi COMMAND test_common --gtest_filter=ScreenScale.*:ScrollboxTest.*)
set_tests_properties(common.At120Dpi PROPERTIES ENVIRONMENT "QT_FONT_DPI=120" LABELS common)
