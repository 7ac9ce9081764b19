# What the browser build links instead of the native build's Debian libraries: libopenmpt as built by
# web/build (static, with emscripten, in build/web-deps/prefix, passed as DEMO_WEB_DEPS_PREFIX). The
# tab has no second thread, so Threads::Threads is an empty stand-in.
set(DEMO_WEB_DEPS_PREFIX "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "libopenmpt built for the web")
find_library(OPENMPT_WEB_LIBRARY openmpt PATHS ${DEMO_WEB_DEPS_PREFIX}/lib NO_DEFAULT_PATH
             NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_path(OPENMPT_WEB_INCLUDE_DIR libopenmpt/libopenmpt.hpp PATHS ${DEMO_WEB_DEPS_PREFIX}/include
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
add_library(PkgConfig::OPENMPT STATIC IMPORTED)
set_target_properties(PkgConfig::OPENMPT PROPERTIES IMPORTED_LOCATION ${OPENMPT_WEB_LIBRARY}
                      INTERFACE_INCLUDE_DIRECTORIES ${OPENMPT_WEB_INCLUDE_DIR})
add_library(Threads::Threads INTERFACE IMPORTED)
# libopenmpt throws and catches its own exceptions, and the kit catches its load errors.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
