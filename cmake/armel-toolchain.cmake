# Cross build for the handheld: an ARM926EJ-S (ARMv5TE, no floating-point unit), which is Debian's armel
# (soft-float EABI). The compiler is Debian's g++-arm-linux-gnueabi; SDL, its libraries and GoogleTest come
# from a sysroot of armel packages unpacked with dpkg-deb -x (scripts/test-handheld makes it).
#   cmake -S . -B build/armel -DCMAKE_TOOLCHAIN_FILE=cmake/armel-toolchain.cmake -DTHERMAZE_ARMEL_SYSROOT=DIR
# Programs run through qemu-arm (ctest, test discovery, the real-game tests), so no binfmt set-up is needed.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_C_COMPILER arm-linux-gnueabi-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabi-g++)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabi)

if(NOT THERMAZE_ARMEL_SYSROOT AND DEFINED ENV{THERMAZE_ARMEL_SYSROOT})
    set(THERMAZE_ARMEL_SYSROOT "$ENV{THERMAZE_ARMEL_SYSROOT}")
endif()
if(NOT IS_DIRECTORY "${THERMAZE_ARMEL_SYSROOT}/usr/include/SDL")
    message(FATAL_ERROR "THERMAZE_ARMEL_SYSROOT='${THERMAZE_ARMEL_SYSROOT}' holds no armel SDL; "
                        "scripts/test-handheld makes one")
endif()
# try_compile projects read this file again and need the sysroot too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES THERMAZE_ARMEL_SYSROOT)

# The C library, libstdc++ and the start files come with the cross compiler (/usr/arm-linux-gnueabi), which
# searches there whatever the sysroot; everything else comes from the sysroot.
set(CMAKE_SYSROOT "${THERMAZE_ARMEL_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH "${THERMAZE_ARMEL_SYSROOT}" /usr/arm-linux-gnueabi)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The handheld's CPU; Debian's armel default is a generic ARMv5TE. (The project itself asks for 64-bit file
# offsets, which a 32-bit build needs for readdir and for the handheld keys' mapping.)
# -Wno-psabi: GCC notes on every std::vector of a class type that GCC 7.1 changed how it is passed; everything
# here is built by the one compiler, so the note says nothing.
set(CMAKE_C_FLAGS_INIT "-mcpu=arm926ej-s")
set(CMAKE_CXX_FLAGS_INIT "-mcpu=arm926ej-s -Wno-psabi")
# The sysroot is unpacked, not installed, so /lib and /usr/lib stay apart (no merged /usr): the linker is told
# where the shared libraries' own dependencies are.
set(_thermaze_rpath_link "-Wl,-rpath-link,${THERMAZE_ARMEL_SYSROOT}/usr/lib/arm-linux-gnueabi"
                         "-Wl,-rpath-link,${THERMAZE_ARMEL_SYSROOT}/lib/arm-linux-gnueabi")
string(JOIN " " _thermaze_rpath_link ${_thermaze_rpath_link})
set(CMAKE_EXE_LINKER_FLAGS_INIT "${_thermaze_rpath_link}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${_thermaze_rpath_link}")

# The host's pkg-config reads only the sysroot's .pc files and puts the sysroot before their paths.
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${THERMAZE_ARMEL_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR}
    "${THERMAZE_ARMEL_SYSROOT}/usr/lib/arm-linux-gnueabi/pkgconfig:${THERMAZE_ARMEL_SYSROOT}/usr/share/pkgconfig")
unset(ENV{PKG_CONFIG_PATH})

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -cpu arm926 -L "${THERMAZE_ARMEL_SYSROOT}")
