# Runs PROGRAM (with its emulator in front, in a cross build) and ARGS, and expects the run to fail with EXPECTED in its
# output and no test run; for the plain runner's refusals.
# Usage: cmake -DPROGRAM=x -DARGS=a;b -DEXPECTED=text -P plain_runner_refusal.cmake
execute_process(COMMAND ${PROGRAM} ${ARGS} RESULT_VARIABLE result OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "the run succeeded:\n${output}")
endif()
string(FIND "${output}" "${EXPECTED}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "no \"${EXPECTED}\" in:\n${output}")
endif()
if(output MATCHES "PASS   :")
  message(FATAL_ERROR "tests ran although the run was refused:\n${output}")
endif()
