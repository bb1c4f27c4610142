# The Debian package made by scripts/package (`cpack -G DEB` in the package build):
# what `cmake --install` puts under /usr, with the library packages it needs worked
# out by dpkg-shlibdeps from the program itself.
set(CPACK_PACKAGE_NAME citrus-storm)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "physics puzzle: shield the oranges from the storm")
# Lines of at most 80 columns, as dpkg shows them.
set(CPACK_PACKAGE_DESCRIPTION
    "Orange characters sit in a small physical scene of boards, slopes, glass\n"
    "panes and machines. Before a storm cloud crosses the sky raining bullets,\n"
    "drop the level's objects one at a time to shelter them. 24 levels.")
string(CONCAT CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_CONTACT "The Citrus Storm developers <developers@citrusstorm.com>"
    CACHE STRING "The package's maintainer, with an address")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://citrusstorm.com/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(CITRUS_SYSTEM_FONT)
  # The game's font is a link to this package's file.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comfortaa")
endif()
# GL ES needs a driver behind libglvnd; Mesa's is what a desktop without another has.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
