# Writes the API reference's main page from README.md: the library's
# introduction and its tour of the API, so that the two never disagree.
# Run with -DREADME=... -DOUTPUT=...
cmake_minimum_required(VERSION 3.20)

foreach(variable README OUTPUT)
    if(NOT DEFINED ${variable} OR "${${variable}}" STREQUAL "")
        message(FATAL_ERROR "MainPage.cmake needs -D${variable}=...")
    endif()
endforeach()

file(READ "${README}" readme)

# The text between a "## " heading and the next one.
function(readme_section heading result)
    string(FIND "${readme}" "\n## ${heading}\n" begin)
    if(begin EQUAL -1)
        message(FATAL_ERROR "README.md has no section `## ${heading}'")
    endif()
    string(LENGTH "\n## ${heading}\n" heading_length)
    math(EXPR begin "${begin} + ${heading_length}")
    string(SUBSTRING "${readme}" ${begin} -1 rest)
    string(FIND "${rest}" "\n## " end)
    string(SUBSTRING "${rest}" 0 ${end} section)
    set(${result} "${section}" PARENT_SCOPE)
endfunction()

# The introduction: from the title to the first section.
string(FIND "${readme}" "\n## " first_section)
string(SUBSTRING "${readme}" 0 ${first_section} introduction)
string(REGEX REPLACE "^# [^\n]*\n" "" introduction "${introduction}")

readme_section("Tour of the API" tour)

set(page "# vlmKalidor {#mainpage}\n${introduction}\n## Tour of the API\n${tour}")
# Links to files of the source tree and to other README sections lead nowhere
# in the reference: keep their text, which may run over a line break.
string(REGEX REPLACE "\\[([^]]*)\\]\\(([^):\n]*)\\)" "\\1" page "${page}")

file(WRITE "${OUTPUT}.new" "${page}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
