# The library is built from one object library per subsystem and per
# platform backend ("layers"), each declaring the layers it may use. The
# shared library KIVCommon2 is made of all of them; tests and tools link a
# static archive of the same objects (kiv_internal). check_layering.cmake checks every include against these
# declarations, at build time and as a test.

set_property(GLOBAL PROPERTY KIV_LAYERS "")

# kiv_layer(<target> [USES <layers>...] [LINKS <libraries>...]
#           [PUBLIC_HEADERS <headers>...] [INCLUDES qt|posix|any]
#           [EXCLUDE <files>...])
#
# Makes an object library of the sources in the calling folder. USES names
# the layers whose headers it may include (and links them); LINKS adds
# third-party libraries, privately. INCLUDES says which <...> headers it may
# include besides Qt's and the C++ library's: posix adds the POSIX system
# headers, any allows everything (backends wrapping a library).
# PUBLIC_HEADERS are the headers a host may include; they are installed under
# include/KIVCommon2/<folder>/. EXCLUDE leaves files of the folder out.
function(kiv_layer target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "INCLUDES" "USES;LINKS;PUBLIC_HEADERS;EXCLUDE")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(excluded IN LISTS arg_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  add_library(${target} OBJECT ${sources})
  target_include_directories(${target} PUBLIC ${KIV_SOURCE_ROOT})
  target_link_libraries(${target} PUBLIC ${arg_USES} Qt6::Core Qt6::Gui Qt6::Widgets PRIVATE ${arg_LINKS})
  file(RELATIVE_PATH dir ${KIV_SOURCE_ROOT} ${CMAKE_CURRENT_SOURCE_DIR})
  if(NOT arg_INCLUDES)
    set(arg_INCLUDES qt)
  endif()
  set_target_properties(${target} PROPERTIES
    KIV_DIR "${dir}" KIV_USES "${arg_USES}" KIV_INCLUDES "${arg_INCLUDES}"
    KIV_PUBLIC_HEADERS "${arg_PUBLIC_HEADERS}")
  set_property(GLOBAL APPEND PROPERTY KIV_LAYERS ${target})
endfunction()

# The folders a layer may include from: its own and those of every layer it
# uses, directly or through another.
function(kiv_layer_reach target out)
  set(reach "")
  set(pending ${target})
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST reach)
      continue()
    endif()
    list(APPEND reach ${current})
    get_target_property(uses ${current} KIV_USES)
    if(uses)
      list(APPEND pending ${uses})
    endif()
  endwhile()
  set(dirs "")
  foreach(layer IN LISTS reach)
    get_target_property(dir ${layer} KIV_DIR)
    list(APPEND dirs ${dir})
  endforeach()
  set(${out} "${dirs}" PARENT_SCOPE)
endfunction()

# Writes the declarations for check_layering.cmake: one line per layer,
# "folder|reachable folders|include policy|public headers" ("-" for none).
function(kiv_write_layer_table file)
  get_property(layers GLOBAL PROPERTY KIV_LAYERS)
  set(text "")
  foreach(layer IN LISTS layers)
    get_target_property(dir ${layer} KIV_DIR)
    get_target_property(includes ${layer} KIV_INCLUDES)
    get_target_property(public ${layer} KIV_PUBLIC_HEADERS)
    if(NOT public)
      set(public "-")
    endif()
    kiv_layer_reach(${layer} reach)
    list(JOIN reach "," reach)
    list(JOIN public "," public)
    string(APPEND text "${dir}|${reach}|${includes}|${public}\n")
  endforeach()
  file(WRITE ${file} "${text}")
endfunction()

# Every public header of every layer, as paths relative to src/.
function(kiv_public_headers out)
  get_property(layers GLOBAL PROPERTY KIV_LAYERS)
  set(headers "")
  foreach(layer IN LISTS layers)
    get_target_property(dir ${layer} KIV_DIR)
    get_target_property(public ${layer} KIV_PUBLIC_HEADERS)
    foreach(h IN LISTS public)
      if(h)
        list(APPEND headers ${dir}/${h})
      endif()
    endforeach()
  endforeach()
  set(${out} "${headers}" PARENT_SCOPE)
endfunction()
