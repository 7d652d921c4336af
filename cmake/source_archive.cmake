# Packs the source as last committed in SOURCE_DIR into ARCHIVE, whose files
# lie in the folder PREFIX. FORMAT is tar.gz (the default), which tar and
# gzip on every Debian system unpack, or zip, which Windows opens. A tree
# with changes that are not committed (new files included) is refused, since
# the archive would lack them; so is a clone that git refuses to read, such
# as one that belongs to another user. The archive has the same bytes
# whatever the packer's git settings: git packs it in a repository of its
# own that borrows the clone's objects, without the user's or the system's
# settings and attributes. A tree that is no git clone, such as an unpacked
# source archive, has no commits: it is packed as it is, without its build
# folder and without anything of git, so that whoever builds the game from
# it can hand the source on as well.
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
  list(REMOVE_ITEM entries "${SOURCE_DIR}/build" "${SOURCE_DIR}/.git")
  file(COPY ${entries} DESTINATION "${work}/${PREFIX}" PATTERN .git EXCLUDE)
  # The modes the tar.gz gives its members, for the zip as well, whatever
  # the umask under which the tree was unpacked.
  execute_process(COMMAND chmod -R u+rw,go=rX "${work}/${PREFIX}")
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
    # tar and gzip take settings from the environment too, which would
    # change the bytes: TAR_OPTIONS (a format, say), POSIXLY_CORRECT (the
    # POSIX format as default) and GZIP (--rsyncable, say).
    foreach(variable TAR_OPTIONS POSIXLY_CORRECT GZIP)
      unset(ENV{${variable}})
    endforeach()
    execute_process(COMMAND tar --format=gnu --sort=name --owner=0 --group=0 --numeric-owner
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

# An earlier archive of the same name never stands in for one that could
# not be made.
file(REMOVE "${ARCHIVE}")

find_program(GIT git)
if(GIT)
  execute_process(COMMAND "${GIT}" rev-parse --show-toplevel WORKING_DIRECTORY "${SOURCE_DIR}"
    RESULT_VARIABLE outside OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_VARIABLE refusal)
endif()
file(REAL_PATH "${SOURCE_DIR}" source_dir)
if(GIT AND NOT outside)
  file(REAL_PATH "${top}" top)
endif()
if(NOT GIT OR outside OR NOT top STREQUAL source_dir)
  if(EXISTS "${SOURCE_DIR}/.git")
    if(NOT GIT)
      message(FATAL_ERROR "The source archive of a git clone is made with git (Debian package git).")
    endif()
    # A clone that git cannot read is never packed as a plain tree: that
    # would hand out its .git folder and files never committed.
    wendescheibe_git_refused("${source_dir}" "${refusal}")
  endif()
  pack_plain_tree()
  return()
endif()

# Only what git prints on its output is a change; on its error output it
# warns, of settings it cannot read, say, and reads on.
execute_process(COMMAND "${GIT}" status --porcelain WORKING_DIRECTORY "${SOURCE_DIR}"
  RESULT_VARIABLE failed OUTPUT_VARIABLE changes ERROR_VARIABLE warnings)
if(failed)
  wendescheibe_git_refused("${source_dir}" "${warnings}")
endif()
if(NOT changes STREQUAL "")
  # Indented, the lines keep their form in CMake's message.
  string(REGEX REPLACE "([^\n]+)" "  \\1" changes "${changes}")
  message(FATAL_ERROR "The source tree has changes that are not committed:\n${changes}"
    "The archive holds the last commit alone; commit the changes (or set them aside "
    "with git stash -u) and make it again.")
endif()
execute_process(COMMAND "${GIT}" rev-parse --verify HEAD^{commit}
  WORKING_DIRECTORY "${SOURCE_DIR}" OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE failed)
execute_process(COMMAND "${GIT}" rev-parse --path-format=absolute --git-common-dir
  WORKING_DIRECTORY "${SOURCE_DIR}" OUTPUT_VARIABLE git_dir OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE failed_too)
if(failed OR failed_too)
  message(FATAL_ERROR "git names no last commit of ${SOURCE_DIR}")
endif()

# From here on git reads none of the user's, the system's or the clone's
# settings and attributes files: core.autocrlf, core.eol, tar.umask, a
# compressor of one's own or an attribute there would change the bytes.
# Only the committed .gitattributes counts. The repository packed from is a
# bare one of its own that borrows the clone's objects, so that the clone's
# info/attributes and config stay out too.
foreach(variable GIT_DIR GIT_WORK_TREE GIT_INDEX_FILE GIT_OBJECT_DIRECTORY
    GIT_ALTERNATE_OBJECT_DIRECTORIES GIT_CONFIG GIT_CONFIG_PARAMETERS GIT_CONFIG_COUNT
    GIT_ATTR_SOURCE GIT_NAMESPACE)
  unset(ENV{${variable}})
endforeach()
set(ENV{GIT_CONFIG_NOSYSTEM} 1)
set(ENV{GIT_CONFIG_GLOBAL} /dev/null)
set(ENV{GIT_CONFIG_SYSTEM} /dev/null)
set(ENV{GIT_ATTR_NOSYSTEM} 1)
set(borrower "${ARCHIVE}.repository")
file(REMOVE_RECURSE "${borrower}")
execute_process(COMMAND "${GIT}" init --quiet --bare --template= "${borrower}"
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "git could not make a repository in ${borrower}")
endif()
file(WRITE "${borrower}/objects/info/alternates" "${git_dir}/objects\n")
execute_process(COMMAND "${GIT}" --git-dir=${borrower} -c core.autocrlf=false -c core.eol=lf
  -c tar.umask=0022 -c core.attributesFile=/dev/null
  archive --format=${FORMAT} "--prefix=${PREFIX}/" -o "${ARCHIVE}.part" ${commit}
  RESULT_VARIABLE failed)
file(REMOVE_RECURSE "${borrower}")
if(failed)
  file(REMOVE "${ARCHIVE}.part")
  message(FATAL_ERROR "git archive failed")
endif()
file(RENAME "${ARCHIVE}.part" "${ARCHIVE}")
message(STATUS "The source as committed: ${ARCHIVE}")
