# Installs the wizard like a desktop program: both executables, the menu
# entry and the coil icon in the usual sizes.
include(GNUInstallDirs)

if(TARGET coilwizard)
  install(TARGETS coilwizard RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES packaging/coilwizard.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  foreach(size 16 32 48 64 128 256)
    install(FILES resources/icons/hicolor/${size}x${size}/apps/coilwizard.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
endif()
install(TARGETS coilwizard-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
