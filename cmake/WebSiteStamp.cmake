# Finishes a built web site (cmake -P): packs the game's files with gzip (the page loads them packed
# and unpacks them itself, so that they travel small from any server), names the build by a digest
# of its files and writes that name into the page (index.html, with the data's unpacked length and
# the part of it the game's start reads) and the service worker (sw.js) from their templates, with
# the digest of each file the page loads.
#   cmake -DPAGE_DIR=data/web -DSITE_DIR=build/web/site -P cmake/WebSiteStamp.cmake
# SITE_DIR holds plonka.js, plonka.wasm, plonka.data, favicon.png, manifest.webmanifest and
# icons/*.png already; PAGE_DIR the templates index.html and sw.js.
cmake_minimum_required(VERSION 3.25)
foreach(variable PAGE_DIR SITE_DIR)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "WebSiteStamp.cmake needs -D${variable}=...")
    endif()
endforeach()

file(GLOB icons RELATIVE "${SITE_DIR}" "${SITE_DIR}/icons/*.png")
list(SORT icons)
foreach(name plonka.js plonka.wasm plonka.data)
    if(NOT EXISTS "${SITE_DIR}/${name}")
        message(FATAL_ERROR "The site has no ${name}: ${SITE_DIR}")
    endif()
    file(ARCHIVE_CREATE OUTPUT "${SITE_DIR}/${name}.gz" PATHS "${SITE_DIR}/${name}" FORMAT raw
         COMPRESSION GZip COMPRESSION_LEVEL 9)
endforeach()
set(versioned plonka.js.gz plonka.wasm.gz plonka.data.gz)
set(plain favicon.png manifest.webmanifest ${icons})

# The build's name: the first 16 hex digits of a digest over the templates and every file.
set(digests "")
foreach(template index.html sw.js)
    file(SHA256 "${PAGE_DIR}/${template}" digest)
    string(APPEND digests "${template} ${digest}\n")
endforeach()
foreach(name IN LISTS versioned plain)
    if(NOT EXISTS "${SITE_DIR}/${name}")
        message(FATAL_ERROR "The site has no ${name}: ${SITE_DIR}")
    endif()
    file(SHA256 "${SITE_DIR}/${name}" digest)
    string(APPEND digests "${name} ${digest}\n")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 version)

file(READ "${PAGE_DIR}/index.html" page)
string(REPLACE "@PLONKA_SITE_VERSION@" "${version}" page "${page}")
file(SIZE "${SITE_DIR}/plonka.data" data_bytes)
string(REPLACE "@PLONKA_DATA_BYTES@" "${data_bytes}" page "${page}")
# The game's start reads the intro's pictures (logo), which the data hold first
# (game/shell/CMakeLists.txt): up to the end of the last of them as the game's script lists the
# data's files; all of the data when it lists none.
file(READ "${SITE_DIR}/plonka.js" script)
string(REGEX MATCHALL "\"filename\": *\"/plonka/logo/[^\"]*\", *\"start\": *[0-9]+, *\"end\": *[0-9]+"
       intro_files "${script}")
set(start_bytes 0)
foreach(entry IN LISTS intro_files)
    string(REGEX REPLACE ".*\"end\": *([0-9]+)$" "\\1" end "${entry}")
    if(end GREATER start_bytes)
        set(start_bytes ${end})
    endif()
endforeach()
if(start_bytes EQUAL 0)
    set(start_bytes ${data_bytes})
endif()
string(REPLACE "@PLONKA_START_DATA_BYTES@" "${start_bytes}" page "${page}")
file(WRITE "${SITE_DIR}/index.html" "${page}")

# The files as the page asks for them: the game's by the build's name.
file(SHA256 "${SITE_DIR}/index.html" digest)
set(entries "    'index.html': '${digest}',\n")
foreach(name IN LISTS versioned)
    file(SHA256 "${SITE_DIR}/${name}" digest)
    string(APPEND entries "    '${name}?v=${version}': '${digest}',\n")
endforeach()
foreach(name IN LISTS plain)
    file(SHA256 "${SITE_DIR}/${name}" digest)
    string(APPEND entries "    '${name}': '${digest}',\n")
endforeach()
file(READ "${PAGE_DIR}/sw.js" worker)
string(REPLACE "@PLONKA_SITE_VERSION@" "${version}" worker "${worker}")
string(REPLACE "@PLONKA_SITE_FILES@" "{\n${entries}}" worker "${worker}")
file(WRITE "${SITE_DIR}/sw.js" "${worker}")
message(STATUS "Site build ${version}")
