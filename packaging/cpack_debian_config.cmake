# Read by cpack before it packs the Debian package (CPACK_PROJECT_CONFIG_FILE):
# the source's time for the time stamps, and, where the build is for
# another Debian architecture (arm64 from amd64), that architecture for
# dpkg-shlibdeps, which then reads the cross build's program with that
# architecture's objdump and finds its libraries among that architecture's
# packages instead of the host's.
include("${CPACK_WENDESCHEIBE_SOURCE_DIR}/cmake/cpack_source_date.cmake")
if(DEFINED CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
  set(ENV{DEB_HOST_ARCH} "${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}")
endif()
