# Installs the build into a scratch prefix outside the system folders and
# runs each installed tool there: it must find the library installed beside
# it through its own run path.
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DVERSION=... -P InstalledTools.cmake
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(rc)
  message(FATAL_ERROR "install into ${WORK_DIR}/prefix failed")
endif()
foreach(tool kiv-import kiv-check kivsettings)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH ${WORK_DIR}/prefix/bin/${tool} --version
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT out STREQUAL "${tool} (KIVCommon2) ${VERSION}\n")
    message(FATAL_ERROR "installed ${tool} --version: exit ${rc}, printed '${out}' '${err}'")
  endif()
  message(STATUS "${out}")
endforeach()
