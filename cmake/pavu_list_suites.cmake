# Run after a test executable is linked: lists its GoogleTest suites and writes one CTest test per
# suite (all of a suite's cases in one process), so the run pays one program start per suite
# instead of one per case.
#   -DEXECUTABLE=<test program> -DTARGET=<name> -DCTEST_FILE=<output> -DPROPERTIES_FILE=<file>
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen "${EXECUTABLE}" --gtest_list_tests
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
  file(REMOVE "${CTEST_FILE}")
  message(FATAL_ERROR "${EXECUTABLE} --gtest_list_tests failed (${result}):\n${errors}")
endif()

file(READ "${PROPERTIES_FILE}" properties)
string(REPLACE "\n" ";" lines "${listing}")
set(script "")
foreach(line IN LISTS lines)
  # A suite line has no indent and ends with "." (a typed suite adds "  # TypeParam = ...").
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    if(suite MATCHES "(^|/)DISABLED_")
      continue()
    endif()
    string(APPEND script
      "add_test([==[${suite}]==] [==[${EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${suite}]==] PROPERTIES ${properties})\n")
  endif()
endforeach()
file(WRITE "${CTEST_FILE}" "${script}")
