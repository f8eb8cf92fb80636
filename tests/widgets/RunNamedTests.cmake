# Runs the tests NAMES (a list) of the GoogleTest program PROGRAM and fails
# unless every one of them ran and passed. GoogleTest itself passes a filter
# that matches nothing, so a renamed test would turn the run into an empty pass.
#   cmake -DPROGRAM=<file> "-DNAMES=Suite.Test;Suite.Other" -P RunNamedTests.cmake
list(JOIN NAMES ":" filter)
list(LENGTH NAMES expected)
execute_process(COMMAND ${PROGRAM} --gtest_filter=${filter}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
message("${out}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ended with ${status}")
endif()
if(expected EQUAL 1)
  set(passed "[  PASSED  ] 1 test.")
else()
  set(passed "[  PASSED  ] ${expected} tests.")
endif()
string(FIND "${out}" "${passed}" found)
if(found EQUAL -1)
  message(FATAL_ERROR "expected \"${passed}\": a test named in the run is missing")
endif()
