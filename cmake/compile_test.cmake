# Tests of what compiles and what does not: a small source becomes a target
# that the normal build leaves out, and a test asks the build tool for it.
# The result shows in CTest's list beside the other tests and costs
# configuring nothing.
#
# wendescheibe_compile_test(<name> SOURCE <text> [FAILS_WITH <regex>])
# The target is called <name> too, for the caller's include paths and links.
# Without FAILS_WITH the source must compile. With it, the compile must fail
# with a message matching <regex>; a failure for another reason (a slip in
# the source, a broken build folder) fails the test.
function(wendescheibe_compile_test name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "SOURCE;FAILS_WITH" "")
  set(source "${CMAKE_CURRENT_BINARY_DIR}/compile_tests/${name}.cpp")
  file(CONFIGURE OUTPUT "${source}" CONTENT "${ARG_SOURCE}" @ONLY)
  add_library(${name} OBJECT EXCLUDE_FROM_ALL "${source}")
  set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  add_test(NAME ${name}
    COMMAND "${CMAKE_COMMAND}" --build "${CMAKE_BINARY_DIR}" --target ${name} --config $<CONFIG>)
  # Two runs of the build tool in one build folder at once trip over each
  # other's records.
  set_tests_properties(${name} PROPERTIES RESOURCE_LOCK build_folder)
  if(DEFINED ARG_FAILS_WITH)
    set_tests_properties(${name} PROPERTIES PASS_REGULAR_EXPRESSION "${ARG_FAILS_WITH}")
  endif()
endfunction()
