# For the install-time scripts that write files straight to their place:
# made files get the modes the copied ones get, whatever the umask, and are
# listed in the install manifest beside them.
function(wendescheibe_installed)
  foreach(path IN LISTS ARGN)
    message(STATUS "Installing: ${path}")
    file(CHMOD "${path}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endforeach()
  set(CMAKE_INSTALL_MANIFEST_FILES ${CMAKE_INSTALL_MANIFEST_FILES} ${ARGN} PARENT_SCOPE)
endfunction()

# Put before a command that makes folders (and files), runs it under umask
# 022 whatever the installer's own: a folder it makes is 0755, one that was
# there keeps its mode. CMake's own file(MAKE_DIRECTORY) and configure_file
# take the umask of the process.
set(WENDESCHEIBE_UMASK_022 sh -c "umask 022 && exec \"$@\"" sh)

# Makes the folders given (below the prefix where relative, and below
# DESTDIR) that are missing, 0755, before the install rules put files there:
# CMake makes a rule's folder with its default permissions masked by the
# umask, so 0700 under umask 077.
function(wendescheibe_make_folders)
  foreach(folder IN LISTS ARGN)
    if(NOT IS_ABSOLUTE "${folder}")
      set(folder "${CMAKE_INSTALL_PREFIX}/${folder}")
    endif()
    execute_process(COMMAND ${WENDESCHEIBE_UMASK_022} mkdir -p "$ENV{DESTDIR}${folder}"
      COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
endfunction()
