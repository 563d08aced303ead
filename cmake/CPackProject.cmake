# Read by cpack as it makes the packages. The testing and -dev packages link
# the library of the runtime package, which is not installed on the machine
# that packages: its dependencies are read with the runtime package's files
# as laid out for packaging.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS
    "${CPACK_PACKAGE_DIRECTORY}/_CPack_Packages/${CPACK_TOPLEVEL_TAG}/DEB/${CPACK_PACKAGE_FILE_NAME}/runtime${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_KIV_LIBDIR}")
