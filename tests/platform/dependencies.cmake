find_package(OpenSSL REQUIRED COMPONENTS Crypto)
target_compile_definitions(test_platform PRIVATE KIVSETTINGS_TOOL="$<TARGET_FILE:kivsettings>" SQLITE_HAS_CODEC)
add_dependencies(test_platform kivsettings)
target_link_libraries(test_platform PRIVATE PkgConfig::SQLCIPHER OpenSSL::Crypto)
# The browser areas' own tests look inside the views they make.
find_package(Qt6 REQUIRED COMPONENTS WebEngineWidgets Network)
target_link_libraries(test_platform PRIVATE Qt6::WebEngineWidgets Qt6::Network)
