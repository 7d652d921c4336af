# Shows that the layers' include paths hold the flow: each layer compiles a
# file that includes its own headers and those of the layers it links, and
# fails to compile one that includes a header of a layer it may not see.
include(${CMAKE_CURRENT_LIST_DIR}/expect_compile.cmake)

# The include folders a layer's sources see: its own and those of the
# libraries it links, and theirs in turn.
function(wendescheibe_layer_include_dirs target out)
  get_target_property(dirs ${target} INTERFACE_INCLUDE_DIRECTORIES)
  get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
  foreach(link IN LISTS links)
    if(TARGET ${link})
      wendescheibe_layer_include_dirs(${link} more)
      list(APPEND dirs ${more})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  set(${out} "${dirs}" PARENT_SCOPE)
endfunction()

function(wendescheibe_expect_include name target header expect)
  wendescheibe_layer_include_dirs(${target} dirs)
  if(expect STREQUAL "BUILDS")
    set(message "${target} cannot include its own ${header}")
  else()
    set(message "${target} reaches ${header}, which lies against the flow")
  endif()
  wendescheibe_expect_compile(layer_${name} ${expect} "${message}"
    SOURCE "#include \"${header}\"\nint Reached() { return 0; }\n"
    INCLUDE_DIRS ${dirs})
endfunction()

wendescheibe_expect_include(basis_own basis basis/rank_sort.h BUILDS)
wendescheibe_expect_include(basis_to_core basis core/game_types.h FAILS)
wendescheibe_expect_include(core_own core core/position_text.h BUILDS)
wendescheibe_expect_include(core_to_geometry core geometry/marker_geometry.h FAILS)
wendescheibe_expect_include(core_to_ui core ui/drawing/board_drawing.h FAILS)
wendescheibe_expect_include(geometry_own geometry geometry/marker_geometry.h BUILDS)
wendescheibe_expect_include(geometry_to_core geometry core/game_types.h FAILS)
