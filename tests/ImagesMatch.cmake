# Makes the README's pictures again with scripts/make-images.sh and the
# snapshot tool of this build, into WORK_DIR, and checks that they are the
# files in docs/images, byte for byte, and no others.
# Inputs: SOURCE_DIR (the project's), SNAPSHOT (the program), WORK_DIR.
file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(COMMAND bash "${SOURCE_DIR}/scripts/make-images.sh" --snapshot "${SNAPSHOT}"
                        --out "${WORK_DIR}"
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(rc)
  message(FATAL_ERROR "make-images.sh failed: ${rc}")
endif()
file(GLOB made RELATIVE "${WORK_DIR}" "${WORK_DIR}/*")
file(GLOB kept RELATIVE "${SOURCE_DIR}/docs/images" "${SOURCE_DIR}/docs/images/*")
list(SORT made)
list(SORT kept)
if(NOT made STREQUAL kept)
  message(FATAL_ERROR "make-images.sh makes [${made}], docs/images holds [${kept}]")
endif()
set(differ "")
foreach(name ${made})
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK_DIR}/${name}"
                          "${SOURCE_DIR}/docs/images/${name}" RESULT_VARIABLE rc)
  if(rc)
    list(APPEND differ ${name})
  endif()
endforeach()
if(differ)
  message(FATAL_ERROR "docs/images differs from what make-images.sh makes: ${differ}; "
                      "run bash scripts/make-images.sh")
endif()
