# veridane_add_test(<name> LABEL core|gui SOURCES ... LIBRARIES ...)
#
# One GoogleTest executable per call. "core" tests are plain C++ and also run
# under the sanitizers; "gui" tests get a QApplication on the offscreen
# platform from the shared test main. Every test has a timeout, because a
# modal dialog that nobody closes would otherwise hang the run.
include(GoogleTest)

function(veridane_add_test name)
    cmake_parse_arguments(ARG "" "LABEL" "SOURCES;LIBRARIES" ${ARGN})
    if(NOT ARG_LABEL)
        set(ARG_LABEL core)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} veridane_testsupport)
    if(ARG_LABEL STREQUAL "gui")
        target_link_libraries(${name} PRIVATE veridane_testsupport_gui)
    else()
        target_link_libraries(${name} PRIVATE GTest::gtest_main)
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_TIMEOUT 60
        PROPERTIES LABELS ${ARG_LABEL} TIMEOUT 120)
endfunction()
