# Debian packages (cpack -G DEB in the build folder): the runtime package
# holds the library, its backend modules and the title tools; the testing
# package the fakes for a title's own tests; the -dev package the headers,
# the link names, the CMake package a host builds with and the Designer
# plugin. Each has its copyright file and changelog; the libraries' packages
# declare their shared libraries (shlibs) and run ldconfig by trigger.
set(KIV_PACKAGE_CONTACT "KIVCommon2 developers <kivcommon2@example.org>" CACHE STRING
    "The packages' maintainer, as \"Name <address>\"")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kivcommon2)
set(CPACK_PACKAGE_VENDOR "KIVCommon2")
set(CPACK_PACKAGE_CONTACT ${KIV_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Component library of multimedia titles for football clubs")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL runtime testing dev)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
# The packages' dependencies are read off what their files link. The runtime
# package's bring WebEngine's helper program with Qt WebEngine (without it
# web pages fall back to the simple browser and Flash does not play). The
# other packages link the library of the runtime package, found where the
# packaging laid it out (cmake/CPackProject.cmake).
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/CPackProject.cmake)
set(CPACK_KIV_LIBDIR ${CMAKE_INSTALL_LIBDIR})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libkivcommon2-${PROJECT_VERSION_MAJOR})
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION
    "The KIVCommon2 library, its video and web backends, and the title tools\nkiv-import, kiv-check and kivsettings.")
set(CPACK_DEBIAN_TESTING_PACKAGE_NAME libkivcommon2testing${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_TESTING_PACKAGE_DEPENDS "libkivcommon2-${PROJECT_VERSION_MAJOR} (= ${PROJECT_VERSION})")
set(CPACK_COMPONENT_TESTING_DESCRIPTION "KIVCommon2 fakes of the platform services, for a title's own tests")
set(CPACK_DEBIAN_DEV_PACKAGE_NAME libkivcommon2-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS
    "libkivcommon2-${PROJECT_VERSION_MAJOR} (= ${PROJECT_VERSION}), libkivcommon2testing${PROJECT_VERSION_MAJOR} (= ${PROJECT_VERSION}), qt6-base-dev")
# Designing screens with the library's controls needs Qt Designer itself.
set(CPACK_DEBIAN_DEV_PACKAGE_SUGGESTS "designer-qt6")
set(CPACK_COMPONENT_DEV_DESCRIPTION
    "KIVCommon2 headers, CMake package and Qt Designer plugin for building titles")
foreach(component runtime testing)
  string(TOUPPER ${component} upper)
  set(CPACK_DEBIAN_${upper}_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/cmake/debian/triggers)
endforeach()

# The copyright file and the changelog of every package. The changelog's
# latest entry is this version's.
file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/debian/changelog latest LIMIT_COUNT 1)
if(NOT latest MATCHES "^kivcommon2 \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "cmake/debian/changelog has no entry for version ${PROJECT_VERSION} on top")
endif()
set(package_docs ${PROJECT_BINARY_DIR}/debian)
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/copyright ${package_docs}/copyright @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/changelog ${package_docs}/changelog @ONLY)
execute_process(COMMAND gzip -9nc ${package_docs}/changelog OUTPUT_FILE ${package_docs}/changelog.gz
                COMMAND_ERROR_IS_FATAL ANY)
foreach(component runtime testing dev)
  string(TOUPPER ${component} upper)
  install(FILES ${package_docs}/copyright ${package_docs}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_DEBIAN_${upper}_PACKAGE_NAME} COMPONENT ${component})
endforeach()

# The tools' manual pages, made from their --help texts.
set(man_pages "")
foreach(tool_summary IN ITEMS
    "kiv-check|check a title folder against what the library's components read from it"
    "kiv-import|convert a Jet database into a title database"
    "kivsettings|read and change the settings of KIVCommon2 titles")
  string(REPLACE "|" ";" fields "${tool_summary}")
  list(GET fields 0 tool)
  list(GET fields 1 summary)
  set(page ${PROJECT_BINARY_DIR}/man/${tool}.1.gz)
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:${tool}> -DNAME=${tool} -DSUMMARY=${summary}
            -DVERSION=${PROJECT_VERSION} -DOUT=${page} -P ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
    DEPENDS ${tool} ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
    COMMENT "Writing the manual page of ${tool}" VERBATIM)
  list(APPEND man_pages ${page})
endforeach()
add_custom_target(kiv_man_pages ALL DEPENDS ${man_pages})
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT runtime)
include(CPack)
