# Install rules in Debian's games layout: programs, data, desktop entry, icons, AppStream
# metainfo, manual pages and the copyright file.
set(PLONKA_APP_ID org.plonka2k1.Plonka)
set(PLONKA_DESKTOP_DIR "${PROJECT_SOURCE_DIR}/data/desktop")
set(PLONKA_DOC_DIR "${CMAKE_INSTALL_DATADIR}/doc/plonka")

install(TARGETS plonka vidsetup RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")

# The data the build drew and compiled; the files a player's run writes stay out.
install(DIRECTORY "${PLONKA_RUN_DIR}/gfx" "${PLONKA_RUN_DIR}/logo" "${PLONKA_RUN_DIR}/levels"
        DESTINATION "${PLONKA_INSTALL_DATADIR}"
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
        PATTERN "vid.cfg" EXCLUDE
        PATTERN "00.lvl" EXCLUDE
        PATTERN "*.tmp" EXCLUDE)

# The entry starts plonka through PATH (which holds the games folder on Debian), so an installed
# tree can move.
install(FILES "${PLONKA_DESKTOP_DIR}/${PLONKA_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${PLONKA_DESKTOP_DIR}/${PLONKA_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(DIRECTORY "${PLONKA_ICON_DIR}/hicolor" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons")

# Manual pages and the change log, compressed as Debian expects (no time stamp, so the build
# is reproducible).
set(PLONKA_COMPRESSED)
foreach(source data/man/plonka.6 data/man/vidsetup.6 data/changelog)
    get_filename_component(name "${source}" NAME)
    set(output "${CMAKE_BINARY_DIR}/compressed/${name}.gz")
    add_custom_command(
        OUTPUT "${output}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/compressed"
        COMMAND gzip -9 -n -c "${PROJECT_SOURCE_DIR}/${source}" > "${output}"
        DEPENDS "${PROJECT_SOURCE_DIR}/${source}"
        COMMENT "Compressing ${name}")
    list(APPEND PLONKA_COMPRESSED "${output}")
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${PLONKA_COMPRESSED})
install(FILES "${CMAKE_BINARY_DIR}/compressed/plonka.6.gz"
              "${CMAKE_BINARY_DIR}/compressed/vidsetup.6.gz"
        DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${CMAKE_BINARY_DIR}/compressed/changelog.gz" "${PROJECT_SOURCE_DIR}/data/copyright"
        DESTINATION "${PLONKA_DOC_DIR}")
