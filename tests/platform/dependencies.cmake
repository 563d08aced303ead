find_package(OpenSSL REQUIRED COMPONENTS Crypto)
target_compile_definitions(test_platform PRIVATE KIVSETTINGS_TOOL="$<TARGET_FILE:kivsettings>" SQLITE_HAS_CODEC)
add_dependencies(test_platform kivsettings)
target_link_libraries(test_platform PRIVATE PkgConfig::SQLCIPHER OpenSSL::Crypto PkgConfig::SNDFILE)
# The browser areas' own tests look inside the views they make.
find_package(Qt6 REQUIRED COMPONENTS WebEngineWidgets Network)
target_link_libraries(test_platform PRIVATE Qt6::WebEngineWidgets Qt6::Network)
# A writer of the settings store that the kill and contention tests start,
# run side by side and kill.
add_executable(settings-writer ${CMAKE_CURRENT_LIST_DIR}/helpers/SettingsWriter.cpp)
target_link_libraries(settings-writer PRIVATE kiv_everything)
add_dependencies(test_platform settings-writer)
target_compile_definitions(test_platform PRIVATE SETTINGS_WRITER="$<TARGET_FILE:settings-writer>")
