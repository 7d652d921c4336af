# Makes each test's own empty home below HOMES, with the XDG folders in it,
# and its run-time folder below RUNTIMES, numbered in the order of TESTS and
# open to its owner alone, as the XDG rules ask; earlier ones go first.
# Usage: cmake -DHOMES=<dir> -DRUNTIMES=<dir> -DTESTS=<name>,<name>... -P private_homes.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${HOMES}" "${RUNTIMES}")
string(REPLACE "," ";" tests "${TESTS}")
set(index 0)
foreach(test IN LISTS tests)
  math(EXPR index "${index} + 1")
  set(home "${HOMES}/${test}")
  file(MAKE_DIRECTORY "${home}/.config" "${home}/.cache" "${home}/.local/share"
    "${home}/.local/state" "${RUNTIMES}/${index}")
  file(CHMOD "${RUNTIMES}/${index}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endforeach()
