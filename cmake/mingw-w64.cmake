# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (posix threads, for std::thread).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
# The libraries that scripts/build-windows.sh cross-builds into its cache, FORMSIFT_WINDOWS_CACHE
# (a CMake or environment variable, as there; /var/cache/formsift-windows unless set).
if(NOT FORMSIFT_WINDOWS_CACHE)
  set(FORMSIFT_WINDOWS_CACHE "$ENV{FORMSIFT_WINDOWS_CACHE}")
endif()
if(NOT FORMSIFT_WINDOWS_CACHE)
  set(FORMSIFT_WINDOWS_CACHE /var/cache/formsift-windows)
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES FORMSIFT_WINDOWS_CACHE)
set(formsift_windows_prefix ${FORMSIFT_WINDOWS_CACHE}/prefix)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${formsift_windows_prefix}/qt ${formsift_windows_prefix}/pugixml
    ${formsift_windows_prefix}/libzip ${formsift_windows_prefix}/xlsxwriter)
# pkg-config sees the cross-built libzip and libxlsxwriter, none of this system's.
set(ENV{PKG_CONFIG_LIBDIR} "${formsift_windows_prefix}/libzip/lib/pkgconfig:${formsift_windows_prefix}/xlsxwriter/lib/pkgconfig")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
