target_link_libraries(bench_import PRIVATE kivimport)
target_compile_definitions(bench_import PRIVATE KIV_IMPORT_EXE="$<TARGET_FILE:kiv-import>")
add_dependencies(bench_import kiv-import)
# The larger Jet file is grown from the fixture at the start of the run.
target_sources(bench_import PRIVATE ${CMAKE_SOURCE_DIR}/tests/tools/JetFixtures.cpp)
target_include_directories(bench_import PRIVATE ${CMAKE_SOURCE_DIR}/tests/tools)
target_link_libraries(bench_import PRIVATE PkgConfig::LIBMDB)
