# The host code the README shows is the source of the package test's
# readme-host, word for word from its first include on.
#   cmake -DREADME=... -DHOST=... -P ReadmeHost.cmake
file(READ ${README} readme)
file(READ ${HOST} host)
string(FIND "${host}" "#include <KIVCommon2/common/Strings.h>" start)
if(start EQUAL -1)
  message(FATAL_ERROR "${HOST} does not include Strings.h")
endif()
string(SUBSTRING "${host}" ${start} -1 code)
string(FIND "${readme}" "```cpp\n${code}```" found)
if(found EQUAL -1)
  message(FATAL_ERROR "README.md does not show the code of ${HOST} as it stands")
endif()
