# Installs the wizard like a desktop program: both executables, the menu
# entry, the design files' type and the coil icon in the usual sizes.
include(GNUInstallDirs)

if(TARGET coilwizard)
  install(TARGETS coilwizard RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES packaging/coilwizard.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  # Design files (*.coil.json) open with the wizard from a file manager.
  install(FILES packaging/coilwizard-design.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
          RENAME coilwizard.xml)
  foreach(size 16 32 48 64 128 256)
    install(FILES resources/icons/hicolor/${size}x${size}/apps/coilwizard.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
endif()
install(TARGETS coilwizard-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# A Debian package of the same files: cpack -G DEB in a Release build. The
# libraries the package depends on are worked out from the binaries.
set(CPACK_PACKAGE_NAME coilwizard)
set(CPACK_PACKAGE_VENDOR "coilwizard")
set(CPACK_PACKAGE_CONTACT "coilwizard developers <coilwizard@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "spark-gap Tesla coil design wizard (火花隙特斯拉线圈设计向导)")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "A desktop wizard that designs a spark-gap Tesla coil step by step: the secondary's inductance, "
    "the top load's capacitance, the primary capacitor bank, the primary inductance and the flat-spiral "
    "primary with its drawing, in Simplified Chinese; and coilwizard-cli, which runs whole designs from JSON.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The windows' Chinese texts need a CJK font; Qt's own texts (file dialogs,
# menus) come in Chinese with its translations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, fonts-dejavu-core, qt6-translations-l10n")
include(CPack)
