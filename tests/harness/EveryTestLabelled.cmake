# Fails when a test of the build tree BUILD has no label: the test presets choose their suites by
# label, so such a test would drop out of them unnoticed.
#   cmake -DCTEST=CTEST-COMMAND -DBUILD=FOLDER -P EveryTestLabelled.cmake
execute_process(COMMAND "${CTEST}" --test-dir "${BUILD}" --show-only --label-exclude .
    OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "ctest --show-only failed in ${BUILD}")
endif()
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]+" unlabelled "${listing}")
if(unlabelled)
    list(JOIN unlabelled "\n  " names)
    message(FATAL_ERROR "These tests have no label (set one in their folder's CMakeLists.txt):\n  ${names}")
endif()
