target_compile_definitions(test_platform PRIVATE KIVSETTINGS_TOOL="$<TARGET_FILE:kivsettings>")
add_dependencies(test_platform kivsettings)
target_link_libraries(test_platform PRIVATE PkgConfig::SQLCIPHER)
target_compile_definitions(test_platform PRIVATE SQLITE_HAS_CODEC)
