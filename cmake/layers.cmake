# Each layer of the program is a library that may include its own headers
# and those of the layers it builds on, and no others, so that the flow stays
# one way: ui -> core -> files -> basis and ui -> geometry -> basis.
#
# Every header is found through the source root itself, so that compiler
# messages, the build's dependency lists and an IDE's jumps name the real
# files. What a layer may not see is fenced off instead: a folder of the
# build, first on the layer's own include path, holds for each file of a
# layer out of its reach a stand-in of the same name that stops the compile
# with a message naming the rule. The stand-ins are plain files, which any
# system lets a user write. The tests in tests/layers/ show that each
# direction against the flow stops there.

set(WENDESCHEIBE_LAYERS basis files core geometry ui)

# wendescheibe_layer(<layer> [SEES <layer>...]): the library <layer>, made
# from the folder of that name, links the layers it sees; it sees theirs in
# turn.
function(wendescheibe_layer layer)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SEES")
  target_include_directories(${layer} PUBLIC "$<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>")
  target_link_libraries(${layer} PUBLIC ${ARG_SEES})
  set(sees ${layer})
  foreach(below IN LISTS ARG_SEES)
    get_property(theirs GLOBAL PROPERTY WENDESCHEIBE_LAYER_SEES_${below})
    list(APPEND sees ${theirs})
  endforeach()
  list(REMOVE_DUPLICATES sees)
  set_property(GLOBAL PROPERTY WENDESCHEIBE_LAYER_SEES_${layer} ${sees})
  wendescheibe_layer_fence(${layer} ${layer})
endfunction()

# Puts the fence of <layer> first on <target>'s own include path; the layer's
# library gets it, and so does a test that compiles as that layer would.
function(wendescheibe_layer_fence target layer)
  set(fence "${PROJECT_BINARY_DIR}/layer_fences/${layer}")
  get_property(made GLOBAL PROPERTY WENDESCHEIBE_LAYER_FENCE_${layer})
  if(NOT made)
    wendescheibe_make_fence(${layer} "${fence}")
    set_property(GLOBAL PROPERTY WENDESCHEIBE_LAYER_FENCE_${layer} TRUE)
  endif()
  target_include_directories(${target} BEFORE PRIVATE "${fence}")
endfunction()

# Writes a stand-in for every file of the layers that <layer> does not see.
# A file added to a layer's folder makes the build configure again, so the
# fences follow; stand-ins whose file is gone are removed.
function(wendescheibe_make_fence layer fence)
  get_property(sees GLOBAL PROPERTY WENDESCHEIBE_LAYER_SEES_${layer})
  file(MAKE_DIRECTORY "${fence}")
  set(wanted "")
  foreach(other IN LISTS WENDESCHEIBE_LAYERS)
    if(other IN_LIST sees)
      continue()
    endif()
    file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}"
      "${PROJECT_SOURCE_DIR}/${other}/*")
    foreach(file IN LISTS files)
      list(APPEND wanted "${fence}/${file}")
      file(CONFIGURE OUTPUT "${fence}/${file}" @ONLY CONTENT
        "// Made by the build (cmake/layers.cmake): ${layer}/ does not see ${other}/.
#error \"${layer}/ may not include ${file}: the layers flow one way, ui -> core -> files -> basis and ui -> geometry -> basis\"
")
    endforeach()
  endforeach()
  file(GLOB_RECURSE present "${fence}/*")
  foreach(stale IN LISTS present)
    if(NOT stale IN_LIST wanted)
      file(REMOVE "${stale}")
    endif()
  endforeach()
endfunction()
