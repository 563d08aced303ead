target_link_libraries(test_controls PRIVATE Qt6::Test)
# The list's fonts follow the screen scale; its row layout must not change.
add_test(NAME controls.ScrollboxAt120Dpi COMMAND test_controls --gtest_filter=ScrollboxTest.*)
set_tests_properties(controls.ScrollboxAt120Dpi PROPERTIES ENVIRONMENT "QT_FONT_DPI=120" LABELS controls)
