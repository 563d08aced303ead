# Debian packages (cpack -G DEB in the build folder): the runtime package
# holds the libraries and the title tools, the -dev package the headers, the
# link names, the CMake package a host builds with and the Designer plugin.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kivcommon2)
set(CPACK_PACKAGE_VENDOR "KIVCommon2")
set(CPACK_PACKAGE_CONTACT "KIVCommon2 developers <kivcommon2@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Component library of multimedia titles for football clubs")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL runtime dev)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
# The runtime package's dependencies are read off the libraries it links,
# plus WebEngine's helper program, which nothing links: without it web
# pages fall back to the simple browser and Flash does not play.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libkivcommon2-${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "libqt6webenginecore6-bin")
set(CPACK_DEBIAN_DEV_PACKAGE_NAME libkivcommon2-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS
    "libkivcommon2-${PROJECT_VERSION_MAJOR} (= ${PROJECT_VERSION}), qt6-base-dev")
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION "KIVCommon2 libraries and title tools (kiv-import, kiv-check, kivsettings)")
# Designing screens with the library's controls needs Qt Designer itself.
set(CPACK_DEBIAN_DEV_PACKAGE_SUGGESTS "designer-qt6")
set(CPACK_COMPONENT_DEV_DESCRIPTION
    "KIVCommon2 headers, CMake package and Qt Designer plugin for building titles")
include(CPack)
