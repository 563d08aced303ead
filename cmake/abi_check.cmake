# Compares the built library's ABI with the baseline stored in the
# repository (abi/KIVCommon2.abi, an abidw dump), or writes the baseline anew.
# Only what the public headers declare counts: types private to the library
# are dropped, and no path of the machine is kept in the dump.
#
#   cmake -DLIBRARY=<libKIVCommon2.so> -DHEADERS=<public include folder>
#         -DBASELINE=<abi/KIVCommon2.abi> -DSUPPRESSIONS=<abi/qt-types.suppr>
#         [-DWRITE=ON] -P abi_check.cmake
cmake_minimum_required(VERSION 3.25)
find_program(ABIDW abidw)
find_program(ABIDIFF abidiff)
if(NOT ABIDW OR NOT ABIDIFF)
  message(FATAL_ERROR "abidw and abidiff (Debian's abigail-tools) are needed for the ABI check")
endif()
if(WRITE)
  execute_process(COMMAND ${ABIDW} --headers-dir ${HEADERS} --drop-private-types --drop-undefined-syms
                          --suppressions ${SUPPRESSIONS}
                          --no-corpus-path --no-comp-dir-path --no-show-locs --type-id-style hash
                          --out-file ${BASELINE} ${LIBRARY}
                  RESULT_VARIABLE rc)
  if(rc)
    message(FATAL_ERROR "abidw failed (${rc})")
  endif()
  message(STATUS "Wrote the ABI baseline ${BASELINE}")
  return()
endif()
execute_process(COMMAND ${ABIDIFF} --headers-dir2 ${HEADERS} --drop-private-types --suppressions ${SUPPRESSIONS}
                        ${BASELINE} ${LIBRARY}
                RESULT_VARIABLE rc OUTPUT_VARIABLE report ERROR_VARIABLE errors)
# abidiff's status is a bit set: 1 an error of its own, 2 a misuse, 4 an ABI
# change, 8 a change that breaks hosts built against the baseline.
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "The library's ABI differs from the baseline (abidiff status ${rc}):\n${report}${errors}\n"
                      "If the change is intended, write the baseline anew: cmake --build <build> --target abi-baseline "
                      "(and see the SOVERSION policy in docs/architecture.md).")
endif()
message(STATUS "The library's ABI matches the baseline")
