# The sample title walked again and again by a program of its own, made of
# the sample host's screens and walk.
add_executable(kiv-memory-walk ${CMAKE_CURRENT_SOURCE_DIR}/memory-walk/main.cpp)
target_link_libraries(kiv-memory-walk PRIVATE kiv_sample_screens)
target_compile_definitions(bench_memory PRIVATE
  KIV_SAMPLE_WRITER="$<TARGET_FILE:kiv-sample-title>" KIV_MEMORY_WALK="$<TARGET_FILE:kiv-memory-walk>")
add_dependencies(bench_memory kiv-sample-title kiv-memory-walk)
