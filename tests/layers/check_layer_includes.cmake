# Reads every file in the layers' folders below SOURCE_DIR and names each
# include of another layer's file that the including layer does not see, as
# file:line; fails if there is one. RULE is a file that sets `layers` and,
# for each layer, `sees_<layer>`.
# Usage: cmake -DSOURCE_DIR=<dir> -DRULE=<file> -P check_layer_includes.cmake
cmake_minimum_required(VERSION 3.25)
include("${RULE}")

set(checked 0)
set(against 0)
foreach(layer IN LISTS layers)
  if(NOT DEFINED sees_${layer})
    continue()
  endif()
  file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${layer}/*")
  foreach(file IN LISTS files)
    math(EXPR checked "${checked} + 1")
    file(READ "${SOURCE_DIR}/${file}" text)
    # One list entry per line: the characters that CMake's lists treat
    # specially go first, so that the line numbers hold.
    string(REGEX REPLACE "[][;\\]" " " text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*[\"<](([a-z]+)/[^\">]*)")
        set(included "${CMAKE_MATCH_1}")
        set(owner "${CMAKE_MATCH_2}")
        if(owner IN_LIST layers AND NOT owner IN_LIST sees_${layer})
          message("${file}:${number}: ${layer}/ may not include ${included}")
          math(EXPR against "${against} + 1")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "no files found in the layers' folders below ${SOURCE_DIR}")
endif()
if(against GREATER 0)
  message(FATAL_ERROR "${against} includes against the flow of the layers")
endif()
message(STATUS "${checked} files of the layers include only what their layer sees")
