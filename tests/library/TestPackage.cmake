# Installs the built library into a scratch prefix, builds the hosts of
# package-host/ against it with find_package(KIVCommon2) and runs each one
# headless; each must exit 0.
#   cmake -DBUILD_DIR=... -DHOSTS_DIR=... -DWORK_DIR=... -P TestPackage.cmake
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(rc)
  message(FATAL_ERROR "install failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${HOSTS_DIR}/package-host -B ${WORK_DIR}/host -G Ninja
                        -DCMAKE_PREFIX_PATH=${WORK_DIR}/prefix RESULT_VARIABLE rc)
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
