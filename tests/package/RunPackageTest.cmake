# Builds and runs the consumer project against vlmKalidor, as clients use it.
#   MODE=install  installs BUILD_DIR into a fresh prefix, then builds
#                 tests/package/consumer with find_package (and, when PKG_CONFIG
#                 is set, compiles the same program with pkg-config's flags),
#                 and a program whose type a static library registers.
#   MODE=subdir   builds tests/package/subdir, which adds SOURCE_DIR itself.
# WITH_JSON=ON also builds and runs the json component's consumer.
# WORK_DIR is wiped first; GENERATOR, CXX_COMPILER and BUILD_TYPE follow the
# build under test.
cmake_minimum_required(VERSION 3.20)

foreach(variable MODE SOURCE_DIR BUILD_DIR WORK_DIR GENERATOR CXX_COMPILER)
    if(NOT DEFINED ${variable} OR "${${variable}}" STREQUAL "")
        message(FATAL_ERROR "RunPackageTest.cmake needs -D${variable}=...")
    endif()
endforeach()
if(NOT BUILD_TYPE)
    set(BUILD_TYPE Release)
endif()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

function(run)
    execute_process(COMMAND ${ARGN} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# Runs the consumer and checks that it reports the library and its types.
function(run_consumer executable)
    execute_process(COMMAND "${executable}" ${ARGN}
        OUTPUT_VARIABLE output
        RESULT_VARIABLE result)
    message(STATUS "${executable}: ${output}")
    if(NOT result EQUAL 0 OR NOT output MATCHES "^Velmora Kalidor Library, [1-9][0-9]* types\n$")
        message(FATAL_ERROR "consumer failed (exit ${result})")
    endif()
endfunction()

# Runs the consumer whose type a static library registers.
function(run_module_consumer executable)
    execute_process(COMMAND "${executable}"
        OUTPUT_VARIABLE output
        RESULT_VARIABLE result)
    message(STATUS "${executable}: ${output}")
    if(NOT result EQUAL 0 OR NOT output STREQUAL "cups::Cup: 250 ml\n")
        message(FATAL_ERROR "module consumer failed (exit ${result})")
    endif()
endfunction()

# Runs the consumer of the json component.
function(run_json_consumer executable)
    execute_process(COMMAND "${executable}"
        OUTPUT_VARIABLE output
        RESULT_VARIABLE result)
    message(STATUS "${executable}: ${output}")
    if(NOT result EQUAL 0 OR NOT output STREQUAL "{\"millilitres\":250}\n300 ml\n")
        message(FATAL_ERROR "json consumer failed (exit ${result})")
    endif()
endfunction()

set(configure_options -G "${GENERATOR}" "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}" "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}")

if(MODE STREQUAL "install")
    set(prefix "${WORK_DIR}/prefix")
    run("${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}" --config "${BUILD_TYPE}")
    run("${CMAKE_COMMAND}" -S "${SOURCE_DIR}/tests/package/consumer" -B "${WORK_DIR}/build"
        ${configure_options} "-DCMAKE_PREFIX_PATH=${prefix}" "-DWITH_JSON=${WITH_JSON}")
    run("${CMAKE_COMMAND}" --build "${WORK_DIR}/build" --config "${BUILD_TYPE}")
    run_consumer("${WORK_DIR}/build/vlmKalidor-consumer")
    run_module_consumer("${WORK_DIR}/build/vlmKalidor-module-consumer")
    if(WITH_JSON)
        run_json_consumer("${WORK_DIR}/build/vlmKalidor-json-consumer")
    endif()

    if(PKG_CONFIG)
        file(GLOB_RECURSE pc_file "${prefix}/*/vlmKalidor.pc")
        get_filename_component(pc_dir "${pc_file}" DIRECTORY)
        set(ENV{PKG_CONFIG_PATH} "${pc_dir}")
        execute_process(COMMAND "${PKG_CONFIG}" --cflags --libs vlmKalidor
            OUTPUT_VARIABLE pc_flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        execute_process(COMMAND "${PKG_CONFIG}" --variable=libdir vlmKalidor
            OUTPUT_VARIABLE pc_libdir OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        separate_arguments(pc_flags UNIX_COMMAND "${pc_flags}")
        run("${CXX_COMPILER}" -std=c++17 "${SOURCE_DIR}/tests/package/consumer/main.cpp" ${pc_flags}
            "-Wl,-rpath,${pc_libdir}" -o "${WORK_DIR}/pkg-config-consumer")
        run_consumer("${WORK_DIR}/pkg-config-consumer")
    endif()
elseif(MODE STREQUAL "subdir")
    run("${CMAKE_COMMAND}" -S "${SOURCE_DIR}/tests/package/subdir" -B "${WORK_DIR}/build"
        ${configure_options} "-DVLMKALIDOR_SOURCE_DIR=${SOURCE_DIR}")
    run("${CMAKE_COMMAND}" --build "${WORK_DIR}/build" --config "${BUILD_TYPE}")
    run_consumer("${WORK_DIR}/build/vlmKalidor-subdir-consumer")
    run_module_consumer("${WORK_DIR}/build/vlmKalidor-subdir-module-consumer")
    if(WITH_JSON)
        run_json_consumer("${WORK_DIR}/build/vlmKalidor-subdir-json-consumer")
    endif()
else()
    message(FATAL_ERROR "unknown MODE ${MODE}")
endif()
