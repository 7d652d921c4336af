# Configures the project, as the default preset does, where Qt's private
# interface cannot be linked: XKB is hidden from CMake, as on a machine with
# qt6-base-dev but without qt6-base-private-dev. Configuring must succeed and
# say in one line which tests it leaves out.
# Usage: cmake -DSOURCE=dir -DBINARY=dir -P configure_play_only.cmake
file(REMOVE_RECURSE "${BINARY}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -S "${SOURCE}" -B "${BINARY}" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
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
if(NOT EXISTS "${BINARY}/build.ninja")
  message(FATAL_ERROR "no build.ninja was generated:\n${output}")
endif()
file(STRINGS "${BINARY}/build.ninja" pacing REGEX "test_pacing")
if(pacing)
  message(FATAL_ERROR "test_pacing is still built without Qt's private interface")
endif()
file(REMOVE_RECURSE "${BINARY}")
