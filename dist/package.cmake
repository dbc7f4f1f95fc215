# The Debian package: `cpack -G DEB` in a build folder (see scripts/package).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veriz)
set(CPACK_PACKAGE_VENDOR "Brevik Solutions")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configure, update and launch ZRVPatch for Zarvella")
set(CPACK_PACKAGE_DESCRIPTION
"VEVU Dedovezozora (VERIZ) configures, keeps up to date and launches ZRVPatch,
the community patch of the transport simulation game Zarvella. It finds which
patch build and release a game folder holds, shows every switch of the patch
on category pages where it can be switched and edited, manages the list of
extra graphics files and starts the game.

veriz-cli checks and edits the patch's files from a shell.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.brevik-solutions.example/")
set(CPACK_PACKAGE_CONTACT "Brevik Solutions <veriz@brevik-solutions.example>")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# No window without a platform plugin; Qt only recommends them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
# Windows builds of the patch run through wine.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS wine)

include(CPack)
