# Run by cpack once it has made the Debian package (CPACK_POST_BUILD_SCRIPTS):
# CPack gives the package's members (debian-binary, control.tar.gz,
# data.tar.gz) the modes of the files it made them from, which the umask of
# whoever packs masks, 0600 under umask 077. This sets the mode in each
# member's header of the ar archive to 0644, as dpkg-deb has it, in place;
# the rest of the header (owner, time, size) stays.
set(header_size 60)
set(mode_at 40)
set(mode_file "${CPACK_TOPLEVEL_DIRECTORY}/ar-member-mode")
file(WRITE "${mode_file}" "100644  ")
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  file(SIZE "${package}" size)
  set(offset 8) # after the archive's magic "!<arch>\n"
  while(offset LESS size)
    file(READ "${package}" header OFFSET ${offset} LIMIT ${header_size})
    string(SUBSTRING "${header}" 48 10 member_size)
    string(STRIP "${member_size}" member_size)
    if(NOT member_size MATCHES "^[0-9]+$" OR NOT header MATCHES "^[^\n]*`\n$")
      message(FATAL_ERROR "${package} has no ar member header at byte ${offset}")
    endif()
    math(EXPR seek "${offset} + ${mode_at}")
    execute_process(COMMAND dd "of=${package}" bs=1 seek=${seek} conv=notrunc status=none
      INPUT_FILE "${mode_file}" COMMAND_ERROR_IS_FATAL ANY)
    # Members start at even offsets.
    math(EXPR offset "${offset} + ${header_size} + ${member_size} + ${member_size} % 2")
  endwhile()
endforeach()
file(REMOVE "${mode_file}")
