# The include check of the layers: cmake -DTABLE=<build>/layers.cmake
# -DSOURCE_DIR=<source> -P check_layers.cmake. Fails when a file of a layer includes
# a header of a layer that it does not link (directly or through a lower layer), a
# header that belongs to no layer, or when a source or header of the program's
# folders belongs to no layer.
cmake_minimum_required(VERSION 3.20)
include(${TABLE})

foreach(layer IN LISTS VOYALOG_LAYERS)
  foreach(file IN LISTS LAYER_${layer}_FILES)
    string(MAKE_C_IDENTIFIER "${file}" key)
    set(owner_${key} ${layer})
  endforeach()
endforeach()

set(faults)
foreach(layer IN LISTS VOYALOG_LAYERS)
  foreach(file IN LISTS LAYER_${layer}_FILES)
    file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" header "${line}")
      string(MAKE_C_IDENTIFIER "${header}" key)
      set(target ${owner_${key}})
      if(NOT target)
        list(APPEND faults "${file} includes ${header}, which belongs to no layer")
      elseif(NOT target STREQUAL layer AND NOT target IN_LIST LAYER_${layer}_BELOW)
        list(APPEND faults "${file} (layer ${layer}) includes ${header} of layer ${target}, which is not below it")
      endif()
    endforeach()
  endforeach()
endforeach()

file(GLOB_RECURSE program_files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/apps/*.cpp
  ${SOURCE_DIR}/platform/*.cpp ${SOURCE_DIR}/platform/*.h ${SOURCE_DIR}/console/*.cpp
  ${SOURCE_DIR}/console/*.h ${SOURCE_DIR}/data/*.cpp ${SOURCE_DIR}/data/*.h
  ${SOURCE_DIR}/sailing/*.cpp ${SOURCE_DIR}/sailing/*.h ${SOURCE_DIR}/setup/*.cpp
  ${SOURCE_DIR}/setup/*.h ${SOURCE_DIR}/voyagefile/*.cpp ${SOURCE_DIR}/voyagefile/*.h
  ${SOURCE_DIR}/screens/*.cpp ${SOURCE_DIR}/screens/*.h ${SOURCE_DIR}/reports/*.cpp
  ${SOURCE_DIR}/reports/*.h ${SOURCE_DIR}/menus/*.cpp ${SOURCE_DIR}/menus/*.h
  ${SOURCE_DIR}/update/*.cpp ${SOURCE_DIR}/update/*.h ${SOURCE_DIR}/route/*.cpp
  ${SOURCE_DIR}/route/*.h)
foreach(file IN LISTS program_files)
  string(MAKE_C_IDENTIFIER "${file}" key)
  if(NOT owner_${key})
    list(APPEND faults "${file} belongs to no layer: name it in a layer of CMakeLists.txt")
  endif()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Layer faults:\n  ${text}")
endif()
list(LENGTH VOYALOG_LAYERS count)
message(STATUS "Layers: ${count} checked, every include goes to the same or a lower layer")
