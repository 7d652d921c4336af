# Install-time part of the install rules: the files made from sources only
# when the game is installed or packaged, written straight to their place
# below DESTDIR and the prefix, so that installing (as root, say) leaves
# nothing of its own in the build folder. The rules in CMakeLists.txt set
# WENDESCHEIBE_ICON_EXPORT, WENDESCHEIBE_SOURCE_DIR, WENDESCHEIBE_GAMESDIR,
# WENDESCHEIBE_GZIP, WENDESCHEIBE_DATADIR, WENDESCHEIBE_MANDIR and
# WENDESCHEIBE_DOCDIR.

include("${CMAKE_CURRENT_LIST_DIR}/installed_files.cmake")
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")

# The icon theme's files, from the one 32 × 32 picture; the tool names each
# file it wrote. It makes the theme's folders under umask 022, so that they
# are 0755 whatever the installer's umask. In a cross build it runs under
# the build's emulator (qemu).
set(theme "${root}/${WENDESCHEIBE_DATADIR}/icons/hicolor")
execute_process(COMMAND ${WENDESCHEIBE_UMASK_022} ${WENDESCHEIBE_ICON_EXPORT} "${theme}"
  RESULT_VARIABLE failed OUTPUT_VARIABLE icons OUTPUT_STRIP_TRAILING_WHITESPACE)
if(failed)
  message(FATAL_ERROR "The desktop icons could not be made in ${theme}")
endif()
string(REPLACE "\n" ";" icons "${icons}")
wendescheibe_installed(${icons})

# Debian wants the manual page and the changelog compressed, without a time
# stamp so that the package is the same on every build.
foreach(pair "wendescheibe.6;${WENDESCHEIBE_MANDIR}/man6" "changelog;${WENDESCHEIBE_DOCDIR}")
  list(GET pair 0 name)
  list(GET pair 1 folder)
  execute_process(COMMAND ${WENDESCHEIBE_UMASK_022} mkdir -p "${root}/${folder}"
    COMMAND_ERROR_IS_FATAL ANY)
  set(compressed "${root}/${folder}/${name}.gz")
  execute_process(COMMAND "${WENDESCHEIBE_GZIP}" -9n -c "${WENDESCHEIBE_SOURCE_DIR}/${name}"
    OUTPUT_FILE "${compressed}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${name} could not be compressed into ${compressed}")
  endif()
  wendescheibe_installed("${compressed}")
endforeach()

# The menu entry starts the program by its full path, which is known only
# now: "cmake --install --prefix" may choose another prefix than the one
# configured, and a prefix such as ~/.local is not on the search path.
set(WENDESCHEIBE_PROGRAM "${CMAKE_INSTALL_PREFIX}/${WENDESCHEIBE_GAMESDIR}/wendescheibe")
set(entry "${root}/${WENDESCHEIBE_DATADIR}/applications/wendescheibe.desktop")
execute_process(COMMAND ${WENDESCHEIBE_UMASK_022} mkdir -p "${root}/${WENDESCHEIBE_DATADIR}/applications"
  COMMAND_ERROR_IS_FATAL ANY)
configure_file("${WENDESCHEIBE_SOURCE_DIR}/wendescheibe.desktop.in" "${entry}" @ONLY)
wendescheibe_installed("${entry}")
