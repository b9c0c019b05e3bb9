# Installs the five programs the way a Debian command-line tool is laid out
# (GNUInstallDirs: P/bin, P/share/man/man1, P/share/doc/truss), and makes the
# Debian package with `cpack -G DEB` in the build folder. Man pages (at
# install time) and the package's changelog (at build time) are compressed,
# as Debian's policy asks.
include(GNUInstallDirs)

set(TRUSS_PROGRAMS trussreport trussprompt trussdraw trussexport trussverify)
# The three programs alone, in one parallel build (scripts/try.sh).
add_custom_target(truss_programs)
add_dependencies(truss_programs ${TRUSS_PROGRAMS})
install(TARGETS ${TRUSS_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# gzip -9n: best compression, and no name or time stamp in the header, so the
# same page always gives the same bytes.
#
# The man pages name the examples' folder of the install's own prefix: the
# pages in build/man/ are filled in with the configured prefix (to read
# with `man -l`); the installed ones again at install time, with the prefix
# the install really uses (`cmake --install --prefix`, or the package's /usr).
set(TRUSS_EXAMPLES_DIR ${CMAKE_INSTALL_FULL_DOCDIR}/examples)
set(compressed_files)
foreach(program ${TRUSS_PROGRAMS})
  configure_file(man/${program}.1.in ${CMAKE_CURRENT_BINARY_DIR}/man/${program}.1 @ONLY)
  install(CODE "
    set(TRUSS_EXAMPLES_DIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DOCDIR}/examples\")
    set(page \"${CMAKE_CURRENT_BINARY_DIR}/man/installed/${program}.1\")
    configure_file(\"${CMAKE_CURRENT_SOURCE_DIR}/man/${program}.1.in\" \"\${page}\" @ONLY)
    set(folder \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_MANDIR}/man1\")
    file(MAKE_DIRECTORY \"\${folder}\")
    message(STATUS \"Installing: \${folder}/${program}.1.gz\")
    execute_process(COMMAND gzip -9n -c \"\${page}\" OUTPUT_FILE \"\${folder}/${program}.1.gz\"
                    RESULT_VARIABLE packed)
    if(NOT packed EQUAL 0)
      message(FATAL_ERROR \"gzip failed on \${page}\")
    endif()")
endforeach()

configure_file(packaging/changelog.in ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog @ONLY)
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND gzip -9n -c ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog > ${changelog}
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog VERBATIM)
list(APPEND compressed_files ${changelog})
add_custom_target(truss_compressed_docs ALL DEPENDS ${compressed_files})

install(FILES README.md packaging/copyright ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})
file(GLOB example_files CONFIGURE_DEPENDS examples/*.dat examples/*.ver)
install(FILES ${example_files} DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
file(GLOB picture_files CONFIGURE_DEPENDS docs/*.png)
install(FILES ${picture_files} DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)

# The Debian package: one binary package named after the project.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Truss girder developers <truss@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "plane truss girders: reactions and bar forces")
set(CPACK_PACKAGE_DESCRIPTION
  "Console programs for structural engineers that compute a plane truss
girder built as a strip of triangles, described by its nodes, loads and two
supports (a pin and a roller). trussreport reads a data file and writes a
calculation report; trussprompt asks for every value at the terminal and
shows the results page by page; trussdraw draws the girder and its bar
forces as an SVG picture; trussexport writes the results as JSON or CSV
for scripts and spreadsheets; trussverify verifies every bar's steel
section under NTC 2018 or EN 1993-1-1. The programs speak Italian.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

# Tests: the man pages pass mandoc's lint and groff -ww; an install into a
# scratch prefix and the unpacked package run their programs; lintian finds
# no error in the package. The tools come from scripts/setup.sh test.
if(TRUSS_TESTS)
  find_program(TRUSS_MANDOC_PROGRAM mandoc)
  find_program(TRUSS_GROFF_PROGRAM groff)
  find_program(TRUSS_LINTIAN_PROGRAM lintian)
  find_program(TRUSS_DPKG_DEB_PROGRAM dpkg-deb)
  foreach(tool TRUSS_MANDOC_PROGRAM TRUSS_GROFF_PROGRAM TRUSS_LINTIAN_PROGRAM TRUSS_DPKG_DEB_PROGRAM)
    if(NOT ${tool})
      set(${tool} "")
    endif()
  endforeach()

  # tests/: what runs several programs (exit statuses across the programs,
  # the man pages, an install and the package), so that no library's tests
  # wait for programs they do not use.
  file(GLOB program_tests CONFIGURE_DEPENDS tests/*_test.cc)
  add_executable(truss_program_tests ${program_tests})
  target_link_libraries(truss_program_tests PRIVATE truss_testsupport GTest::gtest_main)
  target_include_directories(truss_program_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(truss_program_tests PRIVATE
    TRUSS_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}" TRUSS_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}"
    TRUSS_MANDOC="${TRUSS_MANDOC_PROGRAM}" TRUSS_GROFF="${TRUSS_GROFF_PROGRAM}"
    TRUSS_VERSION="${PROJECT_VERSION}" TRUSS_EXAMPLES_DIR="${TRUSS_EXAMPLES_DIR}"
    TRUSS_CMAKE_COMMAND="${CMAKE_COMMAND}" TRUSS_CPACK_COMMAND="${CMAKE_CPACK_COMMAND}"
    TRUSS_LINTIAN="${TRUSS_LINTIAN_PROGRAM}" TRUSS_DPKG_DEB="${TRUSS_DPKG_DEB_PROGRAM}")
  add_dependencies(truss_program_tests ${TRUSS_PROGRAMS} truss_compressed_docs)
  gtest_discover_tests(truss_program_tests DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "TRUSS_BIN=${CMAKE_CURRENT_BINARY_DIR}"
               ENVIRONMENT_MODIFICATION "NO_COLOR=unset:")
endif()
