# Adds every listed subfolder of the current folder that has a CMakeLists.txt.
function(plonka_add_subdirs)
    foreach(dir ${ARGN})
        if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
            add_subdirectory(${dir})
        endif()
    endforeach()
endfunction()
