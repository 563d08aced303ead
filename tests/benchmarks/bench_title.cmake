# The sample title's start-up against a bare Qt program showing its start
# picture. The bare program is built twice: on Qt alone, and loading the
# library (and so every library it links) without calling it, to tell the
# library's loading from the title's own work.
add_executable(kiv-bare-start ${CMAKE_CURRENT_SOURCE_DIR}/bare-start/main.cpp)
target_link_libraries(kiv-bare-start PRIVATE Qt6::Widgets)
add_executable(kiv-bare-start-loading ${CMAKE_CURRENT_SOURCE_DIR}/bare-start/main.cpp)
target_link_options(kiv-bare-start-loading PRIVATE -Wl,--no-as-needed)
target_link_libraries(kiv-bare-start-loading PRIVATE Qt6::Widgets KIVCommon2)
target_compile_definitions(bench_title PRIVATE
  KIV_SAMPLE_WRITER="$<TARGET_FILE:kiv-sample-title>" KIV_SAMPLE_HOST="$<TARGET_FILE:kiv-sample-host>"
  KIV_BARE_START="$<TARGET_FILE:kiv-bare-start>" KIV_BARE_START_LOADING="$<TARGET_FILE:kiv-bare-start-loading>")
add_dependencies(bench_title kiv-sample-title kiv-sample-host kiv-bare-start kiv-bare-start-loading)
