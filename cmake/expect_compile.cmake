# Checks while configuring that a small source compiles, or that it does not:
# the build's guarantees that are made of include paths and templates show
# themselves once per build folder (the result is cached under the name), and
# configuring stops when one does not hold.
#
# wendescheibe_expect_compile(<name> BUILDS|FAILS <message> SOURCE <text>
#                             [INCLUDE_DIRS <dir>...] [DEFINITIONS <-Dx>...])
function(wendescheibe_expect_compile name expect message)
  cmake_parse_arguments(PARSE_ARGV 3 ARG "" "SOURCE" "INCLUDE_DIRS;DEFINITIONS")
  set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
  try_compile(WENDESCHEIBE_EXPECT_${name}
    SOURCE_FROM_CONTENT ${name}.cpp "${ARG_SOURCE}"
    CMAKE_FLAGS "-DINCLUDE_DIRECTORIES=${ARG_INCLUDE_DIRS}"
    COMPILE_DEFINITIONS ${ARG_DEFINITIONS}
    CXX_STANDARD 20)
  if(expect STREQUAL "BUILDS" AND NOT WENDESCHEIBE_EXPECT_${name})
    message(FATAL_ERROR "${message}")
  elseif(expect STREQUAL "FAILS" AND WENDESCHEIBE_EXPECT_${name})
    message(FATAL_ERROR "${message}")
  endif()
endfunction()
