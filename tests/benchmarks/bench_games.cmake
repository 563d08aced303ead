# The windows are opened on the sample title, which the sample's generator
# writes at the start of the run.
target_compile_definitions(bench_games PRIVATE KIV_SAMPLE_TITLE_EXE="$<TARGET_FILE:kiv-sample-title>")
add_dependencies(bench_games kiv-sample-title)
