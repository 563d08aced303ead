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

# kiv_program_layer(<folder> [USES <layers>...] [INCLUDES <policies>...] [ROOT])
#
# Declares a folder of code that is not part of the library (a tool, the
# sample, a program run at build time), relative to the project's root, for
# the layering check: USES names the layers (library layers by target,
# program layers by folder) whose headers it may include. INCLUDES is as for
# kiv_layer, with `host` for code that uses the library as a host does,
# through <KIVCommon2/...> public headers only. ROOT says that its headers
# are included by their names within the folder ("ToolMessages.h"); without
# it they are named from the folder's parent ("generator/WaveWriter.h").
function(kiv_program_layer folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "ROOT" "" "USES;INCLUDES")
  if(NOT arg_INCLUDES)
    set(arg_INCLUDES qt)
  endif()
  if(arg_ROOT)
    set(root ${folder})
  else()
    get_filename_component(root ${folder} DIRECTORY)
  endif()
  set_property(GLOBAL APPEND PROPERTY KIV_PROGRAM_LAYERS ${folder})
  set_property(GLOBAL PROPERTY "KIV_USES_${folder}" "${arg_USES}")
  set_property(GLOBAL PROPERTY "KIV_INCLUDES_${folder}" "${arg_INCLUDES}")
  set_property(GLOBAL PROPERTY "KIV_ROOT_${folder}" "${root}")
endfunction()

# The folder (relative to the project's root) and the used layers of a
# library layer (a target) or a program layer (a folder).
function(kiv_layer_info layer dir_out uses_out)
  if(TARGET ${layer})
    get_target_property(dir ${layer} KIV_DIR)
    get_target_property(uses ${layer} KIV_USES)
    set(dir src/${dir})
  else()
    set(dir ${layer})
    get_property(uses GLOBAL PROPERTY "KIV_USES_${layer}")
  endif()
  if(NOT uses)
    set(uses "")
  endif()
  set(${dir_out} "${dir}" PARENT_SCOPE)
  set(${uses_out} "${uses}" PARENT_SCOPE)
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
    kiv_layer_info(${current} dir uses)
    list(APPEND pending ${uses})
  endwhile()
  set(dirs "")
  foreach(layer IN LISTS reach)
    kiv_layer_info(${layer} dir uses)
    list(APPEND dirs ${dir})
  endforeach()
  set(${out} "${dirs}" PARENT_SCOPE)
endfunction()

# Writes the declarations for check_layering.cmake: one line per layer,
# "folder|reachable folders|include policies|public headers|root" ("-" for
# none), folders relative to the project's root. A library layer's headers
# are named from src/.
function(kiv_write_layer_table file)
  get_property(layers GLOBAL PROPERTY KIV_LAYERS)
  get_property(programs GLOBAL PROPERTY KIV_PROGRAM_LAYERS)
  set(text "")
  foreach(layer IN LISTS layers programs)
    kiv_layer_info(${layer} dir uses)
    if(TARGET ${layer})
      get_target_property(includes ${layer} KIV_INCLUDES)
      get_target_property(public ${layer} KIV_PUBLIC_HEADERS)
      set(root src)
    else()
      get_property(includes GLOBAL PROPERTY "KIV_INCLUDES_${layer}")
      get_property(root GLOBAL PROPERTY "KIV_ROOT_${layer}")
      set(public "")
    endif()
    if(NOT public)
      set(public "-")
    endif()
    kiv_layer_reach(${layer} reach)
    list(JOIN reach "," reach)
    list(JOIN public "," public)
    list(JOIN includes "," includes)
    string(APPEND text "${dir}|${reach}|${includes}|${public}|${root}\n")
  endforeach()
  file(WRITE ${file} "${text}")
endfunction()

# The layering, checked on every build (before the library is linked) and by
# the test library.IncludesFollowTheLayers, once every layer is declared.
function(kiv_check_layering)
  set(table ${PROJECT_BINARY_DIR}/layers.txt)
  kiv_write_layer_table(${table})
  set(KIV_LAYERING_CHECK ${CMAKE_COMMAND} -DTABLE=${table} -DSOURCE_ROOT=${PROJECT_SOURCE_DIR}
      -P ${PROJECT_SOURCE_DIR}/cmake/check_layering.cmake CACHE INTERNAL "The command that checks the layering")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.h ${PROJECT_SOURCE_DIR}/src/*.cpp
       ${PROJECT_SOURCE_DIR}/tools/*.h ${PROJECT_SOURCE_DIR}/tools/*.cpp
       ${PROJECT_SOURCE_DIR}/sample/*.h ${PROJECT_SOURCE_DIR}/sample/*.cpp)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/layering.stamp
    COMMAND ${CMAKE_COMMAND} -DTABLE=${table} -DSOURCE_ROOT=${PROJECT_SOURCE_DIR}
            -DSTAMP=${PROJECT_BINARY_DIR}/layering.stamp -P ${PROJECT_SOURCE_DIR}/cmake/check_layering.cmake
    DEPENDS ${sources} ${table} ${PROJECT_SOURCE_DIR}/cmake/check_layering.cmake
    COMMENT "Checking the layering of the includes")
  add_custom_target(kiv_layering ALL DEPENDS ${PROJECT_BINARY_DIR}/layering.stamp)
  add_dependencies(KIVCommon2 kiv_layering)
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
