target_link_libraries(bench_import PRIVATE kivimport)
target_compile_definitions(bench_import PRIVATE KIV_IMPORT_EXE="$<TARGET_FILE:kiv-import>")
add_dependencies(bench_import kiv-import)
