# What the source-tree checks share: the files they read and how they end.

# The C++ headers and sources below the given folders of SOURCE_DIR, as paths relative to it.
function(source_tree_files out)
    set(globs "")
    foreach(folder ${ARGN})
        list(APPEND globs ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
    endforeach()
    file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${globs})
    set(${out} "${files}" PARENT_SCOPE)
endfunction()

# Fails with "<failures> <what is wrong>" when a check found any, else says how many files it read.
function(source_tree_verdict failures files wrong right)
    list(LENGTH files count)
    if(failures GREATER 0)
        message(FATAL_ERROR "${failures} ${wrong}")
    endif()
    message("${count} files ${right}")
endfunction()
