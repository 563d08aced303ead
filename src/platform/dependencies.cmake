# Sound output: OpenAL Soft for the mix, libsndfile to decode the files.
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
target_link_libraries(KIVCommon2 PRIVATE PkgConfig::OPENAL PkgConfig::SNDFILE)
