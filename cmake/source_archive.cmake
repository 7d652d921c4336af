# Packs the source as last committed in SOURCE_DIR into ARCHIVE, a .tar.gz
# whose files lie in the folder PREFIX; tar and gzip, which every Debian
# system has, unpack it. A tree with changes that are not committed (new
# files included) is refused, since the archive would lack them.
# Usage: cmake -DSOURCE_DIR=<dir> -DARCHIVE=<file> -DPREFIX=<name> -P source_archive.cmake
cmake_minimum_required(VERSION 3.25)

find_program(GIT git)
if(NOT GIT)
  message(FATAL_ERROR "The source archive is made with git (Debian package git).")
endif()
execute_process(COMMAND "${GIT}" status --porcelain WORKING_DIRECTORY "${SOURCE_DIR}"
  RESULT_VARIABLE failed OUTPUT_VARIABLE changes ERROR_VARIABLE changes)
if(failed)
  message(FATAL_ERROR "${SOURCE_DIR} is no git clone, so it has no committed source:\n${changes}")
endif()
if(NOT changes STREQUAL "")
  message(FATAL_ERROR "The source tree has changes that are not committed:\n${changes}"
    "The archive holds the last commit alone; commit the changes (or set them aside "
    "with git stash -u) and make it again.")
endif()
execute_process(COMMAND "${GIT}" archive --format=tar.gz "--prefix=${PREFIX}/" -o "${ARCHIVE}" HEAD
  WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "git archive failed")
endif()
message(STATUS "The source as committed: ${ARCHIVE}")
