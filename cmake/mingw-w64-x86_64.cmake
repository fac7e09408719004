# Cross-building for 64-bit Windows with Debian's MinGW-w64 (the posix
# threads flavour, which std::thread needs). Everything links statically, so
# a program runs with nothing but its Assets/ beside it.
#
# The libraries built for Windows from Debian's source packages
# (scripts/windows-deps) are found in CORVELLA_WINDOWS_DEPS, given on the
# command line or in the environment; zlib comes from libz-mingw-w64-dev.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)
set(CMAKE_ASM_NASM_COMPILER nasm)

if(NOT CORVELLA_WINDOWS_DEPS AND DEFINED ENV{CORVELLA_WINDOWS_DEPS})
  set(CORVELLA_WINDOWS_DEPS $ENV{CORVELLA_WINDOWS_DEPS})
endif()
set(CORVELLA_WINDOWS_DEPS "${CORVELLA_WINDOWS_DEPS}" CACHE PATH "Windows libraries built by scripts/windows-deps")
# try_compile projects see the same folder.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CORVELLA_WINDOWS_DEPS)

# Libraries and headers come only from the Windows folders; programs (the
# host's artgen, nasm, wine) from the host. The prefixes a user names
# (CMAKE_PREFIX_PATH, for example an unpacked SDK) are searched too.
set(CMAKE_FIND_ROOT_PATH /usr/${triple} ${CORVELLA_WINDOWS_DEPS} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# A static library only: zlib's DLL import library stands beside its static
# one, and taking both defines inflate twice. (CMake's Windows platform file
# sets the suffixes again after this file; a project sets them after project().)
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)

# pkg-config sees only the Windows libraries.
set(ENV{PKG_CONFIG_LIBDIR} "${CORVELLA_WINDOWS_DEPS}/lib/pkgconfig:/usr/${triple}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
