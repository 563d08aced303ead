# Installs the built library into a scratch prefix, builds the hosts of
# package-host/ against it with find_package(KIVCommon2) and runs each one
# headless; each must exit 0. With -DDEBIAN=ON the library is installed from
# its Debian packages instead, unpacked into a scratch root.
#   cmake -DBUILD_DIR=... -DHOSTS_DIR=... -DWORK_DIR=... [-DDEBIAN=ON] -P TestPackage.cmake
file(REMOVE_RECURSE ${WORK_DIR})
if(DEBIAN)
  execute_process(COMMAND cpack -B ${WORK_DIR}/packages WORKING_DIRECTORY ${BUILD_DIR}
                  RESULT_VARIABLE rc OUTPUT_QUIET)
  if(rc)
    message(FATAL_ERROR "making the Debian packages failed")
  endif()
  file(GLOB packages ${WORK_DIR}/packages/*.deb)
  list(LENGTH packages count)
  if(NOT count EQUAL 2)
    message(FATAL_ERROR "expected a runtime and a -dev package, got: ${packages}")
  endif()
  foreach(package IN LISTS packages)
    execute_process(COMMAND dpkg-deb -x ${package} ${WORK_DIR}/root RESULT_VARIABLE rc)
    if(rc)
      message(FATAL_ERROR "unpacking ${package} failed")
    endif()
  endforeach()
  set(prefix ${WORK_DIR}/root/usr)
else()
  set(prefix ${WORK_DIR}/prefix)
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                  RESULT_VARIABLE rc OUTPUT_QUIET)
  if(rc)
    message(FATAL_ERROR "install failed")
  endif()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${HOSTS_DIR}/package-host -B ${WORK_DIR}/host -G Ninja
                        -DCMAKE_PREFIX_PATH=${prefix} RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "configuring the hosts failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR}/host RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "building the hosts failed")
endif()
file(STRINGS ${WORK_DIR}/host/hosts.txt hosts)
foreach(host IN LISTS hosts)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                          KIV_USER_SETTINGS=${WORK_DIR}/user.json KIV_MACHINE_SETTINGS=${WORK_DIR}/machine.json
                          ${WORK_DIR}/host/${host} ${WORK_DIR}/title/
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message(STATUS "${host}: exit ${rc}\n${out}${err}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${host} failed")
  endif()
endforeach()
