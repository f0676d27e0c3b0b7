# Fails when one program's libraries define a symbol twice: two classes of one name, or two functions of one
# signature, in one program are undefined behaviour that the ordinary link does not report (it takes only
# the archive members it needs, and the first definition wins). Every library is taken whole
# (--whole-archive) into one relocatable object, so that each definition meets every other.
#   cmake -DPROGRAM=<name> -DLINKER=<ld> -DLIBRARIES=<a;b;...> -DWORK=<folder> -P CheckWholeLink.cmake

list(REMOVE_DUPLICATES LIBRARIES)
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${LINKER} -r -o ${WORK}/${PROGRAM}-whole.o --whole-archive ${LIBRARIES}
                RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
file(REMOVE ${WORK}/${PROGRAM}-whole.o)
string(REGEX MATCHALL "multiple definition of `[^']*'" twice "${errors}")
if(twice)
    list(REMOVE_DUPLICATES twice)
    list(LENGTH twice count)
    string(REPLACE ";" "\n  " listed "${twice}")
    message(FATAL_ERROR "${PROGRAM}: ${count} symbol(s) defined twice:\n  ${listed}")
endif()
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${PROGRAM}: the whole link failed:\n${errors}")
endif()
list(LENGTH LIBRARIES count)
message("${PROGRAM}: ${count} libraries, no symbol defined twice")
