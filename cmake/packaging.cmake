# The Debian package: `cpack -G DEB` in a build folder gives
# volscout_<version>_<arch>.deb with everything `cmake --install` installs,
# under /usr. dpkg-shlibdeps (from dpkg-dev) works out the packages of the
# shared libraries the programs link, which is all they depend on.
set(CPACK_PACKAGE_NAME volscout)
set(CPACK_PACKAGE_VENDOR "volscout developers")
# The package's Maintainer field; a distributor sets their own.
set(VOLSCOUT_PACKAGE_MAINTAINER "volscout maintainers <maintainers@volscout.invalid>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_PACKAGE_CONTACT "${VOLSCOUT_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "index-free phrase search over a collection of HTML documents")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The extended description, after the summary line; "." parts paragraphs.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "volscout searches a collection of HTML documents (a disc, a stick, a
folder) without building an index. The reader types a word or phrase into a
small search bar; volscout finds every document that contains it the way the
page reads (tags skipped, entities such as &eacute; decoded, runs of white
space counted as one, case ignored unless asked), writes a results page that
lists the documents by title as links, and opens it in the browser.
.
A publisher tailors it with a VOLSCOUT.CFG file beside the collection: which
files count as documents, page colours, a title and named search scopes.
.
The package holds the search bar (volscout) and its command-line twin
(volscout-find), manual pages and shell completion.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The desktop's opener (xdg-open) shows the results page; without it the page
# is still written. Qt's X11 display plugin comes with libqt6gui6.
# Qt's own catalogues translate its dialogs (the colour dialog) into the
# reader's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-translations-l10n")

include(CPack)
