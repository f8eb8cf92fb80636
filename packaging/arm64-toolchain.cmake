# Cross-building the program for arm64 with Debian's aarch64 cross compiler,
# against the arm64 Qt and FluidSynth unpacked into a folder (SPINTA_SYSROOT)
# by tools/arm64-package. moc and rcc are the build machine's own (QT_HOST_PATH);
# programs built for arm64 run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

if(NOT SPINTA_SYSROOT)
  set(SPINTA_SYSROOT $ENV{SPINTA_SYSROOT})
endif()
if(NOT IS_DIRECTORY "${SPINTA_SYSROOT}/usr/lib/aarch64-linux-gnu")
  message(FATAL_ERROR "SPINTA_SYSROOT must name the unpacked arm64 libraries (tools/arm64-package makes it)")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SPINTA_SYSROOT)
set(CMAKE_SYSROOT ${SPINTA_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

execute_process(COMMAND dpkg-architecture -qDEB_BUILD_MULTIARCH OUTPUT_VARIABLE build_multiarch OUTPUT_STRIP_TRAILING_WHITESPACE)
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${build_multiarch}/cmake)

# The libraries' own dependencies are looked up in the unpacked folder too.
set(spinta_libdirs "${SPINTA_SYSROOT}/lib/aarch64-linux-gnu:${SPINTA_SYSROOT}/usr/lib/aarch64-linux-gnu")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,-rpath-link,${spinta_libdirs}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-Wl,-rpath-link,${spinta_libdirs}")
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L ${SPINTA_SYSROOT})

set(ENV{PKG_CONFIG_SYSROOT_DIR} ${SPINTA_SYSROOT})
set(ENV{PKG_CONFIG_LIBDIR} "${SPINTA_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${SPINTA_SYSROOT}/usr/share/pkgconfig")
