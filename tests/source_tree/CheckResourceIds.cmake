# Fails when a resource, control, command, string or timer id (IDD, ID…_…), or a table of control ids given
# as bare numbers (k…Ids = {1386, …}), is defined outside the resource headers: in a class header, a source
# file or a header of its own. A table that names its ids ({IDC_NAME, …}) may sit next to its dialog.
# Each program keeps its ids in its resource header (quarno/res/QuarnoResource.h, korvel/res/KorvelResource.h,
# installer/res/HalbrinResource.h), each shared ui library in its own (geodesy/ui/GeodesyResource.h,
# calc/ui/CalcResource.h, …, receiver/ui/ReceiverSetupIds.h); the ids of one dialog form a struct there that
# the class takes as a base.
# The platform's own ids stay in its headers; tests may name the ids of the dialogs they build. The sample
# tree resource-ids/ holds a header with each kind of misplaced id (SourceTree.ResourceIdsCaught).
#   cmake -DSOURCE_DIR=<repository> -P CheckResourceIds.cmake

set(id "(IDD|ID[A-Z]*_[A-Za-z0-9_]+)")
# A constant (static or not), an enumerator at the start of its line, a macro, or a table of numbers.
set(constant "^[ \t]*((static|inline)[ \t]+)*(constexpr|const)[^=;(]*[ \t]")
set(table "[A-Za-z0-9_]*Ids[ \t]*\\[[^]]*\\][ \t]*=[ \t]*{[ \t]*[0-9]")
set(definition "${constant}${id}[ \t]*=|${constant}${table}|^[ \t]*${id}[ \t]*=[^=]|^[ \t]*#[ \t]*define[ \t]+${id}[ \t]")

include(${CMAKE_CURRENT_LIST_DIR}/SourceTreeFiles.cmake)
source_tree_files(files common geodesy points receiver mapmodel calc quarno korvel installer tools)

set(failures 0)
foreach(file ${files})
    if(file MATCHES "(Resource|Ids)\\.h$")
        continue()
    endif()
    file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "${definition}")
    foreach(line ${lines})
        string(STRIP "${line}" line)
        message("${file}: an id outside the resource header: ${line}")
        math(EXPR failures "${failures} + 1")
    endforeach()
endforeach()

list(LENGTH files count)
if(failures GREATER 0)
    message(FATAL_ERROR "${failures} id(s) to move into the module's resource header "
                        "(README, naming rules)")
endif()
message("${count} files keep their ids in the resource headers")
