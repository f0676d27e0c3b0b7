# Fails when an angle or unit constant is defined, or written as a number, outside geodesy/GeodesyConstants.h:
# a constant named like one (kPi, Pi, kTwoPi, kDegToRad, DegreesPerRadian, RadiansPerSecond, PpmPerUnit,
# kTiny, …), a
# line whose code holds a value of pi or of a factor made from it (3.14159…, 57.2957…, 0.0174532…,
# 206264…, 4.84813…, 6.28318…, 1.570796…, 0.785398…, 0.159154…), or std::numbers::pi or M_PI. Each of these
# stood once in many files with different digits of pi, so that a fix reached only one copy; the header
# holds each value once, the variants the stored results depend on (Korvel's pi) under their own names.
# Comments may name the values. The libraries below geodesy (platform, the installer, the tools) cannot
# include it and are not read; neither are tests and benchmarks, whose references are their own. The sample
# tree angle-constants/ holds a file with each kind of local copy (SourceTree.AngleConstantsCaught).
#   cmake -DSOURCE_DIR=<repository> -P CheckAngleConstants.cmake

# A name ending in Pi, a factor between degrees, radians and seconds, a ppm factor, or kTiny (CMake's
# expressions take few groups, so the name is taken first and tested after).
set(angle_name "Pi$|^PI$|^kTiny$|Ppm|(Deg|Rad|Sec)[a-z]*(Per|To)(Deg|Rad|Sec)")
set(constant "^[ \t]*(static[ \t]+|inline[ \t]+)*(constexpr|const)[ \t]+[A-Za-z_:]+[ \t]+([A-Za-z_]+)[ \t]*[=;{(]")
set(macro "^[ \t]*#[ \t]*define[ \t]+([A-Za-z_]+)")
set(value "3\\.14159|57\\.2957|0\\.0174532|206264|4\\.84813|6\\.28318|1\\.570796|0\\.785398|0\\.159154|numbers::pi|M_PI")
# The lines worth a closer look.
set(candidate "Pi|PI|Per|To|Ppm|kTiny|${value}")

include(${CMAKE_CURRENT_LIST_DIR}/SourceTreeFiles.cmake)
source_tree_files(files common geodesy points receiver mapmodel calc quarno korvel)

set(failures 0)
foreach(file ${files})
    if(file STREQUAL "geodesy/GeodesyConstants.h")
        continue()
    endif()
    file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "${candidate}")
    foreach(line ${lines})
        # What follows // is a comment: it may name a value.
        string(REGEX REPLACE "//.*$" "" code "${line}")
        set(found FALSE)
        if(code MATCHES "${value}")
            set(found TRUE)
        elseif(code MATCHES "${constant}")
            if(CMAKE_MATCH_3 MATCHES "${angle_name}")
                set(found TRUE)
            endif()
        elseif(code MATCHES "${macro}")
            if(CMAKE_MATCH_1 MATCHES "${angle_name}")
                set(found TRUE)
            endif()
        endif()
        if(found)
            string(STRIP "${line}" line)
            message("${file}: an angle or unit constant outside geodesy/GeodesyConstants.h: ${line}")
            math(EXPR failures "${failures} + 1")
        endif()
    endforeach()
endforeach()

source_tree_verdict(${failures} "${files}"
                    "angle or unit constant(s) to take from geodesy/GeodesyConstants.h (README, naming rules)"
                    "take their angle and unit constants from geodesy/GeodesyConstants.h")
