# In the browser build (emscripten), the libraries come from the prefix that
# scripts/web-deps builds from Debian's sources (CITRUS_WEB_DEPS), never from the
# host, and the SDL libraries are linked by path: emcc turns some -l names into its
# own ports, which download from the internet. Included by the top CMakeLists.txt;
# nothing elsewhere.
if(NOT EMSCRIPTEN)
  return()
endif()
set(CITRUS_WEB_DEPS "" CACHE PATH "Prefix of the game's libraries built for the browser (scripts/web-deps)")
if(NOT CITRUS_WEB_DEPS OR NOT EXISTS "${CITRUS_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "The game's libraries for the browser are not at '${CITRUS_WEB_DEPS}': "
                      "build with scripts/web")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${CITRUS_WEB_DEPS}")
list(APPEND CMAKE_PREFIX_PATH "${CITRUS_WEB_DEPS}")
set(ENV{PKG_CONFIG_LIBDIR} "${CITRUS_WEB_DEPS}/lib/pkgconfig")

# The names the desktop's pkg-config checks give, so that every target links the same.
function(citrus_web_library name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(archives "")
  foreach(a ${ARGN})
    list(APPEND archives "${CITRUS_WEB_DEPS}/lib/${a}")
  endforeach()
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${CITRUS_WEB_DEPS}/include;${CITRUS_WEB_DEPS}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${archives}")
endfunction()
citrus_web_library(PkgConfig::SDL2 libSDL2.a)
citrus_web_library(PkgConfig::SDL2_TTF libSDL2_ttf.a libharfbuzz.a libfreetype.a libz.a)
citrus_web_library(PkgConfig::SDL2_MIXER libSDL2_mixer.a)
# WebGL is emcc's own; the renderer's client-side arrays need its full ES 2.0 emulation.
add_library(PkgConfig::GLESV2 INTERFACE IMPORTED GLOBAL)
set_target_properties(PkgConfig::GLESV2 PROPERTIES INTERFACE_LINK_OPTIONS "-sFULL_ES2=1")

# Where the page and the node runner are written (scripts/web: build-web/, above the
# CMake build folder).
set(CITRUS_WEB_OUT "${CMAKE_BINARY_DIR}" CACHE PATH "Folder of the page and the node runner")
