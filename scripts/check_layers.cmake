# The include check of the layers: cmake -DTABLE=<build>/layers.cmake
# -DSOURCE_DIR=<source> -P check_layers.cmake. Each layer is one folder (the mains
# of apps/ are each their own program). A file may include only headers of its own
# folder and of the folders of the layers below its layer (those it links, directly
# or through a lower layer). Fails on any other include, on an include of a folder
# that holds no layer, and on a source or header in a folder that holds no layer.
cmake_minimum_required(VERSION 3.20)
include(${TABLE})
get_filename_component(SOURCE_DIR ${SOURCE_DIR} ABSOLUTE)

# The layer of each folder, and the files of each layer.
foreach(layer IN LISTS VOYALOG_LAYERS)
  set(folder ${LAYER_${layer}_FOLDER})
  string(MAKE_C_IDENTIFIER "${folder}" key)
  if(LAYER_${layer}_FILES)
    set(files_${layer} ${LAYER_${layer}_FILES})
    list(APPEND program_files ${LAYER_${layer}_FILES})
  else()
    set(layer_of_${key} ${layer})
    file(GLOB files_${layer} RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.cpp
         ${SOURCE_DIR}/${folder}/*.h)
    list(APPEND layer_folders ${folder})
  endif()
endforeach()

set(faults)
foreach(layer IN LISTS VOYALOG_LAYERS)
  foreach(file IN LISTS files_${layer})
    file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" header "${line}")
      get_filename_component(folder "${header}" DIRECTORY)
      string(MAKE_C_IDENTIFIER "${folder}" key)
      set(target ${layer_of_${key}})
      if(NOT target)
        list(APPEND faults "${file} includes ${header}, whose folder holds no layer")
      elseif(NOT target STREQUAL layer AND NOT target IN_LIST LAYER_${layer}_BELOW)
        list(APPEND faults "${file} (layer ${layer}) includes ${header} of layer ${target}, which is not below it")
      endif()
    endforeach()
  endforeach()
endforeach()

# Every source and header outside the tests and benchmarks lies in a layer's folder
# or is a program's main.
file(GLOB_RECURSE all_files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.h)
list(FILTER all_files EXCLUDE REGEX "^(tests|bench|build[^/]*|work|\\.[^/]*)/")
foreach(file IN LISTS all_files)
  get_filename_component(folder "${file}" DIRECTORY)
  if(NOT folder IN_LIST layer_folders AND NOT file IN_LIST program_files)
    list(APPEND faults "${file} lies in no layer's folder and is no program's main")
  endif()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Layer faults:\n  ${text}")
endif()
list(LENGTH VOYALOG_LAYERS count)
message(STATUS "Layers: ${count} checked, every include goes to the same or a lower layer's folder")
