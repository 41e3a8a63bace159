# Run by ctest before it runs the tests (tests/CMakeLists.txt adds it to the
# test directory's include files): adds the unit tests as ctest tests, a
# process per suite, and a process per test where a fresh process matters.
#
# Starting the test program costs more than most of its tests (it registers
# every test first), so a suite's tests share one process: ctest runs
# "Suite.*", and the suite's output names each of its tests. A test that
# needs a fresh process (it checks that something ends the process, or
# changes what the whole process shares: process_tests.py finds them in the
# sources) keeps one, named "Suite.Test" as before, and the suite's process
# leaves it out. Disabled tests are listed, disabled, under their own names.
#
# Expects TEST_EXECUTABLE, TEST_SOURCE_DIR, PYTHON, TEST_LIST_FILE (the ctest lines
# written, kept until the program changes), SUITE_COSTS (suite;cost pairs:
# the longest suites start first) and PER_TEST_COSTS (test;cost pairs).

function(cost_of name pairs out)
    set(cost "")
    list(LENGTH pairs count)
    set(i 0)
    while(i LESS count)
        list(GET pairs ${i} key)
        math(EXPR j "${i} + 1")
        list(GET pairs ${j} value)
        if(key STREQUAL name)
            set(cost "${value}")
        endif()
        math(EXPR i "${i} + 2")
    endwhile()
    set(${out} "${cost}" PARENT_SCOPE)
endfunction()

function(write_test_list)
    execute_process(COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
                    OUTPUT_VARIABLE listing RESULT_VARIABLE status TIMEOUT 60)
    if(NOT status EQUAL 0)
        message(WARNING "${TEST_EXECUTABLE} --gtest_list_tests failed: ${status}")
        file(WRITE "${TEST_LIST_FILE}" "add_test(yorel_unit_tests.listing_failed \"${TEST_EXECUTABLE}\" --gtest_list_tests)\n")
        return()
    endif()
    execute_process(COMMAND "${PYTHON}" "${CMAKE_CURRENT_LIST_DIR}/process_tests.py"
                            "${TEST_SOURCE_DIR}"
                    OUTPUT_VARIABLE own RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "process_tests.py failed: ${status}")
    endif()
    string(REPLACE "\n" ";" own "${own}")
    set(own_suites "")
    set(own_tests "")
    foreach(entry IN LISTS own)
        if(entry MATCHES "^suite (.*)$")
            list(APPEND own_suites "${CMAKE_MATCH_1}")
        elseif(entry MATCHES "^test (.*)$")
            list(APPEND own_tests "${CMAKE_MATCH_1}")
        endif()
    endforeach()

    string(REPLACE ";" "\\;" listing "${listing}")
    string(REPLACE "\n" ";" lines "${listing}")
    set(text "")
    set(suite "")
    set(suites "")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "[ ]*#.*$" "" line "${line}")
        if(line STREQUAL "")
            continue()
        endif()
        if(NOT line MATCHES "^ ")
            string(REGEX REPLACE "\\.$" "" suite "${line}")
            # "Suite/0" (typed) and "Prefix/Suite" (instantiated) name the
            # source's "Suite".
            string(REGEX REPLACE "/[0-9]+$" "" source_suite "${suite}")
            string(REGEX REPLACE "^.*/" "" source_suite "${source_suite}")
            list(FIND own_suites "${source_suite}" at)
            set(whole_suite_own FALSE)
            if(at GREATER -1)
                set(whole_suite_own TRUE)
            endif()
            list(APPEND suites "${suite}")
            set(left_out_${suite} "")
            set(grouped_${suite} FALSE)
            continue()
        endif()
        string(STRIP "${line}" test)
        set(name "${suite}.${test}")
        # "Name/0" (a parameter) names the source's "Name".
        string(REGEX REPLACE "/[0-9]+$" "" source_test "${test}")
        list(FIND own_tests "${source_suite}.${source_test}" at)
        if(test MATCHES "^DISABLED_" OR suite MATCHES "^DISABLED_")
            string(APPEND text "add_test([=[${name}]=] \"${TEST_EXECUTABLE}\" [=[--gtest_filter=${name}]=] --gtest_also_run_disabled_tests)\n"
                   "set_tests_properties([=[${name}]=] PROPERTIES DISABLED TRUE)\n")
        elseif(whole_suite_own OR at GREATER -1)
            cost_of("${name}" "${PER_TEST_COSTS}" cost)
            string(APPEND text "add_test([=[${name}]=] \"${TEST_EXECUTABLE}\" [=[--gtest_filter=${name}]=])\n"
                   "set_tests_properties([=[${name}]=] PROPERTIES TIMEOUT 300 SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==]")
            if(NOT cost STREQUAL "")
                string(APPEND text " COST ${cost}")
            endif()
            string(APPEND text ")\n")
            list(APPEND left_out_${suite} "${name}")
        else()
            set(grouped_${suite} TRUE)
        endif()
    endforeach()
    foreach(suite IN LISTS suites)
        if(NOT grouped_${suite})
            continue()
        endif()
        # A skipped test passes inside its suite's process: a skip pattern
        # would hide a failure beside it.
        set(filter "${suite}.*")
        if(left_out_${suite})
            string(REPLACE ";" ":" left_out "${left_out_${suite}}")
            string(APPEND filter "-${left_out}")
        endif()
        cost_of("${suite}.*" "${SUITE_COSTS}" cost)
        string(APPEND text "add_test([=[${suite}.*]=] \"${TEST_EXECUTABLE}\" [=[--gtest_filter=${filter}]=])\n"
               "set_tests_properties([=[${suite}.*]=] PROPERTIES TIMEOUT 600")
        if(NOT cost STREQUAL "")
            string(APPEND text " COST ${cost}")
        endif()
        string(APPEND text ")\n")
    endforeach()
    file(WRITE "${TEST_LIST_FILE}" "${text}")
endfunction()

if(NOT EXISTS "${TEST_EXECUTABLE}")
    add_test(yorel_unit_tests_NOT_BUILT "${TEST_EXECUTABLE}")
    return()
endif()
if(NOT EXISTS "${TEST_LIST_FILE}" OR "${TEST_EXECUTABLE}" IS_NEWER_THAN "${TEST_LIST_FILE}"
   OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${TEST_LIST_FILE}"
   OR "${CMAKE_PARENT_LIST_FILE}" IS_NEWER_THAN "${TEST_LIST_FILE}"
   OR "${CMAKE_CURRENT_LIST_DIR}/process_tests.py" IS_NEWER_THAN "${TEST_LIST_FILE}")
    write_test_list()
endif()
include("${TEST_LIST_FILE}")
