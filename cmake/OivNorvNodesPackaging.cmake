# Debian packages with CPack, one per install component:
#   liboivnorvnodes0       runtime   the shared libraries
#   liboivnorvnodes-dev    dev       headers, CMake and pkg-config files
#   oivnorvnodes-tools     programs  oivnorv-viewer and oivnorv-snapshot
#   python3-oivnorvnodes   python    the Python module for pivy
# Configured with CMAKE_INSTALL_PREFIX=/usr (scripts/package.sh does it).
# dpkg-shlibdeps names what the binaries need of Debian; what they need of
# each other is written here.

set(OIVNORVNODES_PACKAGE_MAINTAINER "OivNorvNodes maintainers <maintainers@oivnorvnodes.invalid>"
    CACHE STRING "The Maintainer field of the Debian packages")

set(oiv_packages runtime dev programs)
if(OIVNORVNODES_WITH_PYTHON)
  list(APPEND oiv_packages python)
endif()
set(oiv_runtime_name liboivnorvnodes${PROJECT_VERSION_MAJOR})
set(oiv_dev_name liboivnorvnodes-dev)
set(oiv_programs_name oivnorvnodes-tools)
set(oiv_python_name python3-oivnorvnodes)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME oivnorvnodes)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The Debian revision of the upstream version.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(oiv_deb_version ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
set(CPACK_PACKAGE_VENDOR "The OivNorvNodes developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "compass and artificial horizon nodes for Coin3D")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_COMPONENTS_ALL ${oiv_packages})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${OIVNORVNODES_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SOURCE oivnorvnodes)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The libraries the other packages link are in this build, not yet
# installed: dpkg-shlibdeps finds them here and leaves them to the
# dependencies below.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR})

set(oiv_same_runtime "${oiv_runtime_name} (= ${oiv_deb_version})")
# The shlibs file of the runtime package: binaries of other packages built
# against it then depend on this version or a later one.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${oiv_runtime_name})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/cmake/debian/triggers)
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION
  "compass and artificial horizon nodes for Coin3D - shared libraries
OivNorvNodes draws an orientation compass and an artificial horizon over the
scene of any Coin3D host, in a layer that follows the host's camera.
.
This package holds the shared libraries: the core on Coin alone, and the
attachment to SoQt viewers.")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME ${oiv_dev_name})
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "${oiv_same_runtime}, libcoin-dev, libsoqt520-dev")
set(CPACK_COMPONENT_DEV_DESCRIPTION
  "compass and artificial horizon nodes for Coin3D - development files
OivNorvNodes draws an orientation compass and an artificial horizon over the
scene of any Coin3D host, in a layer that follows the host's camera.
.
This package holds the headers, the CMake package (find_package(OivNorvNodes))
and the pkg-config files oivnorvnodes and oivnorvnodes-core.")

set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME ${oiv_programs_name})
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_DEPENDS ${oiv_same_runtime})
set(CPACK_COMPONENT_PROGRAMS_DESCRIPTION
  "compass and artificial horizon nodes for Coin3D - programs
OivNorvNodes draws an orientation compass and an artificial horizon over the
scene of any Coin3D host, in a layer that follows the host's camera.
.
This package holds oivnorv-viewer, an examiner viewer of Inventor and VRML
files with the overlays, and oivnorv-snapshot, which renders such a file with
the overlays to PNG images without a display.")

set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME ${oiv_python_name})
set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
# Built for one version of Python 3, the one pivy's modules are for.
set(oiv_python ${Python3_VERSION_MAJOR}.${Python3_VERSION_MINOR})
math(EXPR oiv_next_python_minor "${Python3_VERSION_MINOR} + 1")
set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS "${oiv_same_runtime}, python3-pivy, \
python3 (>= ${oiv_python}~), python3 (<< ${Python3_VERSION_MAJOR}.${oiv_next_python_minor})")
set(CPACK_COMPONENT_PYTHON_DESCRIPTION
  "compass and artificial horizon nodes for Coin3D - Python module for pivy
OivNorvNodes draws an orientation compass and an artificial horizon over the
scene of any Coin3D host, in a layer that follows the host's camera.
.
This package holds the Python 3 module oivnorvnodes, which puts the overlays
on pivy's SoQt viewers, on a render manager such as pivy.quarter's, or in a
script's own graphs.")

# Each package's copyright and changelog, as Debian wants them.
string(TIMESTAMP oiv_changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(OIV_CHANGELOG_DATE ${oiv_changelog_date})
set(OIV_DEB_VERSION ${oiv_deb_version})
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/changelog.in
  ${PROJECT_BINARY_DIR}/debian/changelog.Debian @ONLY)
execute_process(COMMAND gzip -9nf ${PROJECT_BINARY_DIR}/debian/changelog.Debian
  RESULT_VARIABLE oiv_gzip_result)
if(oiv_gzip_result)
  message(FATAL_ERROR "gzip failed on the Debian changelog")
endif()
foreach(component IN LISTS oiv_packages)
  install(FILES ${PROJECT_SOURCE_DIR}/cmake/debian/copyright
                ${PROJECT_BINARY_DIR}/debian/changelog.Debian.gz
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${oiv_${component}_name}
    COMPONENT ${component})
endforeach()

include(CPack)
