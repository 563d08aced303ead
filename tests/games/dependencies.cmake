# The games' label fonts, checked again on a 120 dpi screen: the quiz's
# follow the screen scale, the puzzle's keep their designed size.
add_test(NAME games.At120Dpi COMMAND test_games --gtest_filter=*Fonts*)
set_tests_properties(games.At120Dpi PROPERTIES ENVIRONMENT "QT_FONT_DPI=120" LABELS test_games)
