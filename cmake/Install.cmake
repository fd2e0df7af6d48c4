# Installation in the standard places of a Linux desktop, and the Debian package (cpack -G DEB).
# The window opens help.pdf, or the guide of help/, from its own folder (the real one, links
# resolved), so the program and its guide share a private folder (PIXMORA_PROGRAM_DIR), and
# bin/ holds a link to the program. pixmora-cli-graphics lies there too, where pixmora-cli
# looks for it.
install(TARGETS pixmora pixmora-cli-graphics RUNTIME DESTINATION "${PIXMORA_PROGRAM_DIR}")
install(FILES "${PIXMORA_HELP_PDF}" DESTINATION "${PIXMORA_PROGRAM_DIR}")
install(DIRECTORY "${PIXMORA_HELP_DIR}" DESTINATION "${PIXMORA_PROGRAM_DIR}")
file(RELATIVE_PATH PIXMORA_LINK_TARGET "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_LIBEXECDIR}/pixmora/pixmora")
set(PIXMORA_LINK_DIR "${CMAKE_CURRENT_BINARY_DIR}/install-links")
file(MAKE_DIRECTORY "${PIXMORA_LINK_DIR}")
file(CREATE_LINK "${PIXMORA_LINK_TARGET}" "${PIXMORA_LINK_DIR}/pixmora" SYMBOLIC)
install(FILES "${PIXMORA_LINK_DIR}/pixmora" DESTINATION "${CMAKE_INSTALL_BINDIR}")

install(TARGETS pixmora-cli RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES resources/pixmora.desktop DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES resources/icons/pixmora.svg
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
install(FILES resources/org.pixmora.Pixmora.metainfo.xml
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES ${PIXMORA_MAN_PAGES} DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
install(FILES resources/pixmora-cli.bash-completion
        DESTINATION "${CMAKE_INSTALL_DATADIR}/bash-completion/completions" RENAME pixmora-cli)

# The licence and the release history where Debian keeps them (named by the package, not by
# the project), compressed as Debian policy asks.
set(PIXMORA_PACKAGE_DOC_DIR "${CMAKE_INSTALL_DATADIR}/doc/pixmora")
configure_file(resources/debian/changelog.in "${CMAKE_CURRENT_BINARY_DIR}/debian/changelog" @ONLY)
add_custom_command(
    OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/debian/changelog.gz"
    COMMAND gzip -9 -n -f -k "${CMAKE_CURRENT_BINARY_DIR}/debian/changelog"
    DEPENDS "${CMAKE_CURRENT_BINARY_DIR}/debian/changelog"
    VERBATIM)
add_custom_target(debian-changelog ALL DEPENDS "${CMAKE_CURRENT_BINARY_DIR}/debian/changelog.gz")
install(FILES resources/debian/copyright "${CMAKE_CURRENT_BINARY_DIR}/debian/changelog.gz"
        DESTINATION "${PIXMORA_PACKAGE_DOC_DIR}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pixmora)
set(CPACK_PACKAGE_VENDOR "Pixmora developers")
set(CPACK_PACKAGE_CONTACT "Pixmora developers <support@pixmora.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://pixmora.org/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_RESOURCE_FILE_LICENSE "${CMAKE_CURRENT_SOURCE_DIR}/LICENSE")
# Debian packages carry stripped programs; the build folder keeps the symbols.
set(CPACK_STRIP_FILES ON)
# Shared libraries are found by dpkg-shlibdeps; the SVG image plugin, which draws the tool bar
# pictures, is loaded at run time and has to be named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
# Qt's Russian texts for its own dialogs and buttons; the program runs without them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
# The summary line comes from CPACK_PACKAGE_DESCRIPTION_SUMMARY.
# Lines of at most 80 characters, as Debian asks.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Pixmora shows and edits the fonts of small LCD and OLED displays that\n\
embedded projects keep in C source as byte arrays in the vertical-byte\n\
layout, and writes them back as C source. pixmora-cli converts and previews\n\
such fonts in scripts.")
include(CPack)
