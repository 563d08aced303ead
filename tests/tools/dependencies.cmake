# The tools' own code, and the tools themselves run as processes.
target_link_libraries(test_tools PRIVATE kivimport kivcheck)
target_compile_definitions(test_tools PRIVATE
  KIV_IMPORT_EXE="$<TARGET_FILE:kiv-import>"
  KIV_CHECK_EXE="$<TARGET_FILE:kiv-check>")
add_dependencies(test_tools kiv-import kiv-check)
if(TARGET kiv-sample-title)
  target_compile_definitions(test_tools PRIVATE KIV_SAMPLE_TITLE_EXE="$<TARGET_FILE:kiv-sample-title>")
  add_dependencies(test_tools kiv-sample-title)
endif()
# JetFixtures reads the layout of the Jet files it alters.
target_link_libraries(test_tools PRIVATE PkgConfig::LIBMDB)
