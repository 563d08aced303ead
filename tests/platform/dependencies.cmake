target_compile_definitions(test_platform PRIVATE KIVSETTINGS_TOOL="$<TARGET_FILE:kivsettings>")
add_dependencies(test_platform kivsettings)
