# Installs the built library into a scratch prefix, builds the hosts of
# package-host/ against it with find_package(KIVCommon2) and runs them
# headless as its hosts.txt lists them; each run must exit 0 and show what
# the list says it shows. With -DDEBIAN=ON the library is installed from its
# Debian packages instead, unpacked into a scratch root, once lintian has
# found no error in them.
#   cmake -DBUILD_DIR=... -DHOSTS_DIR=... -DWORK_DIR=... [-DDEBIAN=ON] [-DFLASH=ON] -P TestPackage.cmake
file(REMOVE_RECURSE ${WORK_DIR})
if(DEBIAN)
  execute_process(COMMAND cpack -B ${WORK_DIR}/packages WORKING_DIRECTORY ${BUILD_DIR}
                  RESULT_VARIABLE rc OUTPUT_QUIET)
  if(rc)
    message(FATAL_ERROR "making the Debian packages failed")
  endif()
  file(GLOB packages ${WORK_DIR}/packages/*.deb)
  list(LENGTH packages count)
  if(NOT count EQUAL 3)
    message(FATAL_ERROR "expected a runtime, a testing and a -dev package, got: ${packages}")
  endif()
  find_program(LINTIAN lintian REQUIRED)
  execute_process(COMMAND ${LINTIAN} --no-tag-display-limit ${packages}
                  OUTPUT_VARIABLE tags ERROR_VARIABLE lintian_err RESULT_VARIABLE rc)
  message(STATUS "lintian:\n${tags}")
  if(tags MATCHES "(^|\n)E: " OR NOT rc MATCHES "^[01]$")
    message(FATAL_ERROR "lintian finds errors in the packages (${rc}):\n${tags}${lintian_err}")
  endif()
  # WebEngine's helper program, which nothing links, comes with Qt WebEngine:
  # without it pages fall back to the simple browser and Flash does not play.
  execute_process(COMMAND dpkg-deb -f ${WORK_DIR}/packages/libkivcommon2-0_${VERSION}_amd64.deb Depends
                  OUTPUT_VARIABLE depends)
  string(REGEX MATCHALL "libqt6webenginecore6-bin" helper "${depends}")
  list(LENGTH helper count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "the runtime package does not depend once on WebEngine's helper program: ${depends}")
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
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} --strip
                  RESULT_VARIABLE rc OUTPUT_QUIET)
  if(rc)
    message(FATAL_ERROR "install failed")
  endif()
endif()
# No installed file holds a path of the build machine (its build or source
# tree): the installed library finds its files from where it is.
get_filename_component(source_dir ${HOSTS_DIR}/../.. ABSOLUTE)
file(GLOB_RECURSE installed ${prefix}/*)
foreach(file IN LISTS installed)
  foreach(path IN ITEMS ${BUILD_DIR} ${source_dir})
    file(STRINGS ${file} found LIMIT_COUNT 1 REGEX "${path}")
    if(found)
      message(FATAL_ERROR "${file} holds the build machine's path ${path}: ${found}")
    endif()
  endforeach()
endforeach()

# With -DFLASH=ON the Flash player's folder is installed too, and the hosts
# must play Flash movies.
if(FLASH)
  foreach(file flash-player.html kiv-flash-wrapper.swf ruffle/ruffle.js)
    if(NOT EXISTS ${prefix}/share/KIVCommon2/flash/${file})
      message(FATAL_ERROR "the Flash player's ${file} is not installed")
    endif()
  endforeach()
  set(require_flash KIV_REQUIRE_FLASH=1)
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
                          ${require_flash}
                          ${WORK_DIR}/host/${host} ${WORK_DIR}/${folder}/
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  message(STATUS "${host} on ${folder}: exit ${rc}\n${out}${err}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${host} failed on ${folder}")
  endif()
  if("${out}${err}" MATCHES "backend is not available")
    message(FATAL_ERROR "${host} on ${folder}: the library did not load a backend module of its installation")
  endif()
  if(expected)
    string(FIND "${out}${err}" "${expected}" first)
    string(FIND "${out}${err}" "${expected}" last REVERSE)
    if(first EQUAL -1 OR NOT first EQUAL last)
      message(FATAL_ERROR "${host} on ${folder}: \"${expected}\" is not in its output exactly once")
    endif()
  endif()
endforeach()

# The guide's title passes the installed title checker with the guide's
# start screen: not one problem.
execute_process(COMMAND ${CMAKE_COMMAND} -E env KIV_USER_SETTINGS=${WORK_DIR}/user.json
                        KIV_MACHINE_SETTINGS=${WORK_DIR}/machine.json
                        ${prefix}/bin/kiv-check ${WORK_DIR}/guide-title ${HOSTS_DIR}/package-host/guide/screen
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
message(STATUS "kiv-check on guide-title: exit ${rc}\n${out}${err}")
if(NOT rc EQUAL 0 OR NOT out MATCHES "guide-title: no problems found\n$")
  message(FATAL_ERROR "kiv-check finds problems in the guide's title")
endif()

# Without its backend modules (videos on libmpv, pages and Flash on Qt
# WebEngine) a host still runs: its videos do not load and its pages show on
# the simple browser, and the library says which backend is missing.
file(GLOB modules ${prefix}/lib/*/KIVCommon2/libKIVCommon2-*.so)
if(NOT modules)
  message(FATAL_ERROR "no backend module is installed")
endif()
file(REMOVE ${modules})
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                        KIV_USER_SETTINGS=${WORK_DIR}/user.json KIV_MACHINE_SETTINGS=${WORK_DIR}/machine.json
                        ${WORK_DIR}/host/guide/guide-controls ${WORK_DIR}/guide-title/
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
message(STATUS "guide-controls without the backend modules: exit ${rc}\n${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "guide-controls failed without the backend modules")
endif()
foreach(backend mpv web)
  if(NOT "${err}" MATCHES "the ${backend} backend is not available")
    message(FATAL_ERROR "guide-controls did not say that the ${backend} backend is missing")
  endif()
endforeach()
