# Debian packages with CPack, one per install component, split as Debian
# splits such libraries:
#   liboivnorvnodescore0      core       libOivNorvNodesCore.so.0, on Coin alone
#   liboivnorvnodescore-dev   core_dev   the headers, the CMake package, oivnorvnodes-core.pc
#   liboivnorvnodes0          soqt       libOivNorvNodes.so.0, the SoQt attachment
#   liboivnorvnodes-dev       soqt_dev   its CMake targets and oivnorvnodes.pc
#   oivnorvnodes-tools        programs   oivnorv-viewer and oivnorv-snapshot
#   python3-oivnorvnodes      python     the Python module for pivy
# Configured with CMAKE_INSTALL_PREFIX=/usr (scripts/package.sh does it).
# dpkg-shlibdeps names what the binaries need of Debian; what they need of
# each other is written here. Nothing of the core's two packages names Qt or
# SoQt.

# Debian wants a name and a mail address here (lintian: malformed-contact).
# The default names the project; its address is under .invalid, the name
# reserved for addresses that reach no one (RFC 2606): a packager sets their
# own.
set(OIVNORVNODES_PACKAGE_MAINTAINER "OivNorvNodes developers <developers@oivnorvnodes.invalid>"
    CACHE STRING "The Maintainer field of the Debian packages")

set(oiv_packages core core_dev)
if(OIVNORVNODES_WITH_SOQT)
  list(APPEND oiv_packages soqt soqt_dev)
endif()
if(OIVNORVNODES_BUILD_APPS)
  list(APPEND oiv_packages programs)
endif()
if(OIVNORVNODES_WITH_PYTHON)
  list(APPEND oiv_packages python)
endif()
set(oiv_core_name liboivnorvnodescore${PROJECT_VERSION_MAJOR})
set(oiv_core_dev_name liboivnorvnodescore-dev)
set(oiv_soqt_name liboivnorvnodes${PROJECT_VERSION_MAJOR})
set(oiv_soqt_dev_name liboivnorvnodes-dev)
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

set(oiv_same_core "${oiv_core_name} (= ${oiv_deb_version})")
set(oiv_same_soqt "${oiv_soqt_name} (= ${oiv_deb_version})")
# The shlibs files of the library packages: binaries of other packages built
# against them then depend on this version or a later one.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")

set(oiv_about "OivNorvNodes draws an orientation compass and an artificial horizon over the
scene of any Coin3D host, in a layer that follows the host's camera.
.")

set(CPACK_DEBIAN_CORE_PACKAGE_NAME ${oiv_core_name})
set(CPACK_DEBIAN_CORE_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_CORE_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/cmake/debian/triggers)
set(CPACK_COMPONENT_CORE_DESCRIPTION
  "compass and artificial horizon nodes for Coin3D - core library
${oiv_about}
This package holds the core library: the nodes and the overlay layer, on
Coin alone, for render managers, headless renderers and a host's own graphs.
It needs nothing of Qt or SoQt.")

set(CPACK_DEBIAN_CORE_DEV_PACKAGE_NAME ${oiv_core_dev_name})
set(CPACK_DEBIAN_CORE_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_CORE_DEV_PACKAGE_DEPENDS "${oiv_same_core}, libcoin-dev")
set(CPACK_COMPONENT_CORE_DEV_DESCRIPTION
  "compass and artificial horizon nodes for Coin3D - core development files
${oiv_about}
This package holds the headers, the CMake package (find_package(OivNorvNodes),
the target OivNorvNodes::Core) and the pkg-config file oivnorvnodes-core: a
host on Coin alone builds with them, without Qt or SoQt.")

set(CPACK_DEBIAN_SOQT_PACKAGE_NAME ${oiv_soqt_name})
set(CPACK_DEBIAN_SOQT_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_SOQT_PACKAGE_DEPENDS ${oiv_same_core})
set(CPACK_DEBIAN_SOQT_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/cmake/debian/triggers)
set(CPACK_COMPONENT_SOQT_DESCRIPTION
  "compass and artificial horizon nodes for Coin3D - SoQt attachment
${oiv_about}
This package holds the library that attaches the overlays to SoQt viewers.")

set(CPACK_DEBIAN_SOQT_DEV_PACKAGE_NAME ${oiv_soqt_dev_name})
set(CPACK_DEBIAN_SOQT_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_SOQT_DEV_PACKAGE_DEPENDS
  "${oiv_same_soqt}, ${oiv_core_dev_name} (= ${oiv_deb_version}), libsoqt520-dev")
set(CPACK_COMPONENT_SOQT_DEV_DESCRIPTION
  "compass and artificial horizon nodes for Coin3D - SoQt development files
${oiv_about}
This package holds what an SoQt host builds with beyond the core's
development files: the CMake target OivNorvNodes::OivNorvNodes and the
pkg-config file oivnorvnodes.")

set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME ${oiv_programs_name})
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_DEPENDS "${oiv_same_core}, ${oiv_same_soqt}")
set(CPACK_COMPONENT_PROGRAMS_DESCRIPTION
  "compass and artificial horizon nodes for Coin3D - programs
${oiv_about}
This package holds oivnorv-viewer, an examiner viewer of Inventor and VRML
files with the overlays, and oivnorv-snapshot, which renders such a file with
the overlays to PNG images without a display.")

set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME ${oiv_python_name})
set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
# Built for one version of Python 3, the one pivy's modules are for.
set(oiv_python ${Python3_VERSION_MAJOR}.${Python3_VERSION_MINOR})
math(EXPR oiv_next_python_minor "${Python3_VERSION_MINOR} + 1")
set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS "${oiv_same_core}, ${oiv_same_soqt}, python3-pivy, \
python3 (>= ${oiv_python}~), python3 (<< ${Python3_VERSION_MAJOR}.${oiv_next_python_minor})")
set(CPACK_COMPONENT_PYTHON_DESCRIPTION
  "compass and artificial horizon nodes for Coin3D - Python module for pivy
${oiv_about}
This package holds the Python 3 module oivnorvnodes, which puts the overlays
on pivy's SoQt viewers, on a render manager such as pivy.quarter's, or in a
script's own graphs.")

# Each package's copyright (the licence's text from LICENSE, in Debian's
# machine-readable form) and changelog, as Debian wants them, and lintian's
# overrides, each with its reason.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE oiv_license)
string(FIND "${oiv_license}" "Redistribution" oiv_terms)
string(SUBSTRING "${oiv_license}" ${oiv_terms} -1 oiv_license)
string(STRIP "${oiv_license}" oiv_license)
string(REGEX REPLACE "\n\n" "\n.\n" oiv_license "${oiv_license}")
string(REGEX REPLACE "\n" "\n " oiv_license "${oiv_license}")
set(OIV_LICENSE_TEXT " ${oiv_license}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/copyright.in
  ${PROJECT_BINARY_DIR}/debian/copyright @ONLY)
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
set(oiv_override_soqt_dev
  "# Qt 5 is built with -reduce-relocations and its headers stop a build that is\n"
  "# not position independent, but Qt's .pc files leave -fPIC out: it is Qt's\n"
  "# demand on every host, not a flag private to this build.\n"
  "${oiv_soqt_dev_name}: pkg-config-bad-directive -fPIC [usr/lib/*/pkgconfig/oivnorvnodes.pc]\n")
foreach(component IN LISTS oiv_packages)
  set(name ${oiv_${component}_name})
  install(FILES ${PROJECT_BINARY_DIR}/debian/copyright
                ${PROJECT_BINARY_DIR}/debian/changelog.Debian.gz
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${name}
    COMPONENT ${component})
  set(overrides ${PROJECT_BINARY_DIR}/debian/lintian/${name})
  file(WRITE ${overrides}
    "# Made by the project and not uploaded to Debian: no bug of Debian's to close.\n"
    "${name}: initial-upload-closes-no-bugs\n" ${oiv_override_${component}})
  install(FILES ${overrides} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
    COMPONENT ${component})
endforeach()

include(CPack)
