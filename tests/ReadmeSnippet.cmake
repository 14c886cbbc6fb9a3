# Checks that README quotes SNIPPET verbatim: the first fenced block after the
# line "<!-- snippet: NAME -->", where NAME is the snippet's path in the tree.
# Inputs: README, SNIPPET, NAME.
file(READ "${README}" readme)
file(READ "${SNIPPET}" snippet)
set(marker "<!-- snippet: ${NAME} -->\n```cpp\n")
string(FIND "${readme}" "${marker}" start)
if(start EQUAL -1)
  message(FATAL_ERROR "README has no snippet block for ${NAME}")
endif()
string(LENGTH "${marker}" markerLength)
math(EXPR start "${start} + ${markerLength}")
string(SUBSTRING "${readme}" ${start} -1 rest)
string(FIND "${rest}" "```\n" end)
string(SUBSTRING "${rest}" 0 ${end} quoted)
if(NOT quoted STREQUAL snippet)
  message(FATAL_ERROR "README's block for ${NAME} differs from the file")
endif()
