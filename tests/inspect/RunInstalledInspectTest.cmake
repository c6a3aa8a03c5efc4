# Installs BUILD_DIR into a fresh prefix under WORK_DIR and runs the
# kalidor-inspect tests against the installed tool.
cmake_minimum_required(VERSION 3.20)

foreach(variable BUILD_DIR WORK_DIR TEST_EXECUTABLE)
    if(NOT DEFINED ${variable} OR "${${variable}}" STREQUAL "")
        message(FATAL_ERROR "RunInstalledInspectTest.cmake needs -D${variable}=...")
    endif()
endforeach()
if(NOT BUILD_TYPE)
    set(BUILD_TYPE Release)
endif()

file(REMOVE_RECURSE "${WORK_DIR}")
set(prefix "${WORK_DIR}/prefix")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}" --config "${BUILD_TYPE}"
    OUTPUT_QUIET
    COMMAND_ERROR_IS_FATAL ANY)

set(inspector "${prefix}/bin/kalidor-inspect")
if(NOT EXISTS "${inspector}")
    message(FATAL_ERROR "the install did not put kalidor-inspect at ${inspector}")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -E env "KALIDOR_INSPECT=${inspector}" "${TEST_EXECUTABLE}" --gtest_brief=1
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the installed kalidor-inspect failed its tests (exit ${result})")
endif()
