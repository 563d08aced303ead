# The guide shows the code of the hosts the package test builds and runs:
# each file of package-host/guide/, word for word from its first include on
# (the controls' files without the harness's own header), and the guide's
# CMakeLists.txt whole. The harness of the controls' examples (their main
# and header) is not shown.
#   cmake -DGUIDE=... -DHOSTS=... -P GuideHosts.cmake
file(READ ${GUIDE} guide)
file(GLOB_RECURSE sources RELATIVE ${HOSTS} ${HOSTS}/*.cpp ${HOSTS}/*.h)
list(REMOVE_ITEM sources controls/main.cpp controls/Controls.h)
set(failed "")
foreach(source IN LISTS sources)
  file(READ ${HOSTS}/${source} code)
  string(REPLACE "#include \"Controls.h\"\n\n" "" code "${code}")
  string(FIND "${code}" "#include" start)
  string(SUBSTRING "${code}" ${start} -1 code)
  string(FIND "${guide}" "```cpp\n${code}```" found)
  if(found EQUAL -1)
    list(APPEND failed ${source})
  endif()
endforeach()
file(READ ${HOSTS}/CMakeLists.txt code)
string(FIND "${guide}" "```cmake\n${code}```" found)
if(found EQUAL -1)
  list(APPEND failed CMakeLists.txt)
endif()
if(failed)
  message(FATAL_ERROR "${GUIDE} does not show the code of these files of ${HOSTS} as they stand: ${failed}")
endif()
