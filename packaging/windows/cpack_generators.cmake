# Read by cpack before each generator: the zip holds its files in a folder of
# its own name; the installer, named "-setup.exe", holds them bare, as they
# land in the folder installed into. Both carry the source's time.
include("${CPACK_WENDESCHEIBE_SOURCE_DIR}/cmake/cpack_source_date.cmake")
set(CPACK_PACKAGE_FILE_NAME "wendescheibe-${CPACK_PACKAGE_VERSION}-windows-x86_64")
if(CPACK_GENERATOR STREQUAL "NSIS")
  string(APPEND CPACK_PACKAGE_FILE_NAME "-setup")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
  set(CPACK_POST_BUILD_SCRIPTS "")
else()
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
  set(CPACK_POST_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/sort_zip.cmake")
endif()
