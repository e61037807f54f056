# The layers of the program as libraries, one folder each. voyalog_layer(name
# [FOLDER folder] [LINKS ...]) makes the static library voyalog_<name> of the
# sources in the folder (name/ unless FOLDER names another; subfolders are not
# taken); a layer links only the layers it names, which must be defined before it.
# Every layer goes into the table layers.cmake of the build folder, from which the
# test layers.includes (scripts/check_layers.cmake) checks that no file includes a
# header of a folder whose layer is not the file's own or below it.

set_property(GLOBAL PROPERTY VOYALOG_LAYERS "")

# Records a layer's folder or files and the layers below it (all it links, transitively).
function(voyalog_record_layer name folder files links)
  set(below ${links})
  foreach(link IN LISTS links)
    get_property(link_below GLOBAL PROPERTY VOYALOG_LAYER_${link}_BELOW)
    list(APPEND below ${link_below})
  endforeach()
  list(REMOVE_DUPLICATES below)
  set_property(GLOBAL APPEND PROPERTY VOYALOG_LAYERS ${name})
  set_property(GLOBAL PROPERTY VOYALOG_LAYER_${name}_FOLDER ${folder})
  set_property(GLOBAL PROPERTY VOYALOG_LAYER_${name}_FILES ${files})
  set_property(GLOBAL PROPERTY VOYALOG_LAYER_${name}_BELOW ${below})
endfunction()

function(voyalog_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FOLDER" "LINKS")
  if(NOT arg_FOLDER)
    set(arg_FOLDER ${name})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${arg_FOLDER}/*.cpp)
  add_library(voyalog_${name} STATIC ${sources})
  target_include_directories(voyalog_${name} PUBLIC ${CMAKE_SOURCE_DIR})
  list(TRANSFORM arg_LINKS PREPEND voyalog_ OUTPUT_VARIABLE libraries)
  target_link_libraries(voyalog_${name} PUBLIC ${libraries})
  voyalog_record_layer(${name} ${arg_FOLDER} "" "${arg_LINKS}")
endfunction()

# A program of the apps/ folder: its main and the layers it links.
function(voyalog_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINKS")
  add_executable(${name} ${arg_SOURCES})
  list(TRANSFORM arg_LINKS PREPEND voyalog_ OUTPUT_VARIABLE libraries)
  target_link_libraries(${name} PRIVATE ${libraries})
  voyalog_record_layer(program_${name} apps "${arg_SOURCES}" "${arg_LINKS}")
endfunction()

# Writes the layer table for the include check.
function(voyalog_write_layer_table path)
  get_property(layers GLOBAL PROPERTY VOYALOG_LAYERS)
  set(text "set(VOYALOG_LAYERS \"${layers}\")\n")
  foreach(layer IN LISTS layers)
    foreach(property FOLDER FILES BELOW)
      get_property(value GLOBAL PROPERTY VOYALOG_LAYER_${layer}_${property})
      string(APPEND text "set(LAYER_${layer}_${property} \"${value}\")\n")
    endforeach()
  endforeach()
  file(WRITE ${path} "${text}")
endfunction()
