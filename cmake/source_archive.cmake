# Packs the source as last committed in SOURCE_DIR into ARCHIVE, whose files
# lie in the folder PREFIX. FORMAT is tar.gz (the default), which tar and
# gzip on every Debian system unpack, or zip, which Windows opens. A tree
# with changes that are not committed (new files included) is refused, since
# the archive would lack them. A tree that is no git clone, such as an
# unpacked source archive, has no commits: it is packed as it is, without
# its build folder, so that whoever builds the game from it can hand the
# source on as well.
# Usage: cmake -DSOURCE_DIR=<dir> -DARCHIVE=<file> -DPREFIX=<name> [-DFORMAT=zip]
#              -P source_archive.cmake
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/source_date.cmake")
# A zip file's member times are local times; UTC makes them the same
# wherever the archive is packed.
set(ENV{TZ} UTC)

if(NOT DEFINED FORMAT)
  set(FORMAT tar.gz)
endif()
if(NOT FORMAT MATCHES "^(tar\\.gz|zip)$")
  message(FATAL_ERROR "The source archive is a tar.gz or a zip file, not a ${FORMAT}.")
endif()

# Copies the tree as it is, without build/, into a folder PREFIX and packs
# that folder the same way each time: the members in the order of their
# names, each with the source's time (from commit-time.txt, which the
# archive the tree came from carries), the tar.gz without owner names and
# without gzip's own time stamp.
function(pack_plain_tree)
  set(work "${ARCHIVE}.files")
  file(REMOVE_RECURSE "${work}")
  file(GLOB entries LIST_DIRECTORIES true "${SOURCE_DIR}/*")
  list(REMOVE_ITEM entries "${SOURCE_DIR}/build")
  file(COPY ${entries} DESTINATION "${work}/${PREFIX}")
  wendescheibe_source_date(source_date "${SOURCE_DIR}")
  if(source_date STREQUAL "")
    message(FATAL_ERROR "${SOURCE_DIR} says nothing of its time: cmake/commit-time.txt holds "
      "no number and it is no git clone; set SOURCE_DATE_EPOCH.")
  endif()
  if(FORMAT STREQUAL "zip")
    # CMake's tar gives every member's times, access and creation as well,
    # this value; its --mtime would set the modification time alone.
    set(ENV{SOURCE_DATE_EPOCH} "${source_date}")
    # CMake's glob lists in the order of the names.
    file(GLOB_RECURSE members RELATIVE "${work}" "${work}/${PREFIX}/*")
    list(JOIN members "\n" list)
    file(WRITE "${work}.list" "${list}\n")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${ARCHIVE}" --format=zip
      "--files-from=${work}.list"
      WORKING_DIRECTORY "${work}" RESULT_VARIABLE failed)
    file(REMOVE "${work}.list")
  else()
    execute_process(COMMAND tar --sort=name --owner=0 --group=0 --numeric-owner
      "--mode=u+rw,go=rX" "--mtime=@${source_date}" -cf - "${PREFIX}"
      COMMAND gzip -9n OUTPUT_FILE "${ARCHIVE}"
      WORKING_DIRECTORY "${work}" RESULTS_VARIABLE results)
    set(failed 0)
    if(NOT results STREQUAL "0;0")
      set(failed 1)
    endif()
  endif()
  file(REMOVE_RECURSE "${work}")
  if(failed)
    message(FATAL_ERROR "The source could not be packed into ${ARCHIVE}")
  endif()
  message(STATUS "The source as it is (no git clone): ${ARCHIVE}")
endfunction()

find_program(GIT git)
if(GIT)
  execute_process(COMMAND "${GIT}" rev-parse --show-toplevel WORKING_DIRECTORY "${SOURCE_DIR}"
    RESULT_VARIABLE outside OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
file(REAL_PATH "${SOURCE_DIR}" source_dir)
if(GIT AND NOT outside)
  file(REAL_PATH "${top}" top)
endif()
if(NOT GIT OR outside OR NOT top STREQUAL source_dir)
  if(NOT GIT AND EXISTS "${SOURCE_DIR}/.git")
    message(FATAL_ERROR "The source archive of a git clone is made with git (Debian package git).")
  endif()
  pack_plain_tree()
  return()
endif()

execute_process(COMMAND "${GIT}" status --porcelain WORKING_DIRECTORY "${SOURCE_DIR}"
  RESULT_VARIABLE failed OUTPUT_VARIABLE changes ERROR_VARIABLE changes)
if(failed)
  message(FATAL_ERROR "git cannot read the state of ${SOURCE_DIR}:\n${changes}")
endif()
if(NOT changes STREQUAL "")
  # Indented, the lines keep their form in CMake's message.
  string(REGEX REPLACE "([^\n]+)" "  \\1" changes "${changes}")
  message(FATAL_ERROR "The source tree has changes that are not committed:\n${changes}"
    "The archive holds the last commit alone; commit the changes (or set them aside "
    "with git stash -u) and make it again.")
endif()
execute_process(COMMAND "${GIT}" archive --format=${FORMAT} "--prefix=${PREFIX}/" -o "${ARCHIVE}" HEAD
  WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "git archive failed")
endif()
message(STATUS "The source as committed: ${ARCHIVE}")
