# Installs the built library into a temporary prefix, builds a consumer
# project against that install and runs its programs.
# Inputs: BUILD_DIR, SOURCE_DIR, WORK_DIR, CXX_FLAGS, GENERATOR, PROGRAMS
# (separated by spaces), LSAN_SUPPRESSIONS for a sanitizer build,
# SNIPPETS_DIR; CORE_ONLY to build as on a machine without SoQt, check that
# asking for the SoQt part then fails, and check that the programs load no
# Qt or SoQt library.
file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${WORK_DIR}/prefix"
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(rc)
  message(FATAL_ERROR "install failed: ${rc}")
endif()
set(configure "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -G "${GENERATOR}"
    "-DCMAKE_PREFIX_PATH=${WORK_DIR}/prefix" "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
    "-DCMAKE_EXE_LINKER_FLAGS=${CXX_FLAGS}" "-DSNIPPETS_DIR=${SNIPPETS_DIR}")
if(CORE_ONLY)
  list(APPEND configure -DCMAKE_DISABLE_FIND_PACKAGE_SoQt=ON)
  execute_process(COMMAND ${configure} -B "${WORK_DIR}/soqt" -DWANT_SOQT=ON
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  if(NOT rc)
    message(FATAL_ERROR "the SoQt part was found where SoQt is not")
  endif()
endif()
execute_process(COMMAND ${configure} -B "${WORK_DIR}/build" RESULT_VARIABLE rc
                OUTPUT_VARIABLE output)
message("${output}")
if(rc)
  message(FATAL_ERROR "configuring the consumer failed: ${rc}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${WORK_DIR}/build" RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "building the consumer failed: ${rc}")
endif()
if(LSAN_SUPPRESSIONS)
  set(ENV{LSAN_OPTIONS} "suppressions=${LSAN_SUPPRESSIONS}")
endif()
separate_arguments(PROGRAMS)
foreach(program ${PROGRAMS})
  execute_process(COMMAND "${WORK_DIR}/build/${program}" RESULT_VARIABLE rc)
  if(rc)
    message(FATAL_ERROR "${program} failed: ${rc}")
  endif()
  if(CORE_ONLY)
    execute_process(COMMAND ldd "${WORK_DIR}/build/${program}" OUTPUT_VARIABLE libraries
                    RESULT_VARIABLE rc)
    if(rc OR NOT libraries MATCHES "libOivNorvNodesCore")
      message(FATAL_ERROR "ldd of ${program} failed or does not list the core:\n${libraries}")
    endif()
    if(libraries MATCHES "Qt")
      message(FATAL_ERROR "${program} loads Qt or SoQt:\n${libraries}")
    endif()
  endif()
endforeach()
