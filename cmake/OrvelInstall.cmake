# `cmake --install`: the three programs and what makes Orvel at home on a Linux desktop (menu
# entry, icons, AppStream metainfo, MIME type, man pages, an example udev rule).
include(GNUInstallDirs)

set(ORVEL_APP_ID "io.github.orvel.Orvel")
set(CMAKE_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/orvel)

install(TARGETS orvel orvel-cli orvel-print-pdf RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET orvel-radiosim)
  install(TARGETS orvel-radiosim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# Desktop integration, under the application id.
install(FILES ${PROJECT_SOURCE_DIR}/data/${ORVEL_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/${ORVEL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/data/${ORVEL_APP_ID}.mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ${ORVEL_APP_ID}.xml)
install(FILES ${PROJECT_SOURCE_DIR}/data/icons/orvel.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${ORVEL_APP_ID}.svg)
foreach(size 16 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/data/icons/orvel-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${ORVEL_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/data/man/orvel.1 ${PROJECT_SOURCE_DIR}/data/man/orvel-cli.1
              ${PROJECT_SOURCE_DIR}/data/man/orvel-radiosim.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/data/60-orvel-programming-cable.rules
              ${PROJECT_SOURCE_DIR}/docs/ports.md ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON) # `make package` needs the programs, not the tests
