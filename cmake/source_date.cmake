# The time every artefact of the game carries, as seconds since 1970
# (SOURCE_DATE_EPOCH, as reproducible builds define it): the caller's own
# where it sets one that is not empty, else the last commit's time. A source archive carries
# that time in commit-time.txt beside this file, which git archive fills in
# (see .gitattributes); in a clone the file holds only the placeholder and
# git gives the time. Left empty where neither says. A clone that git
# refuses to read stops the caller: its artefacts would silently carry the
# time of packing instead.

# Stops with one line that names why git cannot read the clone SOURCE_DIR,
# from git's own ERROR text, and what to do. Indented, CMake prints the
# line as it is instead of breaking it, so that the command can be copied.
function(wendescheibe_git_refused source_dir error)
  if(error MATCHES "dubious ownership")
    message(FATAL_ERROR "  git refuses to read ${source_dir}: the clone belongs to another "
      "user (\"dubious ownership\"); if you trust it, run: "
      "git config --global --add safe.directory ${source_dir}")
  endif()
  string(REGEX REPLACE "\n.*" "" first_line "${error}")
  message(FATAL_ERROR "  git cannot read the clone ${source_dir}: ${first_line}")
endfunction()

function(wendescheibe_source_date out source_dir)
  # An empty one is none, as reproducible builds define it.
  if(NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    set(${out} "$ENV{SOURCE_DATE_EPOCH}" PARENT_SCOPE)
    return()
  endif()
  file(READ "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/commit-time.txt" carried)
  string(STRIP "${carried}" carried)
  if(carried MATCHES "^[0-9]+$")
    set(${out} "${carried}" PARENT_SCOPE)
    return()
  endif()
  find_program(WENDESCHEIBE_GIT git)
  set(time "")
  if(WENDESCHEIBE_GIT)
    execute_process(COMMAND "${WENDESCHEIBE_GIT}" log -1 --format=%ct
      WORKING_DIRECTORY "${source_dir}" OUTPUT_VARIABLE time
      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_VARIABLE error RESULT_VARIABLE failed)
    if(failed)
      if(EXISTS "${source_dir}/.git")
        wendescheibe_git_refused("${source_dir}" "${error}")
      endif()
      set(time "")
    endif()
  endif()
  set(${out} "${time}" PARENT_SCOPE)
endfunction()
