# Fails when README.md's kalidor-inspect transcript differs from what the demo
# prints now. The transcript is the fenced block between the lines
#   <!-- kalidor-demo transcript: begin -->  and  <!-- kalidor-demo transcript: end -->
# Run with -DDEMO=demo.sh -DINSPECTOR=... -DMODULE=... -DREADME=... -DWORK_DIR=...
cmake_minimum_required(VERSION 3.20)

foreach(variable DEMO INSPECTOR MODULE README WORK_DIR)
    if(NOT DEFINED ${variable} OR "${${variable}}" STREQUAL "")
        message(FATAL_ERROR "CheckReadmeTranscript.cmake needs -D${variable}=...")
    endif()
endforeach()

execute_process(COMMAND bash "${DEMO}" "${INSPECTOR}" "${MODULE}"
    OUTPUT_VARIABLE actual
    ERROR_VARIABLE demo_errors
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "demo.sh failed (${result}):\n${demo_errors}\n${actual}")
endif()

file(READ "${README}" readme)
set(begin_marker "<!-- kalidor-demo transcript: begin -->\n```console\n")
set(end_marker "```\n<!-- kalidor-demo transcript: end -->")
string(FIND "${readme}" "${begin_marker}" begin)
string(FIND "${readme}" "${end_marker}" end)
if(begin EQUAL -1 OR end EQUAL -1 OR end LESS begin)
    message(FATAL_ERROR "README.md has no kalidor-demo transcript block")
endif()
string(LENGTH "${begin_marker}" begin_length)
math(EXPR start "${begin} + ${begin_length}")
math(EXPR length "${end} - ${start}")
string(SUBSTRING "${readme}" ${start} ${length} documented)

if(NOT documented STREQUAL actual)
    file(MAKE_DIRECTORY "${WORK_DIR}")
    file(WRITE "${WORK_DIR}/documented.txt" "${documented}")
    file(WRITE "${WORK_DIR}/actual.txt" "${actual}")
    execute_process(COMMAND diff -u "${WORK_DIR}/documented.txt" "${WORK_DIR}/actual.txt" OUTPUT_VARIABLE difference)
    message(FATAL_ERROR "README.md's kalidor-inspect transcript is stale; the demo now prints "
                        "${WORK_DIR}/actual.txt (paste it between the transcript markers):\n${difference}")
endif()
