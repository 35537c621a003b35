# Install rules in Debian's games layout: programs, data, desktop entry, icons, AppStream
# metainfo, manual pages and the copyright file. Two components: "game" (the programs and what
# the desktop needs) and "data" (the pictures and levels, the same on every architecture).
set(PLONKA_APP_ID org.plonka2k1.Plonka)
set(PLONKA_DESKTOP_DIR "${PROJECT_SOURCE_DIR}/data/desktop")

# plonka-solve prints the codes players share levels by and proves levels of their own;
# plonka-generate prints the generated levels as level sources, to keep or share.
install(TARGETS plonka vidsetup plonka-solve plonka-generate RUNTIME
        DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT game)
# The compiler's identification notes (.comment, also brought in by its start-up objects) say
# nothing to a player; they go, as Debian's packaging removes them.
foreach(program plonka vidsetup plonka-solve plonka-generate)
    install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\"
                  COMMAND_ERROR_IS_FATAL ANY)"
            COMPONENT game)
endforeach()

# The data the build drew and compiled; the files a player's run writes stay out.
install(DIRECTORY "${PLONKA_RUN_DIR}/gfx" "${PLONKA_RUN_DIR}/logo" "${PLONKA_RUN_DIR}/levels"
        DESTINATION "${PLONKA_INSTALL_DATADIR}"
        COMPONENT data
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
        PATTERN "vid.cfg" EXCLUDE
        PATTERN "00.lvl" EXCLUDE
        PATTERN "*.tmp" EXCLUDE)

# The entry starts plonka through PATH (which holds the games folder on Debian), so an installed
# tree can move.
install(FILES "${PLONKA_DESKTOP_DIR}/${PLONKA_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications" COMPONENT game)
install(FILES "${PLONKA_DESKTOP_DIR}/${PLONKA_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo" COMPONENT game)
install(DIRECTORY "${PLONKA_ICON_DIR}/hicolor" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons"
        COMPONENT game)

# Manual pages and the change log, compressed as Debian expects (no time stamp, so the build
# is reproducible).
set(PLONKA_COMPRESSED)
foreach(source data/man/plonka.6 data/man/vidsetup.6 data/man/plonka-solve.6
               data/man/plonka-generate.6 data/changelog)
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
              "${CMAKE_BINARY_DIR}/compressed/plonka-solve.6.gz"
              "${CMAKE_BINARY_DIR}/compressed/plonka-generate.6.gz"
        DESTINATION "${CMAKE_INSTALL_MANDIR}/man6" COMPONENT game)
# Each package carries its own copyright file and change log.
foreach(component_doc "game;plonka" "data;plonka-data")
    list(GET component_doc 0 component)
    list(GET component_doc 1 package)
    install(FILES "${CMAKE_BINARY_DIR}/compressed/changelog.gz" "${PROJECT_SOURCE_DIR}/data/copyright"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/${package}" COMPONENT ${component})
endforeach()
