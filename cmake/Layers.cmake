# vantrel_layer(<target> <folder> [SHARED] [WINDOWS] [USES <target>...] [PRIVATE <target>...])
#
# Makes one folder a library. Headers are included by their bare name and a layer sees only the folders of the
# layers it USES, so an include against the grain does not compile. WINDOWS marks a layer that knows Qt.
# A folder of headers alone gives an interface library.
function(vantrel_layer Target Folder)
    cmake_parse_arguments(PARSE_ARGV 2 Layer "SHARED;WINDOWS" "" "USES;PRIVATE")
    if(Layer_WINDOWS AND NOT VANTREL_WINDOWS)
        return()
    endif()

    file(GLOB Sources CONFIGURE_DEPENDS ${Folder}/*.cpp)
    if(NOT Sources)
        add_library(${Target} INTERFACE)
        target_include_directories(${Target} INTERFACE ${Folder})
        target_link_libraries(${Target} INTERFACE ${Layer_USES})
        return()
    endif()

    if(Layer_SHARED)
        add_library(${Target} SHARED ${Sources})
    else()
        add_library(${Target} STATIC ${Sources})
    endif()
    target_include_directories(${Target} PUBLIC ${Folder})
    target_link_libraries(${Target} PUBLIC ${Layer_USES} PRIVATE ${Layer_PRIVATE})

    if(Layer_WINDOWS)
        file(GLOB Headers CONFIGURE_DEPENDS ${Folder}/*.h)
        file(GLOB Definitions CONFIGURE_DEPENDS ${Folder}/*.ui)
        qt_wrap_ui(Generated ${Definitions})
        target_sources(${Target} PRIVATE ${Headers} ${Generated})
        target_include_directories(${Target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
        set_target_properties(${Target} PROPERTIES AUTOMOC ON)
    endif()
endfunction()

# vantrel_tests(<folder> [WINDOWS] USES <target>...)
#
# Makes one test program of a folder under Tests/: BondFutures/Monitor gives bin/BondFuturesMonitorTests.
function(vantrel_tests Folder)
    cmake_parse_arguments(PARSE_ARGV 1 Tests "WINDOWS" "" "USES")
    if(Tests_WINDOWS AND NOT VANTREL_WINDOWS)
        return()
    endif()

    file(GLOB Sources CONFIGURE_DEPENDS ${Folder}/*.cpp)
    string(REPLACE "/" "" Target ${Folder}Tests)
    add_executable(${Target} ${Sources})
    set_target_properties(${Target} PROPERTIES ENABLE_EXPORTS ON)
    target_link_libraries(${Target} PRIVATE ${Tests_USES})
    if(Tests_WINDOWS)
        target_link_libraries(${Target} PRIVATE TestWindows)
    else()
        target_link_libraries(${Target} PRIVATE GTest::gmock GTest::gtest_main)
    endif()
    gtest_discover_tests(${Target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()
