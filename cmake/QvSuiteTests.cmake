# Run after a test executable is linked in a sanitizer build (see qv_discover_tests): lists its
# GoogleTest suites and writes a CTest file with one test per suite, each running the suite's cases
# in one process.
#   -D EXE=<executable> -D OUT=<ctest file> -D WORKDIR=<folder> -D LABELS=<labels> -D ENVIRONMENT=<vars>
# The two lists arrive with "|" between their items (a custom command cannot pass ";").
execute_process(COMMAND ${EXE} --gtest_list_tests
                OUTPUT_VARIABLE listing RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${result}):\n${listing}")
endif()
string(REPLACE "|" ";" labels "${LABELS}")
string(REPLACE "|" ";" environment "${ENVIRONMENT}")
set(script "# Written by cmake/QvSuiteTests.cmake from ${EXE} --gtest_list_tests\n")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  # A suite line starts in the first column and ends with its dot ("Suite." or "Prefix/Suite.", then
  # perhaps a "# TypeParam" comment); the cases under it are indented.
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    if(suite MATCHES "^DISABLED_")
      continue()
    endif()
    string(APPEND script "add_test([==[${suite}]==] [==[${EXE}]==] [==[--gtest_filter=${suite}.*]==])\n")
    string(APPEND script "set_tests_properties([==[${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKDIR}]==]")
    string(APPEND script " LABELS [==[${labels}]==]")
    if(environment)
      string(APPEND script " ENVIRONMENT [==[${environment}]==]")
    endif()
    string(APPEND script ")\n")
  endif()
endforeach()
file(WRITE "${OUT}" "${script}")
