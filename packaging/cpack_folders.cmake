# Run by cpack once the files lie in its staging folder, before it packs them
# (CPACK_PRE_BUILD_SCRIPTS): cpack makes the staging folder and the prefix's
# first folder in it itself, with modes masked by the umask of whoever
# packs. Every folder of the package is 0755, whatever that umask.
file(GLOB_RECURSE folders LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
list(FILTER folders EXCLUDE REGEX "^$")
set(folder_modes OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
  WORLD_READ WORLD_EXECUTE)
foreach(path IN ITEMS "${CPACK_TEMPORARY_INSTALL_DIRECTORY}" LISTS folders)
  if(IS_DIRECTORY "${path}" AND NOT IS_SYMLINK "${path}")
    file(CHMOD "${path}" PERMISSIONS ${folder_modes})
  endif()
endforeach()
