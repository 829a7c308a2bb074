# `cmake --install`: the three programs, and what makes Orvel at home on a Linux desktop
# (menu entry, icons, AppStream metainfo, MIME type, man pages, an example udev rule).
include(GNUInstallDirs)

set(ORVEL_APP_ID "io.github.orvel.Orvel")

install(TARGETS orvel orvel-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET orvel-radiosim)
  install(TARGETS orvel-radiosim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
