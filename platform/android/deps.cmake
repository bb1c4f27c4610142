# On the phone, the libraries the engine needs (Box2D 2.4, pugixml, SQLite 3,
# nlohmann_json, libpng, SDL2, SDL2_ttf) come from a prefix built for
# Android, one folder per ABI: CITRUS_ANDROID_DEPS/<abi>, holding the CMake
# packages and pkg-config files their own installs write. zlib, GLES, EGL and
# the log come with the NDK. Included by the top CMakeLists.txt; nothing on Linux.
if(NOT ANDROID)
  return()
endif()
set(CITRUS_ANDROID_DEPS "" CACHE PATH "Prefix of the game's libraries built for Android (one folder per ABI)")
set(citrus_abi_prefix "${CITRUS_ANDROID_DEPS}/${ANDROID_ABI}")
if(NOT CITRUS_ANDROID_DEPS OR NOT IS_DIRECTORY "${citrus_abi_prefix}")
  message(FATAL_ERROR "The game's libraries for ${ANDROID_ABI} are not at '${citrus_abi_prefix}': "
                      "build them (README.md, \"Android\") and set citrus.androidDeps")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${citrus_abi_prefix}")
set(ENV{PKG_CONFIG_LIBDIR} "${citrus_abi_prefix}/lib/pkgconfig:${citrus_abi_prefix}/share/pkgconfig")
