# Read by cpack before it packs (CPACK_PROJECT_CONFIG_FILE): hands the
# source's time to cpack itself, which clamps the archives' time stamps to
# it, and to the tools it starts, such as strip, which writes it into a
# Windows program's header instead of the time of packing.
include("${CMAKE_CURRENT_LIST_DIR}/source_date.cmake")
wendescheibe_source_date(source_date "${CPACK_WENDESCHEIBE_SOURCE_DIR}")
if(NOT source_date STREQUAL "")
  set(ENV{SOURCE_DATE_EPOCH} "${source_date}")
endif()
# A zip file's member times are local times; UTC makes them the same
# wherever the archive is packed.
set(ENV{TZ} UTC)
