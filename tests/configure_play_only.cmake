# Configures the project, as the default preset does, on a machine prepared
# for playing only: Qt's private interface cannot be linked (XKB is hidden
# from CMake, as with qt6-base-dev but without qt6-base-private-dev), and
# xdotool and Orca are not on the PATH. Configuring must succeed and say in
# one line for each which tests it leaves out; the test that needs only the
# X server stays.
# Usage: cmake -DSOURCE=dir -DBINARY=dir -P configure_play_only.cmake
file(REMOVE_RECURSE "${BINARY}")

# The PATH without xdotool and orca: a folder of links to everything else
# on it, the first of each name, as the shell would find it. ln keeps the
# link it made first for a name and leaves out the later ones.
set(path_folder "${BINARY}-path")
file(REMOVE_RECURSE "${path_folder}")
file(MAKE_DIRECTORY "${path_folder}")
execute_process(
  COMMAND sh -c [[folder=$1; shift; IFS=:
                  for program_folder in $PATH; do ln -s "$program_folder"/* "$folder" 2>/dev/null; done
                  cd "$folder" && rm -f "$@"]] sh "${path_folder}" xdotool orca)

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env "PATH=${path_folder}"
          ${CMAKE_COMMAND} -S "${SOURCE}" -B "${BINARY}" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
          -DCMAKE_DISABLE_FIND_PACKAGE_XKB=ON
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "configuring failed:\n${output}")
endif()
string(REGEX MATCHALL "[^\n]*qt6-base-private-dev[^\n]*" notes "${output}")
list(LENGTH notes count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one line naming qt6-base-private-dev, found ${count}:\n${output}")
endif()
# Where the X server itself is missing too, the test that needs only it is
# left out as well.
set(left_out "smoke_xvfb, smoke_keyboard_xvfb, smoke_close_xvfb and smoke_speech_xvfb")
find_program(x_server_runner xvfb-run)
if(NOT x_server_runner)
  string(REPLACE " and " ", " left_out "${left_out}")
  string(APPEND left_out " and message_box_placement_xvfb")
endif()
string(REGEX MATCHALL "[^\n]*smoke[^\n]*" notes "${output}")
if(NOT notes MATCHES "^-- Programs of the smoke tests are missing \\(Debian packages [^)]*xdotool[^)]*orca[^)]*\\): ${left_out} are left out$")
  message(FATAL_ERROR "expected one line naming xdotool, orca and the tests left out:\n${output}")
endif()
if(NOT EXISTS "${BINARY}/build.ninja")
  message(FATAL_ERROR "no build.ninja was generated:\n${output}")
endif()
file(STRINGS "${BINARY}/build.ninja" pacing REGEX "test_pacing")
if(pacing)
  message(FATAL_ERROR "test_pacing is still built without Qt's private interface")
endif()
file(STRINGS "${BINARY}/tests/CTestTestfile.cmake" x_tests REGEX "^add_test\\(\\[=\\[[a-z_]*xvfb\\]")
if(x_server_runner AND NOT x_tests MATCHES "^add_test\\(\\[=\\[message_box_placement_xvfb\\]=\\][^;]*$")
  message(FATAL_ERROR "expected message_box_placement_xvfb alone of the X server's tests:\n${x_tests}")
endif()
file(REMOVE_RECURSE "${BINARY}" "${path_folder}")
