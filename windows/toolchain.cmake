# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the posix thread model, for std::thread),
# against the libraries windows/build makes in build/windows-deps/prefix. Programs built here run on
# this machine under Wine (windows/wine-run), which also runs the tests and the build's own steps.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

get_filename_component(DEMO_WINDOWS_DEPS_PREFIX "${CMAKE_CURRENT_LIST_DIR}/../build/windows-deps/prefix" ABSOLUTE)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 "${DEMO_WINDOWS_DEPS_PREFIX}")
set(CMAKE_PREFIX_PATH "${DEMO_WINDOWS_DEPS_PREFIX}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads only the Windows libraries' files, and with --static their private libraries too
# (libopenmpt's ole32 and rpcrt4): every library is linked statically.
set(ENV{PKG_CONFIG_LIBDIR} "${DEMO_WINDOWS_DEPS_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(PKG_CONFIG_ARGN --static)

# MinGW-w64's own printf family, which follows C99 as glibc does (%zu, the digits of a %g), so that
# messages and traces read the same on both systems; Windows' headers without their min and max macros.
# GCC checks a printf attribute against Windows' own printf here (no %zu), so the format checks are the
# Linux builds' alone.
set(CMAKE_C_FLAGS_INIT "-D__USE_MINGW_ANSI_STDIO=1 -DNOMINMAX -Wno-format")
set(CMAKE_CXX_FLAGS_INIT "-D__USE_MINGW_ANSI_STDIO=1 -DNOMINMAX -Wno-format")

# The C and C++ runtimes inside each program: the programs need no DLL beyond Windows' own.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/wine-run")
