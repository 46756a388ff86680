# Cross build for the handheld on its own kernel, Linux 2.6.24: the ARM926EJ-S (Debian's armel), one static
# program on musl, with libstdc++, SDL and its libraries from the sysroot that scripts/musl-sysroot builds.
#   cmake -S . -B build/armel-musl -DCMAKE_TOOLCHAIN_FILE=cmake/armel-musl-toolchain.cmake \
#       -DTHERMAZE_MUSL_SYSROOT=DIR [-DTHERMAZE_QEMU=QEMU_ARM]
# Programs run through THERMAZE_QEMU (default the installed qemu-arm; tools/qemu-enosys.sh builds the one that
# answers as 2.6.24), with the sysroot as its prefix, where the stand-in for the key registers' /dev/mem is.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)

foreach(variable THERMAZE_MUSL_SYSROOT THERMAZE_QEMU)
    if(NOT ${variable} AND DEFINED ENV{${variable}})
        set(${variable} "$ENV{${variable}}")
    endif()
endforeach()
if(NOT EXISTS "${THERMAZE_MUSL_SYSROOT}/lib/libSDL.a")
    message(FATAL_ERROR "THERMAZE_MUSL_SYSROOT='${THERMAZE_MUSL_SYSROOT}' holds no static SDL; "
                        "scripts/musl-sysroot makes one")
endif()
if(NOT THERMAZE_QEMU)
    set(THERMAZE_QEMU qemu-arm)
endif()
# try_compile projects read this file again and need them too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES THERMAZE_MUSL_SYSROOT THERMAZE_QEMU)

# The armel cross compiler set to musl and the sysroot alone (scripts/musl-sysroot writes these).
get_filename_component(_thermaze_musl_bin "${THERMAZE_MUSL_SYSROOT}/../bin" ABSOLUTE)
set(CMAKE_C_COMPILER "${_thermaze_musl_bin}/arm-musl-gcc")
set(CMAKE_CXX_COMPILER "${_thermaze_musl_bin}/arm-musl-g++")

set(CMAKE_FIND_ROOT_PATH "${THERMAZE_MUSL_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)

# -Wno-psabi: GCC notes on every std::vector of a class type that GCC 7.1 changed how it is passed; everything
# here is built by the one compiler, so the note says nothing.
set(CMAKE_C_FLAGS_INIT "-mcpu=arm926ej-s")
set(CMAKE_CXX_FLAGS_INIT "-mcpu=arm926ej-s -Wno-psabi")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--gc-sections")

# The host's pkg-config reads only the sysroot's .pc files, which hold its absolute paths.
set(ENV{PKG_CONFIG_LIBDIR} "${THERMAZE_MUSL_SYSROOT}/lib/pkgconfig")
unset(ENV{PKG_CONFIG_PATH})
unset(ENV{PKG_CONFIG_SYSROOT_DIR})

set(CMAKE_CROSSCOMPILING_EMULATOR "${THERMAZE_QEMU}" -cpu arm926 -L "${THERMAZE_MUSL_SYSROOT}")
