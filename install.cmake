# Installs the wizard like a desktop program: both executables with their
# manual pages, the menu entry, the design files' type, the coil icon in the
# usual sizes, and the copyright file and changelog that Debian asks for.
include(GNUInstallDirs)

if(TARGET coilwizard)
  install(TARGETS coilwizard RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES packaging/coilwizard.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  # Design files (*.coil.json) open with the wizard from a file manager.
  install(FILES packaging/coilwizard-design.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
          RENAME coilwizard.xml)
  foreach(size 16 32 48 64 128 192 256 512)
    install(FILES resources/icons/hicolor/${size}x${size}/apps/coilwizard.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
endif()
install(TARGETS coilwizard-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(COIL_CONTACT "coilwizard developers <coilwizard@users.noreply.github.com>")
# Debian keeps compressed documents and manual pages without a name or time
# stamp inside (gzip -9n), so that the same sources give the same package.
find_program(COIL_GZIP gzip REQUIRED)

# The manual pages are the programs' own --help, through help2man, so that
# nothing is written twice; packaging/*.h2m add the NAME line and the
# cross-references. The programs print their help before any window
# exists, and the offscreen platform stands by in case that ever changes: the
# build needs no display. Without help2man a build stops here rather than
# quietly making a package without manual pages.
option(COIL_MAN_PAGES "Make the manual pages from the programs' --help (needs help2man)" ON)
if(COIL_MAN_PAGES)
  find_program(COIL_HELP2MAN help2man)
  if(NOT COIL_HELP2MAN)
    message(FATAL_ERROR "没有找到 help2man，无法由 --help 生成手册页：请安装 help2man"
                        "（Debian：apt install help2man），或者以 -DCOIL_MAN_PAGES=OFF 配置，不生成手册页。")
  endif()
  set(man_programs coilwizard-cli)
  if(TARGET coilwizard)
    list(APPEND man_programs coilwizard)
  endif()
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/man)
  foreach(program IN LISTS man_programs)
    set(page ${CMAKE_CURRENT_BINARY_DIR}/man/${program}.1)
    add_custom_command(OUTPUT ${page}.gz
      COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
              ${COIL_HELP2MAN} --locale=C.UTF-8 --no-info --version-string=${PROJECT_VERSION}
              --include=${CMAKE_CURRENT_SOURCE_DIR}/packaging/${program}.h2m
              --include=${CMAKE_CURRENT_SOURCE_DIR}/packaging/manpage.h2m
              --output=${page} $<TARGET_FILE:${program}>
      COMMAND ${COIL_GZIP} -9nf ${page}
      DEPENDS ${program} packaging/${program}.h2m packaging/manpage.h2m
      COMMENT "Manual page ${program}(1) from ${program} --help"
      VERBATIM)
    add_custom_target(${program}_man ALL DEPENDS ${page}.gz)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endforeach()
endif()

# The copyright file in Debian's machine-readable form, its notice and
# licence text taken from LICENSE, and the changelog. A version without a
# Debian revision (1.0) makes this a native package, whose changelog Debian
# names changelog.gz.
file(READ LICENSE licence)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS LICENSE)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" notice "${licence}")
set(COIL_COPYRIGHT "${CMAKE_MATCH_1}")
string(FIND "${licence}" "Permission is hereby granted" start)
if(NOT COIL_COPYRIGHT OR start EQUAL -1)
  message(FATAL_ERROR "LICENSE holds no copyright notice or no permission text")
endif()
string(SUBSTRING "${licence}" ${start} -1 licence)
string(STRIP "${licence}" licence)
# In a copyright file a licence text's lines start with a space, and an empty
# line is written as " .".
string(REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REPLACE "\n" "\n " COIL_LICENCE_TEXT " ${licence}")
configure_file(packaging/copyright.in copyright @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog changelog
  COMMAND ${COIL_GZIP} -9nf changelog
  DEPENDS packaging/changelog
  COMMENT "Compressing the changelog"
  VERBATIM)
add_custom_target(changelog ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# A Debian package of the same files: cpack -G DEB in a Release build. The
# libraries the package depends on are worked out from the binaries.
set(CPACK_PACKAGE_NAME coilwizard)
set(CPACK_PACKAGE_VENDOR "coilwizard")
set(CPACK_PACKAGE_CONTACT "${COIL_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "spark-gap Tesla coil design wizard (火花隙特斯拉线圈设计向导)")
# The package's long description goes out line by line as written here, and
# Debian wants its lines no longer than 80 columns.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "A desktop wizard that designs a spark-gap Tesla coil step by step: the\n"
    "secondary's inductance, the top load's capacitance, the primary capacitor\n"
    "bank, the primary inductance and the flat-spiral primary with its drawing,\n"
    "in Simplified Chinese; and coilwizard-cli, which runs whole designs from\n"
    "JSON.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The windows' Chinese texts need a CJK font; Qt's own texts (file dialogs,
# menus) come in Chinese with its translations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, fonts-dejavu-core, qt6-translations-l10n")
include(CPack)
