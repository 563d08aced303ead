# The sample title's start-up against a bare Qt program showing its start
# picture, and its memory after every screen against after the first.
add_executable(kiv-bare-start ${CMAKE_CURRENT_SOURCE_DIR}/bare-start/main.cpp)
target_link_libraries(kiv-bare-start PRIVATE Qt6::Widgets)
target_compile_definitions(bench_title PRIVATE
  KIV_SAMPLE_WRITER="$<TARGET_FILE:kiv-sample-title>" KIV_SAMPLE_HOST="$<TARGET_FILE:kiv-sample-host>"
  KIV_BARE_START="$<TARGET_FILE:kiv-bare-start>")
add_dependencies(bench_title kiv-sample-title kiv-sample-host kiv-bare-start)
