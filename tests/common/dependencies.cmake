target_link_libraries(test_common PRIVATE Qt6::Test)
# Screen scaling and the list's row layout, checked again on a 120 dpi screen:
# fonts follow the screen scale, the list's rows must not change.
add_test(NAME common.At120Dpi COMMAND test_common --gtest_filter=ScreenScale.*:ScrollboxTest.*)
set_tests_properties(common.At120Dpi PROPERTIES ENVIRONMENT "QT_FONT_DPI=120" LABELS common)
# The controls and windows on screens scaled by 1.25, 1.5 and 2: sizes,
# masks, hit areas, keys and focus marks hold in the controls' own pixels.
foreach(scale 1.25 1.5 2)
  string(REPLACE "." "_" name ${scale})
  add_test(NAME common.AtScale${name} COMMAND test_common
    --gtest_filter=ButtonTest.*:ScrollboxTest.*:WindowTest.*:AccessibleControlsTest.*:DialogTest.*:GuideJumpTest.*)
  set_tests_properties(common.AtScale${name} PROPERTIES ENVIRONMENT "QT_SCALE_FACTOR=${scale}" LABELS common)
endforeach()
