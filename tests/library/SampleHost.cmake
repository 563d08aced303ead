# The sample host, headless, walking every screen of three folders: a
# sample title whose square no-entry sign and message box skin are damaged,
# a title without its fixtures database, and a folder that is no title. On
# each it must picture every screen, show what the library raises and end
# with exit 0, whichever headless platform it runs on; on the damaged title
# it answers the disc prompt that keeps asking after each OK. Its settings
# stay beside the program, never in the user's home folder, and Qt's
# warnings about what a headless platform cannot do are not printed.
#   cmake -DWRITER=... -DHOST=... -DWORK_DIR=... -P SampleHost.cmake
file(REMOVE_RECURSE ${WORK_DIR})
foreach(title damaged nofixtures)
  execute_process(COMMAND ${WRITER} ${WORK_DIR}/${title} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  if(rc)
    message(FATAL_ERROR "writing the sample title failed")
  endif()
endforeach()
file(WRITE ${WORK_DIR}/damaged/data3/no_entry_square.kiv "not a picture")
file(WRITE ${WORK_DIR}/damaged/data3/ax_console_12_noname.kiv "not a picture")
file(REMOVE ${WORK_DIR}/nofixtures/fixtures.kiv)
file(MAKE_DIRECTORY ${WORK_DIR}/notitle ${WORK_DIR}/home)

# Runs the host on the folder with the environment settings given; `out`
# receives what it printed.
function(walk folder platform)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=XDG_CONFIG_HOME
                          --unset=XDG_STATE_HOME --unset=KIV_USER_SETTINGS --unset=KIV_MACHINE_SETTINGS
                          HOME=${WORK_DIR}/home ${platform} ${HOST} ${WORK_DIR}/${folder}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  message(STATUS "${folder} (${platform}): exit ${rc}\n${out}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the sample host did not end well on ${folder}: ${rc}\n${err}")
  endif()
  if("${out}${err}" MATCHES "backend is not available")
    message(FATAL_ERROR "the sample host did not load the library's backend modules:\n${err}")
  endif()
  # Nothing of Qt's headless noise, nor the printer's fault of measuring on
  # an inactive painter.
  if("${out}${err}" MATCHES "This plugin does not support|Painter not active|GL Type:")
    message(FATAL_ERROR "the sample host's headless run is noisy on ${folder}:\n${err}")
  endif()
  foreach(screen start content films tour games printroom messages sound)
    string(FIND "${out}" "screen \"${screen}\" written to ${WORK_DIR}/sample-screens/" pictured)
    if(pictured EQUAL -1)
      message(FATAL_ERROR "the walk of ${folder} did not picture the ${screen} screen")
    endif()
  endforeach()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

walk(damaged --unset=QT_QPA_PLATFORM)
string(FIND "${out}" "Please insert the Sample Rovers disc 2" asked)
if(asked EQUAL -1)
  message(FATAL_ERROR "the disc prompt was never asked")
endif()
walk(nofixtures QT_QPA_PLATFORM=offscreen)
string(FIND "${err}" "printroom: Could not find file '${WORK_DIR}/nofixtures/fixtures.kiv'" reported)
if(reported EQUAL -1)
  message(FATAL_ERROR "the missing fixtures were not reported:\n${err}")
endif()
walk(notitle QT_QPA_PLATFORM=minimal)

file(GLOB_RECURSE in_home LIST_DIRECTORIES true RELATIVE ${WORK_DIR}/home ${WORK_DIR}/home/*)
list(FILTER in_home INCLUDE REGEX "KIVCommon2")
if(in_home)
  message(FATAL_ERROR "the sample host wrote into the home folder: ${in_home}")
endif()
get_filename_component(host_dir ${HOST} DIRECTORY)
file(GLOB kept ${host_dir}/sample-settings/*-settings.json)
if(NOT kept)
  message(FATAL_ERROR "the sample host kept no settings beside it")
endif()
