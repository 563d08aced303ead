# The tools' own code, and the tools themselves run as processes.
target_link_libraries(test_tools PRIVATE kivimport kivcheck kivtool)
target_compile_definitions(test_tools PRIVATE
  KIV_IMPORT_EXE="$<TARGET_FILE:kiv-import>"
  KIV_CHECK_EXE="$<TARGET_FILE:kiv-check>"
  KIVSETTINGS_EXE="$<TARGET_FILE:kivsettings>"
  KIV_VERSION="${PROJECT_VERSION}")
add_dependencies(test_tools kiv-import kiv-check kivsettings)
if(TARGET kiv-sample-title)
  target_compile_definitions(test_tools PRIVATE KIV_SAMPLE_TITLE_EXE="$<TARGET_FILE:kiv-sample-title>")
  add_dependencies(test_tools kiv-sample-title)
endif()
# JetFixtures reads the layout of the Jet files it alters.
target_link_libraries(test_tools PRIVATE PkgConfig::LIBMDB)

# The converter's fuzzer is a program of its own, run for a set time
# (KIV_FUZZ_SECONDS) under the label "fuzz".
get_target_property(tool_test_sources test_tools SOURCES)
list(FILTER tool_test_sources EXCLUDE REGEX "/fuzz/")
set_property(TARGET test_tools PROPERTY SOURCES ${tool_test_sources})
add_executable(fuzz_import tools/fuzz/ImportFuzz.cpp tools/fuzz/JetMutator.cpp tools/fuzz/JetMutator.h)
target_link_libraries(fuzz_import PRIVATE kiv_everything)
add_dependencies(fuzz_import kiv-import)
add_test(NAME tools.ImportFuzz
  COMMAND fuzz_import ${CMAKE_CURRENT_SOURCE_DIR}/tools/fixtures $<TARGET_FILE:kiv-import>
          ${CMAKE_CURRENT_BINARY_DIR}/fuzz_import-findings)
set_tests_properties(tools.ImportFuzz PROPERTIES TIMEOUT 1200 LABELS fuzz)

# The tools run from wherever they are installed.
add_test(NAME tools.InstalledToolsRunFromAnyPrefix
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/installed-tools
          -DVERSION=${PROJECT_VERSION} -P ${CMAKE_CURRENT_SOURCE_DIR}/tools/InstalledTools.cmake)
set_tests_properties(tools.InstalledToolsRunFromAnyPrefix PROPERTIES TIMEOUT 300 LABELS tools)

# A form holding every control the Designer plugin offers.
target_compile_definitions(test_tools PRIVATE KIV_DESIGNER_FORM="${CMAKE_CURRENT_SOURCE_DIR}/designer/EveryControl.ui")
