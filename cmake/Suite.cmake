# Helpers shared by every folder of the suite.
#
# suite_library(NAME [FOLDER dir] [DEPS lib...] [QT])
#   A library made of every .cpp in FOLDER (default: the current source dir, not
#   recursive). With no sources yet it is an interface library, so folders can
#   start empty. Includes are written from the repository root:
#   #include "platform/CString.h".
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
# programs that link it).

function(suite_library name)
    cmake_parse_arguments(ARG "QT" "FOLDER" "DEPS" ${ARGN})
    if(NOT ARG_FOLDER)
        set(ARG_FOLDER ${CMAKE_CURRENT_SOURCE_DIR})
    endif()
    file(GLOB srcs CONFIGURE_DEPENDS ${ARG_FOLDER}/*.cpp)
    file(GLOB hdrs CONFIGURE_DEPENDS ${ARG_FOLDER}/*.h)
    if(srcs)
        add_library(${name} STATIC ${srcs} ${hdrs})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} PUBLIC ${ARG_DEPS})
        target_compile_options(${name} PRIVATE ${SUITE_WARNINGS})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

set(SUITE_TEST_OPTIONS ${SUITE_WARNINGS} -fPIC $<$<NOT:$<CONFIG:Debug>>:-Og>)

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
