# The Debian package: cpack -G DEB in a release build folder makes plonka_<version>_amd64.deb.
set(CPACK_PACKAGE_NAME plonka)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Plonka! 2k1 developers")
set(CPACK_PACKAGE_CONTACT "The Plonka! 2k1 developers <plonka@plonka2k1.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game: clear every stone of a level")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Plonka! 2k1 is a mouse-driven puzzle game on a twelve by twelve playfield.
Pick up a stone or a block and send it sideways: it falls into every gap on
its way, and groups of three, or else two, touching stones of one kind
vanish. A level is solved when no stone is left, within the moves it allows.
There are 70 levels; progress and speed are kept per player.")
include(CPack)
