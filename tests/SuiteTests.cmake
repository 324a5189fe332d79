# Run by ctest as it starts (a test include file): one test per suite of a
# test program, each running only that suite. Set by the caller: program,
# emulator (may be empty), environment, cost, long_suites (suites given a cost
# of their own), locked_suites (suites that hold a lock while they run).
if(NOT EXISTS "${program}")
  get_filename_component(_name "${program}" NAME)
  add_test("${_name}_NOT_BUILT" "${_name}_NOT_BUILT")
  return()
endif()
execute_process(COMMAND "${program}" --gtest_list_tests
  OUTPUT_VARIABLE _listing ERROR_VARIABLE _errors RESULT_VARIABLE _status TIMEOUT 120)
if(NOT _status EQUAL 0)
  message(FATAL_ERROR "${program} --gtest_list_tests failed (${_status}):\n${_listing}${_errors}")
endif()
string(REPLACE ";" "\\;" _listing "${_listing}")
string(REPLACE "\n" ";" _lines "${_listing}")
foreach(_line IN LISTS _lines)
  # Suite lines start in the first column ("Suite." or "Prefix/Suite.  # TypeParam = ...").
  if(_line MATCHES "^([^ #][^ ]*)\\.")
    set(_suite "${CMAKE_MATCH_1}")
    add_test("${_suite}" ${emulator} "${program}" "--gtest_filter=${_suite}.*" --gtest_also_run_disabled_tests)
    set(_cost ${cost})
    # long_suites holds SUITE=COST entries. (ctest reads this file without
    # the policies IN_LIST needs.)
    foreach(_entry IN LISTS long_suites)
      if(_entry MATCHES "^(.*)=([0-9]+)$" AND CMAKE_MATCH_1 STREQUAL _suite)
        set(_cost ${CMAKE_MATCH_2})
      endif()
    endforeach()
    set_tests_properties("${_suite}" PROPERTIES ENVIRONMENT "${environment}" COST ${_cost})
    # locked_suites holds SUITE=LOCK entries: suites of one lock run one at a time.
    foreach(_entry IN LISTS locked_suites)
      if(_entry MATCHES "^(.*)=(.+)$" AND CMAKE_MATCH_1 STREQUAL _suite)
        set_tests_properties("${_suite}" PROPERTIES RESOURCE_LOCK "${CMAKE_MATCH_2}")
      endif()
    endforeach()
  endif()
endforeach()
