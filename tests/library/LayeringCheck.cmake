# The layering check finds includes planted where a layer may not reach:
# in a subfolder of a layer, in a tool, through a name only an include path
# would find; and passes the same tree without them.
#   cmake -DCHECK=<check_layering.cmake> -DWORK_DIR=<scratch folder> -P LayeringCheck.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(WRITE ${WORK_DIR}/src/low/Low.h "#pragma once\n#include <QString>\n")
file(WRITE ${WORK_DIR}/src/high/High.h "#pragma once\n#include \"low/Low.h\"\n")
file(WRITE ${WORK_DIR}/tools/tool/main.cpp "#include \"low/Low.h\"\n")
file(WRITE ${WORK_DIR}/layers.txt
  "src/low|src/low|qt|-|src\nsrc/high|src/high,src/low|qt|-|src\ntools/tool|tools/tool,src/low|qt|-|tools/tool\n")

function(run_check out)
  execute_process(COMMAND ${CMAKE_COMMAND} -DTABLE=${WORK_DIR}/layers.txt -DSOURCE_ROOT=${WORK_DIR} -P ${CHECK}
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  set(${out} "${rc}|${err}" PARENT_SCOPE)
endfunction()

run_check(result)
if(NOT result MATCHES "^0\\|")
  message(FATAL_ERROR "the check refuses a tree that follows its layers: ${result}")
endif()

file(WRITE ${WORK_DIR}/src/low/deep/Planted.h "#include \"high/High.h\"\n")
file(WRITE ${WORK_DIR}/tools/tool/Planted.h "#include \"high/High.h\"\n")
file(WRITE ${WORK_DIR}/src/high/Planted.h "#include \"Elsewhere.h\"\n")
run_check(result)
foreach(planted IN ITEMS "src/low/deep/Planted.h: \"high/High.h\" is of 'src/high'"
                         "tools/tool/Planted.h: \"high/High.h\" is of 'src/high'"
                         "src/high/Planted.h: \"Elsewhere.h\" names no header")
  string(FIND "${result}" "${planted}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the check does not find ${planted}: ${result}")
  endif()
endforeach()
