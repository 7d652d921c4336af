# The time every artefact of the game carries, as seconds since 1970
# (SOURCE_DATE_EPOCH, as reproducible builds define it): the caller's own
# where it sets one, else the last commit's time. A source archive carries
# that time in commit-time.txt beside this file, which git archive fills in
# (see .gitattributes); in a clone the file holds only the placeholder and
# git gives the time. Left empty where neither says.
function(wendescheibe_source_date out source_dir)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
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
      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
    if(failed)
      set(time "")
    endif()
  endif()
  set(${out} "${time}" PARENT_SCOPE)
endfunction()
