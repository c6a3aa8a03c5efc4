# Runs an example and fails unless it exits with 0 and prints exactly the
# text of a file: what the README says an example shows stays true.
# Run with -DPROGRAM=... -DEXPECTED=...
cmake_minimum_required(VERSION 3.20)

foreach(variable PROGRAM EXPECTED)
    if(NOT DEFINED ${variable} OR "${${variable}}" STREQUAL "")
        message(FATAL_ERROR "CheckOutput.cmake needs -D${variable}=...")
    endif()
endforeach()

execute_process(COMMAND "${PROGRAM}" OUTPUT_VARIABLE actual ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} failed (${result}):\n${errors}\n${actual}")
endif()
file(READ "${EXPECTED}" expected)
if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "${PROGRAM} printed\n${actual}\ninstead of what ${EXPECTED} holds:\n${expected}")
endif()
