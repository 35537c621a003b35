# The browser build (Emscripten): the game as plonka.js, plonka.wasm and plonka.data in a static
# site and, with BUILD_TESTING, beside it from the same objects the unit tests of the puzzle, the
# kit and the platform as programs for node. No SDL2, X11, art generator, level compiler,
# benchmarks or fuzz targets: the data come from a native build.

# Emscripten's libc++ is built without exceptions; the game throws none. The pixel loops are
# vectorised with WebAssembly's 128-bit SIMD, which every browser of the last years runs. With
# bulk memory (which those browsers run too) each memcpy and memset is one instruction: libc's own
# hands every copy of 512 bytes or more to the page's script, a call out of the module per row
# of pixels.
add_compile_options(-fno-exceptions -msimd128 -mbulk-memory)

include_directories(${PROJECT_SOURCE_DIR})

add_subdirectory(platform)
add_subdirectory(kit)
add_subdirectory(sound)
add_subdirectory(game)
# The level sources' parser, which the game reads --level files with (not the compiler itself).
add_subdirectory(tools/levels "${CMAKE_BINARY_DIR}/tools/levels" EXCLUDE_FROM_ALL)

# The site: the game, the page, its favicon and the manifest's icons (the game's icon as the
# native build drew it), the manifest, and the service worker; the page and the worker carry the
# build's name, a digest of all of these (cmake/WebSiteStamp.cmake).
set(PLONKA_SITE_DIR "${CMAKE_BINARY_DIR}/site")
set(PLONKA_NATIVE_RUN_DIR "${PLONKA_NATIVE_BUILD_DIR}/run")
foreach(folder gfx logo levels)
    if(NOT IS_DIRECTORY "${PLONKA_NATIVE_RUN_DIR}/${folder}")
        message(FATAL_ERROR "No ${folder} in ${PLONKA_NATIVE_RUN_DIR}: build the native data first "
                            "(scripts/web.sh and scripts/web_test.sh do), or set "
                            "PLONKA_NATIVE_BUILD_DIR")
    endif()
endforeach()
set(PLONKA_PAGE_DIR "${PROJECT_SOURCE_DIR}/data/web")
# The icons are packed anew for the site (cmake/WebPngPack.py), by the Python that Emscripten runs
# on.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
set(PLONKA_SITE_STAMP "${PROJECT_SOURCE_DIR}/cmake/WebSiteStamp.cmake")
set(icon_copies)
set(icon_outputs)
foreach(size 48 64 128 256)
    set(icon "${PLONKA_NATIVE_BUILD_DIR}/icons/hicolor/${size}x${size}/apps/plonka.png")
    list(APPEND icon_copies COMMAND ${CMAKE_COMMAND} -E copy "${icon}"
                                    "${PLONKA_SITE_DIR}/icons/plonka-${size}.png")
    list(APPEND icon_outputs "${PLONKA_SITE_DIR}/icons/plonka-${size}.png")
    list(APPEND icon_inputs "${icon}")
endforeach()
add_custom_command(
    OUTPUT "${PLONKA_SITE_DIR}/index.html" "${PLONKA_SITE_DIR}/sw.js"
           "${PLONKA_SITE_DIR}/manifest.webmanifest" "${PLONKA_SITE_DIR}/favicon.png"
           ${icon_outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory "${PLONKA_SITE_DIR}/icons"
    COMMAND ${CMAKE_COMMAND} -E copy "${PLONKA_NATIVE_BUILD_DIR}/icons/hicolor/48x48/apps/plonka.png"
            "${PLONKA_SITE_DIR}/favicon.png"
    ${icon_copies}
    COMMAND Python3::Interpreter "${PROJECT_SOURCE_DIR}/cmake/WebPngPack.py"
            "${PLONKA_SITE_DIR}/favicon.png" ${icon_outputs}
    COMMAND ${CMAKE_COMMAND} -E copy "${PLONKA_PAGE_DIR}/manifest.webmanifest"
            "${PLONKA_SITE_DIR}/manifest.webmanifest"
    COMMAND ${CMAKE_COMMAND} -DPAGE_DIR=${PLONKA_PAGE_DIR} -DSITE_DIR=${PLONKA_SITE_DIR}
            -P "${PLONKA_SITE_STAMP}"
    DEPENDS plonka "${PLONKA_PAGE_DIR}/index.html" "${PLONKA_PAGE_DIR}/sw.js"
            "${PLONKA_PAGE_DIR}/manifest.webmanifest" "${PLONKA_SITE_STAMP}" ${icon_inputs}
            "${PROJECT_SOURCE_DIR}/cmake/WebPngPack.py"
    COMMENT "Writing the page, the manifest and the service worker of the site"
    VERBATIM)
add_custom_target(web_site ALL DEPENDS "${PLONKA_SITE_DIR}/index.html" "${PLONKA_SITE_DIR}/sw.js")

if(BUILD_TESTING)
    # The tests read and write real files through node; memory grows with the move searches.
    # The module is compiled at once from its file: this Emscripten would fetch it, which node's
    # fetch refuses for a file path.
    add_link_options(-sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
                     -sWASM_ASYNC_COMPILATION=0)
    # GoogleTest from Debian's sources, compiled for WebAssembly (it names its targets GTest::).
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
    # emcmake names node with a flag that today's node refuses; the tests need none.
    find_program(PLONKA_NODE NAMES node nodejs REQUIRED)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${PLONKA_NODE}")
    # The tests are listed when ctest runs, not while building, so a build never runs node.
    set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
    enable_testing()
    include(GoogleTest)
    add_subdirectory(tests)
endif()
