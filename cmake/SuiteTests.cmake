# Registers a test program's GoogleTest suites with CTest a few at a time, run after each build of it:
#   cmake -D PROGRAM=... -D OUTPUT=... -D LABEL=... -D TIMEOUT=... -D WORKING_DIRECTORY=... -D BATCH=4
#         -P SuiteTests.cmake
# Under the sanitizers a process's start and its leak check at exit cost more than most suites take, so
# BATCH suites (in the program's order, which keeps a source file's suites together) share one process.
# A batch is named after its suites joined by "+" (`ctest -R PrefsTest` runs the batch holding it), and
# GoogleTest names every failing case in the batch's output.
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} could not list its tests (exit ${status}):\n${errors}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
foreach(line IN LISTS lines)
    # A suite's line starts at the margin and ends its name with a dot ("Prefix/Suite.  # TypeParam = ...");
    # its cases are the indented lines below it.
    if(line MATCHES "^([A-Za-z0-9_/]+)\\.")
        list(APPEND suites "${CMAKE_MATCH_1}")
    endif()
endforeach()

set(script "")
set(name "")
set(filter "")
set(count 0)
list(LENGTH suites total)
set(index 0)
foreach(suite IN LISTS suites)
    math(EXPR index "${index} + 1")
    math(EXPR count "${count} + 1")
    if(name STREQUAL "")
        set(name "${suite}")
        set(filter "${suite}.*")
    else()
        string(APPEND name "+${suite}")
        string(APPEND filter ":${suite}.*")
    endif()
    if(count EQUAL BATCH OR index EQUAL total)
        string(APPEND script
            "add_test([==[${name}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${filter}]==])\n"
            "set_tests_properties([==[${name}]==] PROPERTIES LABELS [==[${LABEL}]==] TIMEOUT ${TIMEOUT}"
            " WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==])\n")
        set(name "")
        set(filter "")
        set(count 0)
    endif()
endforeach()
file(WRITE "${OUTPUT}" "${script}")
