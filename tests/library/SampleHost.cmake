# The sample host, headless, walking every screen of a sample title whose
# square no-entry sign and message box skin are damaged: it must picture
# every screen, show what the library raises, answer the disc prompt that
# keeps asking after each OK, and end with exit 0.
#   cmake -DWRITER=... -DHOST=... -DWORK_DIR=... -P SampleHost.cmake
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${WRITER} ${WORK_DIR}/title RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
if(rc)
  message(FATAL_ERROR "writing the sample title failed")
endif()
file(WRITE ${WORK_DIR}/title/data3/no_entry_square.kiv "not a picture")
file(WRITE ${WORK_DIR}/title/data3/ax_console_12_noname.kiv "not a picture")
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
                        KIV_USER_SETTINGS=${WORK_DIR}/user.json KIV_MACHINE_SETTINGS=${WORK_DIR}/machine.json
                        ${HOST} ${WORK_DIR}/title --screenshots ${WORK_DIR}/screens
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
message(STATUS "exit ${rc}\n${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the sample host did not end well on a damaged title: ${rc}\n${err}")
endif()
if("${out}${err}" MATCHES "backend is not available")
  message(FATAL_ERROR "the sample host did not load the library's backend modules:\n${err}")
endif()
string(FIND "${out}" "Please insert the Sample Rovers disc 2" asked)
if(asked EQUAL -1)
  message(FATAL_ERROR "the disc prompt was never asked")
endif()
# Every screen of the walk is pictured.
foreach(screen start content films tour games printroom messages sound)
  string(FIND "${out}" "screen \"${screen}\" written to" pictured)
  if(pictured EQUAL -1)
    message(FATAL_ERROR "the walk did not picture the ${screen} screen")
  endif()
endforeach()
