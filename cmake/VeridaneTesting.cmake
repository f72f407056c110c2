# veridane_add_test(<name> [WITHOUT_QAPPLICATION] SOURCES ... LIBRARIES ...)
#
# One GoogleTest executable per call. Its label follows what it links: "gui"
# when Qt is among its libraries, directly or through ours, else "core". A
# program that links Qt gets the shared test main, which runs its tests in a
# QApplication on the offscreen platform; WITHOUT_QAPPLICATION keeps the plain
# GoogleTest main for programs that check what happens when no application
# exists. Every test has a timeout, because a modal dialog that nobody closes
# would otherwise hang the run.
include(GoogleTest)

# Sets <out> to TRUE when any of the libraries, or anything they link in turn,
# is a Qt target.
function(veridane_links_qt out)
    set(pending ${ARGN})
    set(seen "")
    while(TRUE)
        list(LENGTH pending count)
        if(count EQUAL 0)
            break()
        endif()
        list(POP_FRONT pending item)
        # Private dependencies of static libraries appear as $<LINK_ONLY:x>.
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
        if(item MATCHES "^Qt[0-9]*::")
            set(${out} TRUE PARENT_SCOPE)
            return()
        endif()
        if(NOT TARGET "${item}" OR item IN_LIST seen)
            continue()
        endif()
        list(APPEND seen "${item}")
        get_target_property(type "${item}" TYPE)
        get_target_property(imported "${item}" IMPORTED)
        if(NOT type STREQUAL "INTERFACE_LIBRARY" AND NOT imported)
            get_target_property(direct "${item}" LINK_LIBRARIES)
            if(direct)
                list(APPEND pending ${direct})
            endif()
        endif()
        get_target_property(interface "${item}" INTERFACE_LINK_LIBRARIES)
        if(interface)
            list(APPEND pending ${interface})
        endif()
    endwhile()
    set(${out} FALSE PARENT_SCOPE)
endfunction()

function(veridane_add_test name)
    cmake_parse_arguments(ARG "WITHOUT_QAPPLICATION" "" "SOURCES;LIBRARIES" ${ARGN})
    if(ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "veridane_add_test(${name}): unknown arguments ${ARG_UNPARSED_ARGUMENTS}; "
            "the label is not given but follows from LIBRARIES")
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} veridane_testsupport)
    if(VERIDANE_SANITIZE)
        target_link_libraries(${name} PRIVATE veridane_sanitizer_options)
    endif()

    veridane_links_qt(links_qt ${ARG_LIBRARIES})
    if(links_qt)
        set(label gui)
        set_target_properties(${name} PROPERTIES AUTOMOC ON)
    else()
        set(label core)
    endif()
    if(links_qt AND NOT ARG_WITHOUT_QAPPLICATION)
        target_link_libraries(${name} PRIVATE veridane_testsupport_gui)
    else()
        target_link_libraries(${name} PRIVATE GTest::gtest_main)
    endif()

    gtest_discover_tests(${name}
        DISCOVERY_TIMEOUT 60
        PROPERTIES LABELS ${label} TIMEOUT 120)
endfunction()
