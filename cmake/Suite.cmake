# Helpers shared by every folder of the suite.
#
# suite_library(NAME [FOLDER dir] [DEPS lib...] [QT] [UNITY [ALONE file...]])
#   A library made of every .cpp in FOLDER (default: the current source dir, not
#   recursive). With no sources yet it is an interface library, so folders can
#   start empty. Includes are written from the repository root:
#   #include "platform/CString.h". UNITY compiles its files in batches, as the
#   test programs' (below): only for a folder whose files' local names are all
#   distinct (a file whose helpers would take a name another file of the folder
#   gives its own keeps them in a namespace named after the file, inside its
#   anonymous one), but for the files named after ALONE (by their name in
#   FOLDER), which are compiled each on its own (a file whose system headers
#   cannot meet another's).
#
# suite_test(NAME DEPS lib... [LABELS label...])
#   One GoogleTest program of every .cpp in the current dir; each test case is
#   registered with CTest. Qt runs on the offscreen platform. A folder with no
#   .cpp yet adds nothing. LABELS go on every test case of the program: `asan`
#   runs it again in the AddressSanitizer and UndefinedBehaviorSanitizer build,
#   `tsan` in the ThreadSanitizer build (see SUITE_SANITIZE); the target
#   suite_<label> builds every program with that label.
#
# Test code is built at -Og in every configuration but Debug (the libraries it tests keep the build's own
# level): most of a test file's time went into optimising GoogleTest's expansion at -O3. Every test program
# also reuses one precompiled header of GoogleTest, GoogleMock and the standard headers the tests use most,
# made once by suite_test_pch; a precompiled header is only valid for the flags it was made with, so the
# test programs and suite_test_pch share SUITE_TEST_OPTIONS (-fPIC among them, which Qt adds to the
# programs that link it). (A second one with Qt's headers for the window tests was tried and left: their
# files took as long or longer with it.)
#
# A test program's files are compiled together, SUITE_UNITY_BATCH of them at a time in the order of their
# names (a unity build): loading the precompiled header and parsing Qt's and the suite's headers was most of a
# test file's compile, and a batch pays that once (eight window-test files compiled as one took 0.27 to 0.40
# of their time one by one). So a test folder's files share translation units: a file's local helpers and
# constants must not take a name that another file of the folder gives its own (the compiler reports a
# redefinition); a file whose helpers would clash keeps them in a namespace named after the file, inside its
# anonymous one.
#
# The libraries' files likewise share a precompiled header of the standard headers most of them include
# (parsing those was most of a library file's compile time). The libraries that use Qt are built with
# Qt's -fPIC and the others without, and a precompiled header serves only one of the two, so there are two
# of them, suite_lib_pch (no Qt) and suite_lib_pch_qt; each library reuses the one its flags match. Only
# standard headers go in them: a change to one of the suite's own headers rebuilds what includes it, not
# every library.

# Sixteen: a clean build's processor time, which bounds the test run on a two-core machine, is less than with
# eight (bench/README.md, "The build and the test run"), and no compile takes more than about 0.85 GB. An edit
# to one file recompiles its fifteen companions; a developer's build folder may keep -DSUITE_UNITY_BATCH=8.
set(SUITE_UNITY_BATCH 16 CACHE STRING "How many files of a test program or UNITY library are compiled as one (1: each alone)")
# In a batch every source file is an included one, which GCC takes for a header: it would then report each
# class of a file that holds a member of a type from the file's anonymous namespace.
set(SUITE_UNITY_OPTIONS -Wno-subobject-linkage)

set(SUITE_LIB_PCH_HEADERS
    <algorithm> <array> <atomic> <cmath> <codecvt> <cstdint> <cstdio> <cstdlib> <cstring> <cwchar>
    <filesystem> <functional> <iomanip> <locale> <map> <memory> <mutex> <optional> <span> <sstream>
    <string> <string_view> <unordered_map> <vector>)

function(suite_library_pch name)
    add_library(${name} OBJECT ${PROJECT_SOURCE_DIR}/cmake/LibPch.cpp)
    target_link_libraries(${name} PRIVATE ${ARGN})
    target_compile_options(${name} PRIVATE ${SUITE_WARNINGS})
    target_precompile_headers(${name} PRIVATE ${SUITE_LIB_PCH_HEADERS})
endfunction()
suite_library_pch(suite_lib_pch)
suite_library_pch(suite_lib_pch_qt Qt6::Widgets)

# out: TRUE when one of the dependencies is Qt or a library of the suite that uses Qt.
function(suite_uses_qt out)
    set(uses_qt FALSE)
    foreach(dep ${ARGN})
        if(dep MATCHES "^Qt6::")
            set(uses_qt TRUE)
        elseif(TARGET ${dep})
            get_target_property(dep_qt ${dep} SUITE_USES_QT)
            if(dep_qt)
                set(uses_qt TRUE)
            endif()
        endif()
    endforeach()
    set(${out} ${uses_qt} PARENT_SCOPE)
endfunction()

function(suite_library name)
    cmake_parse_arguments(ARG "QT;UNITY" "FOLDER" "DEPS;ALONE" ${ARGN})
    if(NOT ARG_FOLDER)
        set(ARG_FOLDER ${CMAKE_CURRENT_SOURCE_DIR})
    endif()
    suite_uses_qt(uses_qt ${ARG_DEPS})
    file(GLOB srcs CONFIGURE_DEPENDS ${ARG_FOLDER}/*.cpp)
    file(GLOB hdrs CONFIGURE_DEPENDS ${ARG_FOLDER}/*.h)
    if(srcs)
        add_library(${name} STATIC ${srcs} ${hdrs})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} PUBLIC ${ARG_DEPS})
        target_compile_options(${name} PRIVATE ${SUITE_WARNINGS})
        if(uses_qt)
            target_precompile_headers(${name} REUSE_FROM suite_lib_pch_qt)
        else()
            target_precompile_headers(${name} REUSE_FROM suite_lib_pch)
        endif()
        if(ARG_UNITY)
            set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${SUITE_UNITY_BATCH})
            target_compile_options(${name} PRIVATE ${SUITE_UNITY_OPTIONS})
            foreach(alone ${ARG_ALONE})
                if(NOT EXISTS ${ARG_FOLDER}/${alone})
                    message(FATAL_ERROR "suite_library(${name}): no ${alone} in ${ARG_FOLDER}")
                endif()
                set_source_files_properties(${ARG_FOLDER}/${alone} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
            endforeach()
        endif()
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
    set_target_properties(${name} PROPERTIES SUITE_USES_QT ${uses_qt})
endfunction()

# In a batch GCC also reports an unbraced `if` around a GoogleTest assertion, whose expansion ends in an
# `else` of its own, which it does not in a file compiled alone.
set(SUITE_TEST_OPTIONS ${SUITE_WARNINGS} ${SUITE_UNITY_OPTIONS} -Wno-dangling-else -fPIC $<$<NOT:$<CONFIG:Debug>>:-Og>)

function(suite_test_pch)
    add_library(suite_test_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/TestPch.cpp)
    target_link_libraries(suite_test_pch PRIVATE GTest::gtest GTest::gmock)
    target_compile_options(suite_test_pch PRIVATE ${SUITE_TEST_OPTIONS})
    target_precompile_headers(suite_test_pch PRIVATE
        <gtest/gtest.h> <gmock/gmock.h>
        <algorithm> <chrono> <cmath> <cstdio> <cstdlib> <filesystem> <fstream> <functional> <memory>
        <sstream> <string> <thread> <vector>)
endfunction()

function(suite_test name)
    cmake_parse_arguments(ARG "" "" "DEPS;LABELS" ${ARGN})
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT srcs)
        return()
    endif()
    add_executable(${name} ${srcs})
    foreach(label ${ARG_LABELS})
        if(NOT TARGET suite_${label})
            add_custom_target(suite_${label})
        endif()
        add_dependencies(suite_${label} ${name})
    endforeach()
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_options(${name} PRIVATE ${SUITE_TEST_OPTIONS})
    target_precompile_headers(${name} REUSE_FROM suite_test_pch)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${SUITE_UNITY_BATCH})
    target_compile_definitions(${name} PRIVATE
        SUITE_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
        SUITE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        SUITE_BINARY_DIR="${PROJECT_BINARY_DIR}")
    # The environment goes in through a launcher: a list in the ENVIRONMENT property would be split
    # into separate properties by the discovery script.
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
        "env;QT_QPA_PLATFORM=offscreen;SUITE_TEST_OUTPUT=${PROJECT_BINARY_DIR}/test-output")
    # The labels go on the folder (each test program has its own): discovered tests take a list-valued
    # property only as its first item.
    if(ARG_LABELS)
        set_property(DIRECTORY APPEND PROPERTY LABELS ${ARG_LABELS})
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES TIMEOUT 300)
endfunction()
