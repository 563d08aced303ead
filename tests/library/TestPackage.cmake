# Installs the built library into a scratch prefix, builds the hosts of
# package-host/ against it with find_package(KIVCommon2) and runs them
# headless as its hosts.txt lists them; each run must exit 0 and show what
# the list says it shows.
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
file(STRINGS ${WORK_DIR}/host/hosts.txt runs)
foreach(run IN LISTS runs)
  string(REPLACE "|" ";" fields "${run}")
  list(GET fields 0 host)
  set(folder title)
  set(expected "")
  list(LENGTH fields count)
  if(count GREATER 1)
    list(GET fields 1 folder)
  endif()
  if(count GREATER 2)
    list(GET fields 2 expected)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                          KIV_USER_SETTINGS=${WORK_DIR}/user.json KIV_MACHINE_SETTINGS=${WORK_DIR}/machine.json
                          ${WORK_DIR}/host/${host} ${WORK_DIR}/${folder}/
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  message(STATUS "${host} on ${folder}: exit ${rc}\n${out}${err}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${host} failed on ${folder}")
  endif()
  if(expected)
    string(FIND "${out}${err}" "${expected}" first)
    string(FIND "${out}${err}" "${expected}" last REVERSE)
    if(first EQUAL -1 OR NOT first EQUAL last)
      message(FATAL_ERROR "${host} on ${folder}: \"${expected}\" is not in its output exactly once")
    endif()
  endif()
endforeach()
