# An installed Orvalen: the program and its data files in a folder of their
# own (lib/orvalen), launchers in bin/, the desktop entry, the icons and the
# AppStream file where desktops look for them. The program's folder stays
# read-only; the reader's own files go to ~/.config/Orvalen (a mark file
# in the folder tells the program it is installed).
include(GNUInstallDirs)
set(ORVALEN_INSTALL_DIR "lib/orvalen")

install(TARGETS orvalen orvalen-busca RUNTIME DESTINATION ${ORVALEN_INSTALL_DIR})
install(FILES "${ORVALEN_BIBLIA_TXT}" "${ORVALEN_DIC_DAT}" "${ORVALEN_MINIDIC_DAT}" "${ORVALEN_PM_HTM}"
        DESTINATION ${ORVALEN_INSTALL_DIR})
install(FILES "${CMAKE_SOURCE_DIR}/resources/linux/instalado.txt" DESTINATION ${ORVALEN_INSTALL_DIR})
install(CODE "
  set(_bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(MAKE_DIRECTORY \"\${_bin}\")
  foreach(_p orvalen orvalen-busca)
    file(CREATE_LINK \"../${ORVALEN_INSTALL_DIR}/\${_p}\" \"\${_bin}/\${_p}\" SYMBOLIC)
  endforeach()
")
install(FILES "${CMAKE_SOURCE_DIR}/resources/linux/io.github.orvalen.Orvalen.desktop"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${CMAKE_SOURCE_DIR}/resources/linux/io.github.orvalen.Orvalen.metainfo.xml"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY "${ORVALEN_ICONS_DIR}/" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES "${CMAKE_SOURCE_DIR}/resources/art/icon.svg" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME orvalen.svg)
install(FILES "${CMAKE_SOURCE_DIR}/LICENSE" DESTINATION ${CMAKE_INSTALL_DOCDIR})

# A Debian package: cpack -G DEB in the build folder.
set(CPACK_PACKAGE_NAME "orvalen")
set(CPACK_PACKAGE_VENDOR "Orvalen")
set(CPACK_PACKAGE_CONTACT "Orvalen <orvalen@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Leitor da Bíblia em português do Brasil")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "text")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libespeak-ng1 is loaded at run time, so the library scan does not see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libespeak-ng1, espeak-ng-data, qt6-qpa-plugins, libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
