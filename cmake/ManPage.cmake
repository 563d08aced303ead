# Writes the manual page of a title tool from its --help text, compressed as
# Debian installs manual pages.
#   cmake -DTOOL=path -DNAME=kiv-check -DSUMMARY="..." -DVERSION=0.1.0 -DOUT=kiv-check.1.gz -P ManPage.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${TOOL} --help
                OUTPUT_VARIABLE help RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR help STREQUAL "")
  message(FATAL_ERROR "${NAME} --help failed (${rc})")
endif()
string(TOUPPER ${NAME} title)
# The text as it prints, line for line: backslashes escaped, and no line
# taken for a request.
string(REPLACE "\\" "\\e" help "${help}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
string(REGEX REPLACE "\n$" "" help "${help}")
file(WRITE ${OUT}.tmp ".TH ${title} 1 \"\" \"KIVCommon2 ${VERSION}\" \"User Commands\"
.SH NAME
${NAME} \\- ${SUMMARY}
.SH DESCRIPTION
.nf
${help}
.fi
")
execute_process(COMMAND gzip -9nc ${OUT}.tmp OUTPUT_FILE ${OUT} RESULT_VARIABLE rc)
file(REMOVE ${OUT}.tmp)
if(rc)
  message(FATAL_ERROR "compressing the manual page of ${NAME} failed")
endif()
