# The tests that run the real program in a virtual X server (Xvfb) drive it
# with programs of the system: xdotool types and clicks, ImageMagick reads
# the screen, openbox manages the windows, Orca reads them aloud. A test is
# added only where every program it calls is there; the others are left out,
# and configuring names them once, in one line, with the Debian packages
# that bring what is missing. The scripts call the programs by name, so they
# are looked for on the PATH alone, as the scripts will find them.

# Each program as name=package, for the programs a test calls; a path
# outside the PATH is given in full.
set(WENDESCHEIBE_X_SERVER_PROGRAMS xvfb-run=xvfb Xvfb=xvfb xauth=xauth)
set(WENDESCHEIBE_SCREEN_PROGRAMS
  ${WENDESCHEIBE_X_SERVER_PROGRAMS} xdotool=xdotool import=imagemagick convert=imagemagick)
set(WENDESCHEIBE_SCREEN_READER_PROGRAMS
  orca=orca dbus-launch=dbus-x11 dbus-send=dbus-bin
  /usr/libexec/at-spi-bus-launcher=at-spi2-core)

# Sets <out> to the Debian packages of the programs that are missing.
function(wendescheibe_missing_packages out)
  set(packages)
  foreach(entry IN LISTS ARGN)
    string(REGEX REPLACE "=.*" "" program "${entry}")
    string(REGEX REPLACE ".*=" "" package "${entry}")
    get_filename_component(name "${program}" NAME)
    string(MAKE_C_IDENTIFIER "WENDESCHEIBE_PROGRAM_${name}" variable)
    if(IS_ABSOLUTE "${program}")
      get_filename_component(folder "${program}" DIRECTORY)
      find_program(${variable} ${name} PATHS ${folder} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    else()
      find_program(${variable} ${name} PATHS ENV PATH NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    endif()
    if(NOT ${variable})
      list(APPEND packages ${package})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES packages)
  set(${out} "${packages}" PARENT_SCOPE)
endfunction()

# add_test(NAME <name> COMMAND ...) where the programs are there, else the
# test is noted for wendescheibe_report_left_out_smoke_tests().
#   wendescheibe_smoke_test(<name> PROGRAMS name=package... COMMAND ...)
function(wendescheibe_smoke_test name)
  cmake_parse_arguments(ARG "" "" "PROGRAMS;COMMAND" ${ARGN})
  wendescheibe_missing_packages(missing ${ARG_PROGRAMS})
  if(missing)
    set_property(GLOBAL APPEND PROPERTY WENDESCHEIBE_LEFT_OUT_TESTS ${name})
    set_property(GLOBAL APPEND PROPERTY WENDESCHEIBE_LEFT_OUT_PACKAGES ${missing})
  else()
    add_test(NAME ${name} COMMAND ${ARG_COMMAND})
  endif()
endfunction()

# "a", "a and b", "a, b and c".
function(wendescheibe_spoken_list out)
  set(items ${ARGN})
  list(POP_BACK items last)
  if(items)
    list(JOIN items ", " first)
    set(${out} "${first} and ${last}" PARENT_SCOPE)
  else()
    set(${out} "${last}" PARENT_SCOPE)
  endif()
endfunction()

function(wendescheibe_report_left_out_smoke_tests)
  get_property(tests GLOBAL PROPERTY WENDESCHEIBE_LEFT_OUT_TESTS)
  get_property(packages GLOBAL PROPERTY WENDESCHEIBE_LEFT_OUT_PACKAGES)
  if(NOT tests)
    return()
  endif()
  list(REMOVE_DUPLICATES packages)
  list(LENGTH packages count)
  list(JOIN packages ", " package_list)
  set(noun "Debian package")
  if(count GREATER 1)
    set(noun "Debian packages")
  endif()
  list(LENGTH tests count)
  set(verb "is")
  if(count GREATER 1)
    set(verb "are")
  endif()
  wendescheibe_spoken_list(test_list ${tests})
  message(STATUS "Programs of the smoke tests are missing (${noun} ${package_list}): "
                 "${test_list} ${verb} left out")
endfunction()
