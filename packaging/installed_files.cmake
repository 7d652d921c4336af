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
