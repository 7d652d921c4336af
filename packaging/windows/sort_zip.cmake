# Run by cpack once it has packed (CPACK_POST_BUILD_SCRIPTS): CPack puts the
# zip's members in the order in which the file system lists the folder it
# packs, which differs from one file system to another. This packs the zip
# again from that folder, its members in the order of their names; the
# times come from SOURCE_DATE_EPOCH, which cpack_generators.cmake set.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.zip$")
    continue()
  endif()
  # CMake's glob lists in the order of the names.
  file(GLOB_RECURSE members RELATIVE "${CPACK_TOPLEVEL_DIRECTORY}"
    "${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}/*")
  if(NOT members)
    message(FATAL_ERROR "Found nothing to pack in ${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}")
  endif()
  list(JOIN members "\n" list)
  set(list_file "${CPACK_TOPLEVEL_DIRECTORY}/members.txt")
  file(WRITE "${list_file}" "${list}\n")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${package}.part" --format=zip
    "--files-from=${list_file}" WORKING_DIRECTORY "${CPACK_TOPLEVEL_DIRECTORY}"
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${package} could not be packed again in the order of its members' names")
  endif()
  file(RENAME "${package}.part" "${package}")
endforeach()
