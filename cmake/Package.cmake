# The Debian package: `cpack -G DEB` in a build folder (scripts/package does it all). The
# package installs under /usr whatever prefix the build was configured with: the places that
# the installed files name are written when installing (Install.cmake).
set(ANKETA_MAINTAINER "the anketa authors <anketa-authors@users.noreply.github.com>"
    CACHE STRING "Maintainer of the Debian package, as \"Name <address>\"")

# The licence notice and the history, in the forms Debian reads, for every installation.
function(anketa_install_package_docs)
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
  string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" unused "${license}")
  set(ANKETA_COPYRIGHT "${CMAKE_MATCH_1}")
  # The licence's own words follow its copyright line: one space in front of every line,
  # and " ." for an empty one.
  string(REGEX REPLACE "^.*Copyright \\(c\\) [^\n]*\n\n" "" text "${license}")
  string(STRIP "${text}" text)
  string(REGEX REPLACE "\n\n" "\n.\n" text "${text}")
  string(REGEX REPLACE "\n" "\n " text "${text}")
  set(ANKETA_LICENSE_TEXT " ${text}")
  set(docs ${PROJECT_BINARY_DIR}/install/doc)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${docs}/copyright @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${docs}/changelog @ONLY)
  execute_process(COMMAND gzip -9nf ${docs}/changelog)
  install(FILES ${docs}/copyright ${docs}/changelog.gz DESTINATION share/doc/anketa)
endfunction()
anketa_install_package_docs()

# Installing and packaging take the program as built, and never build the tests and
# benchmarks first: scripts/package builds the program alone, ./test has built everything.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME anketa)
set(CPACK_PACKAGE_VENDOR "the anketa authors")
set(CPACK_PACKAGE_CONTACT "${ANKETA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "questionnaire runner for the desktop")
set(CPACK_PACKAGE_DESCRIPTION
  "anketa lists the tests that a questionnaire file holds, shows the description
of the one picked and asks its questions one at a time, with single-choice or
multiple-choice answers that each carry a score. The total picks the result
shown at the end. Questionnaires are plain text files; a sample comes with the
program, and optional sound cues mark each question and result.
ansiview, its text viewer on its own, shows a log or ANSI art in a window.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
# The install rules run with DESTDIR and the real prefix, so the hive names /usr/share.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Libraries from what the program links; the fonts its text is drawn in (font_match.cpp).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation | fonts-dejavu-core")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
