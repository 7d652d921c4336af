# Install-time part of the Windows program's install rules, which CPack runs
# to fill the zip: the text files with Windows line ends and the game's
# source, written straight to their place below the prefix. The rules in
# CMakeLists.txt set WENDESCHEIBE_TEXTS (pairs of source file and installed
# name), WENDESCHEIBE_CMAKE, WENDESCHEIBE_SOURCE_DIR and
# WENDESCHEIBE_SOURCE_FOLDER.

include("${CMAKE_CURRENT_LIST_DIR}/../installed_files.cmake")
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
file(MAKE_DIRECTORY "${root}")

# CR LF after every line, so that Notepad shows the lines.
set(texts ${WENDESCHEIBE_TEXTS})
while(texts)
  list(POP_FRONT texts source name)
  file(READ "${source}" text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE "${root}/${name}" "${text}")
  wendescheibe_installed("${root}/${name}")
endwhile()

# The game's source goes along: Qt is linked in statically under the LGPL,
# so whoever has the program must be able to build and relink it. It is the
# source as committed; a tree with changes that are not committed is refused
# here, so the zip is never packed with a source that differs from it.
set(archive "${root}/${WENDESCHEIBE_SOURCE_FOLDER}-source.zip")
execute_process(COMMAND "${WENDESCHEIBE_CMAKE}" "-DSOURCE_DIR=${WENDESCHEIBE_SOURCE_DIR}"
  "-DARCHIVE=${archive}" "-DPREFIX=${WENDESCHEIBE_SOURCE_FOLDER}" -DFORMAT=zip
  -P "${WENDESCHEIBE_SOURCE_DIR}/cmake/source_archive.cmake"
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "The Windows program is not packed: its source could not go along "
    "(the reason is above).")
endif()
wendescheibe_installed("${archive}")
