# The Debian packages: cpack -G DEB in a release build folder makes plonka_<version>_amd64.deb
# (the programs, desktop entry, icons, metainfo and manual pages) and plonka-data_<version>_all.deb
# (the pictures and levels, shared by every architecture), on which plonka depends.
set(CPACK_PACKAGE_NAME plonka)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Plonka! 2k1 developers")
set(CPACK_PACKAGE_CONTACT "The Plonka! 2k1 developers <plonka@plonka2k1.org>")
# CPack puts this summary before every component's description unless it is CPack's own
# default; with the default each component's first line is its own synopsis.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_COMPONENTS_ALL game data)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

set(PLONKA_PACKAGE_ABOUT
    "Plonka! 2k1 is a mouse-driven puzzle game on a twelve by twelve playfield.
Pick up a stone or a block and send it sideways: it falls into every gap on
its way, and groups of three, or else two, touching stones of one kind
vanish. A level is solved when no stone is left, within the moves it allows.
There are 70 levels; progress and speed are kept per player.")

set(CPACK_DEBIAN_GAME_PACKAGE_NAME plonka)
set(CPACK_DEBIAN_GAME_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "plonka-data (= ${PROJECT_VERSION})")
set(CPACK_COMPONENT_GAME_DESCRIPTION
    "puzzle game: clear every stone of a level\n${PLONKA_PACKAGE_ABOUT}")

set(CPACK_DEBIAN_DATA_PACKAGE_NAME plonka-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_COMPONENT_DATA_DESCRIPTION
    "pictures and levels of the puzzle game Plonka! 2k1\n${PLONKA_PACKAGE_ABOUT}
.
This package holds the pictures and the levels of the game.")
include(CPack)
