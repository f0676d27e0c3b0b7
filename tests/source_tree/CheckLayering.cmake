# Fails when a source file includes from a folder its own folder may not use (the folder table of the
# design notes): no lower folder includes from a higher one, no core library from any ui/ folder or Qt,
# the shared calculators below both programs, within Quarno the shell below the view, within Korvel its
# subsystems bottom to top (job, screen, coordsys, link, record, stakeout, survey, output, frame, app),
# neither Korvel nor the installer from Quarno.
#   cmake -DSOURCE_DIR=<repository> -P CheckLayering.cmake

# The library a repository path belongs to; empty for what the check does not cover (tests, benchmarks).
function(unit_of path out)
    set(unit "")
    if(path MATCHES "^platform/testing/ui/")
        set(unit platform_testing_ui)
    elseif(path MATCHES "^platform/testing/")
        set(unit platform_testing)
    elseif(path MATCHES "^platform/ui/")
        set(unit platform_ui)
    elseif(path MATCHES "^platform/")
        set(unit platform)
    elseif(path MATCHES "^(common|geodesy|points|receiver|mapmodel|calc)/ui/")
        set(unit ${CMAKE_MATCH_1}_ui)
    elseif(path MATCHES "^(common|geodesy|points|receiver|mapmodel|calc)/")
        set(unit ${CMAKE_MATCH_1})
    elseif(path MATCHES "^quarno/(shell|view|exchange|res)/")
        set(unit quarno_${CMAKE_MATCH_1})
    elseif(path MATCHES "^quarno/[^/]+$")
        set(unit quarno_app)
    elseif(path MATCHES "^korvel/(res|geometry|library|job|screen|coordsys|link|record|stakeout|survey|output|frame|app)/")
        set(unit korvel_${CMAKE_MATCH_1})
    elseif(path MATCHES "^korvel/[^/]+$")
        set(unit korvel_main)
    elseif(path MATCHES "^installer/")
        set(unit installer)
    elseif(path MATCHES "^tools/")
        set(unit tools)
    endif()
    set(${out} "${unit}" PARENT_SCOPE)
endfunction()

# What each library may include besides itself.
set(core_libs platform common geodesy points receiver mapmodel calc)
set(ui_libs platform_ui common_ui geodesy_ui points_ui receiver_ui mapmodel_ui calc_ui)
set(allow_platform "")
set(allow_platform_ui platform)
set(allow_platform_testing platform)
set(allow_platform_testing_ui platform platform_ui platform_testing)
set(allow_common platform)
set(allow_common_ui platform platform_ui common)
set(allow_geodesy platform common)
set(allow_geodesy_ui ${allow_geodesy} platform_ui common_ui geodesy)
set(allow_points platform common geodesy)
set(allow_points_ui ${allow_points} platform_ui common_ui geodesy_ui points)
set(allow_receiver platform common geodesy points)
set(allow_receiver_ui ${allow_receiver} platform_ui common_ui geodesy_ui points_ui receiver)
set(allow_mapmodel platform common geodesy)
set(allow_mapmodel_ui ${allow_mapmodel} platform_ui common_ui geodesy_ui mapmodel)
set(allow_calc platform common geodesy points mapmodel)
set(allow_calc_ui ${allow_calc} platform_ui common_ui geodesy_ui points_ui calc)
set(quarno_base ${core_libs} ${ui_libs})
set(allow_quarno_res platform platform_ui)
set(allow_quarno_shell ${quarno_base} quarno_res quarno_exchange)
set(allow_quarno_view ${quarno_base} quarno_res quarno_shell quarno_exchange)
set(allow_quarno_exchange ${quarno_base} quarno_res)
set(allow_quarno_app ${quarno_base} quarno_res quarno_shell quarno_view quarno_exchange)
# Korvel bottom to top: its job files (no windows) below its screens, the screens below the frame, the
# frame below the application object. The screens that still reach the frame through g_pMainFrame are
# allowed its header (korvel_reaches_frame) until they reach it through a host interface.
set(allow_korvel_res platform platform_ui)
set(allow_korvel_geometry platform points)
set(allow_korvel_library platform points)
set(allow_korvel_job platform common geodesy points korvel_geometry)
set(korvel_base ${quarno_base} korvel_res korvel_geometry korvel_library)
set(korvel_reaches_frame korvel_frame)
set(allow_korvel_screen ${korvel_base} korvel_job ${korvel_reaches_frame})
set(allow_korvel_coordsys ${korvel_base} korvel_job korvel_screen ${korvel_reaches_frame})
set(allow_korvel_link ${korvel_base} korvel_job korvel_screen ${korvel_reaches_frame})
set(allow_korvel_record ${korvel_base} korvel_job korvel_screen)
set(allow_korvel_stakeout ${korvel_base} korvel_job korvel_screen korvel_coordsys korvel_record ${korvel_reaches_frame})
set(allow_korvel_survey ${korvel_base} korvel_job korvel_screen korvel_record korvel_stakeout ${korvel_reaches_frame})
set(allow_korvel_output ${korvel_base} korvel_job korvel_screen korvel_record)
set(allow_korvel_frame ${korvel_base} korvel_job korvel_screen korvel_coordsys korvel_link korvel_record
    korvel_stakeout korvel_survey korvel_output)
set(allow_korvel_app ${korvel_base} korvel_job korvel_screen korvel_coordsys korvel_link korvel_record
    korvel_stakeout korvel_survey korvel_output korvel_frame)
set(allow_korvel_main ${korvel_base} korvel_app)
set(allow_installer platform platform_ui common common_ui)
set(allow_tools platform)

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/platform/*.h ${SOURCE_DIR}/platform/*.cpp
     ${SOURCE_DIR}/common/*.h ${SOURCE_DIR}/common/*.cpp
     ${SOURCE_DIR}/geodesy/*.h ${SOURCE_DIR}/geodesy/*.cpp
     ${SOURCE_DIR}/points/*.h ${SOURCE_DIR}/points/*.cpp
     ${SOURCE_DIR}/receiver/*.h ${SOURCE_DIR}/receiver/*.cpp
     ${SOURCE_DIR}/mapmodel/*.h ${SOURCE_DIR}/mapmodel/*.cpp
     ${SOURCE_DIR}/calc/*.h ${SOURCE_DIR}/calc/*.cpp
     ${SOURCE_DIR}/quarno/*.h ${SOURCE_DIR}/quarno/*.cpp
     ${SOURCE_DIR}/korvel/*.h ${SOURCE_DIR}/korvel/*.cpp
     ${SOURCE_DIR}/installer/*.h ${SOURCE_DIR}/installer/*.cpp
     ${SOURCE_DIR}/tools/*.h ${SOURCE_DIR}/tools/*.cpp)

set(failures 0)
foreach(file ${files})
    unit_of(${file} unit)
    if(NOT unit)
        continue()
    endif()
    list(FIND core_libs ${unit} core_index)
    if(unit MATCHES "^(platform_testing|korvel_job|korvel_geometry|korvel_library)$")
        set(core_index 0)
    endif()
    file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line ${lines})
        if(line MATCHES "include[ \t]*<(Q[A-Za-z]*)")
            if(core_index GREATER -1)
                message("${file}: includes Qt (${CMAKE_MATCH_1}) in a library without windows")
                math(EXPR failures "${failures} + 1")
            endif()
            continue()
        endif()
        if(NOT line MATCHES "include[ \t]*\"([^\"]+)\"")
            continue()
        endif()
        set(target ${CMAKE_MATCH_1})
        if(NOT target MATCHES "/")
            continue() # beside the file itself
        endif()
        unit_of(${target} target_unit)
        if(NOT target_unit OR target_unit STREQUAL unit)
            continue()
        endif()
        list(FIND allow_${unit} ${target_unit} allowed)
        if(allowed EQUAL -1)
            message("${file}: ${unit} may not include ${target} (${target_unit})")
            math(EXPR failures "${failures} + 1")
        endif()
    endforeach()
endforeach()

list(LENGTH files count)
if(failures GREATER 0)
    message(FATAL_ERROR "${failures} include(s) against the layering")
endif()
message("${count} files follow the layering")
