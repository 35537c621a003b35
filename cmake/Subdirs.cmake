# Adds every listed subfolder of the current folder; a listed folder without a CMakeLists.txt
# stops the configure, so a misspelt name cannot drop a part of the build unnoticed.
function(plonka_add_subdirs)
    foreach(dir ${ARGN})
        if(NOT EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
            message(FATAL_ERROR "Listed folder ${CMAKE_CURRENT_SOURCE_DIR}/${dir} has no CMakeLists.txt")
        endif()
        add_subdirectory(${dir})
    endforeach()
endfunction()
