# Registers one CTest test per GoogleTest suite of a test program, run after each build of it:
#   cmake -D PROGRAM=... -D OUTPUT=... -D LABEL=... -D TIMEOUT=... -D WORKING_DIRECTORY=... -P SuiteTests.cmake
# A suite's cases then share one process: under the sanitizers a process's start costs more than most
# cases, so the quick loop pays it once a suite instead of once a case. GoogleTest still names each
# failing case in the suite's output, and `ctest -R Suite` runs one suite.
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} could not list its tests (exit ${status}):\n${errors}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(script "")
foreach(line IN LISTS lines)
    # A suite's line starts at the margin and ends its name with a dot ("Prefix/Suite.  # TypeParam = ...");
    # its cases are the indented lines below it.
    if(line MATCHES "^([A-Za-z0-9_/]+)\\.")
        set(suite "${CMAKE_MATCH_1}")
        string(APPEND script
            "add_test([==[${suite}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
            "set_tests_properties([==[${suite}]==] PROPERTIES LABELS [==[${LABEL}]==] TIMEOUT ${TIMEOUT}"
            " WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==])\n")
    endif()
endforeach()
file(WRITE "${OUTPUT}" "${script}")
