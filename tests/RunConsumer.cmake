# Installs the built library into a temporary prefix, checks that its
# headers hold no test hook, builds a consumer project against that install
# and runs its programs.
# Inputs: BUILD_DIR, SOURCE_DIR, WORK_DIR, CXX_FLAGS, GENERATOR, PROGRAMS
# (separated by spaces), LSAN_SUPPRESSIONS for a sanitizer build,
# SNIPPETS_DIR; CORE_ONLY to build as on a machine without SoQt, check that
# asking for the SoQt part then fails, and check that the programs load no
# Qt or SoQt library.
# With PKG_CONFIG, CXX and LIBDIR (relative to the prefix): the consumer's
# main.cpp and host_node.cpp also built with the compiler and pkg-config
# alone, from both pkg-config files; with SNIPPETS_DIR and XVFB_RUN too, the
# README's SoQt viewer, run under Xvfb until its window shows a whole frame. With PYTHON and PYTHON_DIR (relative to
# the prefix): a Python that only adds the module's folder to sys.path
# imports it, and the library it loads is the prefix's.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc)
  if(rc)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "failed (${rc}): ${command}")
  endif()
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
set(prefix "${WORK_DIR}/prefix")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${WORK_DIR}/prefix"
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(rc)
  message(FATAL_ERROR "install failed: ${rc}")
endif()
# The installed headers hold only what a host may call: no friend class or
# struct to let a test in, no name of an access hook, no word of tests.
file(GLOB installed_headers "${prefix}/include/OivNorvNodes/*.h")
file(GLOB source_headers "${SOURCE_DIR}/../../include/OivNorvNodes/*.h")
list(LENGTH installed_headers installed_count)
list(LENGTH source_headers source_count)
if(installed_count EQUAL 0 OR NOT installed_count EQUAL source_count)
  message(FATAL_ERROR "${installed_count} headers installed of the ${source_count} in include/")
endif()
foreach(header ${installed_headers})
  file(READ "${header}" content)
  foreach(hook "friend[ \t]+(struct|class)[ \t]" "[A-Za-z]+Access[^A-Za-z]"
               "[^A-Za-z][Tt]ests?[^A-Za-z]")
    if(content MATCHES "${hook}")
      message(FATAL_ERROR "${header} holds a test hook: \"${CMAKE_MATCH_0}\"")
    endif()
  endforeach()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/ExportedSymbols.cmake)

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
  execute_process(COMMAND "${WORK_DIR}/build/${program}" RESULT_VARIABLE rc
                  WORKING_DIRECTORY "${WORK_DIR}/build")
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

# pkg-config, its files found in the prefix, which they name themselves (no
# --define-variable, which would move Qt's folders too). The core's file
# names nothing of Qt or SoQt, and the consumer's main needs the core alone.
if(PKG_CONFIG)
  set(ENV{PKG_CONFIG_PATH} "${prefix}/${LIBDIR}/pkgconfig")
  separate_arguments(flags UNIX_COMMAND "${CXX_FLAGS}")
  foreach(build "consumer main.cpp oivnorvnodes-core" "consumer main.cpp oivnorvnodes"
                "host_node host_node.cpp oivnorvnodes")
    separate_arguments(build UNIX_COMMAND "${build}")
    list(GET build 0 program)
    list(GET build 1 source)
    list(GET build 2 package)
    execute_process(COMMAND "${PKG_CONFIG}" --cflags --libs ${package}
                    OUTPUT_VARIABLE pc_flags RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(rc)
      message(FATAL_ERROR "pkg-config knows no ${package}")
    endif()
    if(package STREQUAL "oivnorvnodes-core" AND pc_flags MATCHES "Qt|SoQt")
      message(FATAL_ERROR "oivnorvnodes-core names Qt or SoQt: ${pc_flags}")
    endif()
    separate_arguments(pc_flags UNIX_COMMAND "${pc_flags}")
    set(out "${WORK_DIR}/pkg-config-${package}-${program}")
    run("${CXX}" -std=c++17 ${flags} "${SOURCE_DIR}/${source}" -o "${out}" ${pc_flags}
        "-Wl,-rpath,${prefix}/${LIBDIR}")
    run("${out}")
  endforeach()
  # The README's SoQt viewer includes Qt's headers, which want -fPIC.
  if(SNIPPETS_DIR AND XVFB_RUN)
    execute_process(COMMAND "${PKG_CONFIG}" --cflags --libs oivnorvnodes
                    OUTPUT_VARIABLE pc_flags OUTPUT_STRIP_TRAILING_WHITESPACE)
    separate_arguments(pc_flags UNIX_COMMAND "${pc_flags}")
    set(out "${WORK_DIR}/pkg-config-readme-viewer")
    run("${CXX}" -std=c++17 ${flags} "${SNIPPETS_DIR}/OverlaysInAViewer.cpp"
        "${SNIPPETS_DIR}/FirstFrameCheck.cpp" -o "${out}" ${pc_flags} "-Wl,-rpath,${prefix}/${LIBDIR}")
    run("${XVFB_RUN}" -a -s "-screen 0 1280x1024x24" "${out}")
  endif()
endif()

if(PYTHON)
  string(CONCAT script "import sys\nsys.path.insert(0, sys.argv[1])\nimport oivnorvnodes\n"
             "oivnorvnodes.init()\noivnorvnodes.ViewerOverlays(None)\n"
             "lib = [l.split()[-1] for l in open('/proc/self/maps') if 'libOivNorvNodesCore' in l]\n"
             "assert lib and lib[0].startswith(sys.argv[2]), lib\n")
  run("${CMAKE_COMMAND}" -E env --unset=LD_LIBRARY_PATH --unset=PYTHONPATH
      "${PYTHON}" -c "${script}" "${prefix}/${PYTHON_DIR}" "${prefix}/")
endif()
