# The layers of the program as libraries. voyalog_layer(name SOURCES ... [HEADERS ...]
# [LINKS ...]) makes the static library voyalog_<name> of the sources; a layer links
# only the layers it names, which must be below it. The headers of a layer are
# those beside its sources (x.h for x.cpp) and the HEADERS named. Every layer goes
# into the table layers.cmake of the build folder, from which the test
# layers.includes (scripts/check_layers.cmake) checks that no source or header
# includes a header of a layer it does not link, directly or through a lower one.

set_property(GLOBAL PROPERTY VOYALOG_LAYERS "")

# Records a layer's files and the layers below it (all it links, transitively).
function(voyalog_record_layer name files links)
  set(below ${links})
  foreach(link IN LISTS links)
    get_property(link_below GLOBAL PROPERTY VOYALOG_LAYER_${link}_BELOW)
    list(APPEND below ${link_below})
  endforeach()
  list(REMOVE_DUPLICATES below)
  set_property(GLOBAL APPEND PROPERTY VOYALOG_LAYERS ${name})
  set_property(GLOBAL PROPERTY VOYALOG_LAYER_${name}_FILES ${files})
  set_property(GLOBAL PROPERTY VOYALOG_LAYER_${name}_BELOW ${below})
endfunction()

# The sources and the headers of a layer, relative to the source folder.
function(voyalog_layer_files out)
  set(files)
  foreach(source IN LISTS ARGN)
    list(APPEND files ${source})
    string(REGEX REPLACE "\\.cpp$" ".h" header ${source})
    if(NOT header STREQUAL source AND EXISTS ${CMAKE_SOURCE_DIR}/${header})
      list(APPEND files ${header})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES files)
  set(${out} ${files} PARENT_SCOPE)
endfunction()

function(voyalog_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;HEADERS;LINKS")
  add_library(voyalog_${name} STATIC ${arg_SOURCES})
  target_include_directories(voyalog_${name} PUBLIC ${CMAKE_SOURCE_DIR})
  set(libraries)
  foreach(link IN LISTS arg_LINKS)
    list(APPEND libraries voyalog_${link})
  endforeach()
  target_link_libraries(voyalog_${name} PUBLIC ${libraries})
  voyalog_layer_files(files ${arg_SOURCES} ${arg_HEADERS})
  voyalog_record_layer(${name} "${files}" "${arg_LINKS}")
endfunction()

# A program of the apps/ folder: its main and the layers it links.
function(voyalog_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINKS")
  add_executable(${name} ${arg_SOURCES})
  set(libraries)
  foreach(link IN LISTS arg_LINKS)
    list(APPEND libraries voyalog_${link})
  endforeach()
  target_link_libraries(${name} PRIVATE ${libraries})
  voyalog_record_layer(program_${name} "${arg_SOURCES}" "${arg_LINKS}")
endfunction()

# Writes the layer table for the include check.
function(voyalog_write_layer_table path)
  get_property(layers GLOBAL PROPERTY VOYALOG_LAYERS)
  set(text "set(VOYALOG_LAYERS \"${layers}\")\n")
  foreach(layer IN LISTS layers)
    get_property(files GLOBAL PROPERTY VOYALOG_LAYER_${layer}_FILES)
    get_property(below GLOBAL PROPERTY VOYALOG_LAYER_${layer}_BELOW)
    string(APPEND text "set(LAYER_${layer}_FILES \"${files}\")\n")
    string(APPEND text "set(LAYER_${layer}_BELOW \"${below}\")\n")
  endforeach()
  file(WRITE ${path} "${text}")
endfunction()
