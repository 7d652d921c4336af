# The whole game for Debian's arm64 port from a Debian amd64 machine, with
# Debian's multiarch: the cross compiler (g++-aarch64-linux-gnu), Qt and the
# libraries of arm64 installed beside the host's below /usr
# (qt6-base-dev:arm64), and the host's own Qt tools (moc, uic, rcc from
# qt6-base-dev-tools), which Qt finds through QT_HOST_PATH. Unlike
# toolchain-aarch64.cmake the programs link the system's shared libraries,
# so qemu-aarch64 runs them with / as the root where it finds the arm64
# loader and libraries. scripts/build-arm64.sh installs all of it.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /)
set(QT_HOST_PATH /usr CACHE PATH "Where the host's Qt tools lie")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "The host Qt's CMake files")
# Qt looks for some of its dependencies (xkbcommon) through pkg-config,
# which must read arm64's files, not the host's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
