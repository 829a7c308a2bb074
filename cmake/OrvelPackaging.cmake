# CPack: a Debian package of what `cmake --install` puts in place (`make package`).
# dpkg-shlibdeps works out the runtime dependencies (Qt, the C++ library) from the programs.
set(CPACK_PACKAGE_NAME "orvel")
set(CPACK_PACKAGE_VENDOR "Orvel developers")
set(CPACK_PACKAGE_CONTACT "${ORVEL_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "programming software for the Orvel handheld radio")
# The lines after the summary, each at most 80 characters; CPack indents them.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Reads, edits and writes the memory of the Orvel handheld two-way radio over\n"
       "a serial programming cable: 128 channels, the VFO, optional features,\n"
       "broadcast presets and the embedded message, kept in .dat data files.\n"
       "Includes orvel-cli for scripts and orvel-radiosim, a simulated radio.")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "hamradio")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON) # the build keeps its debug information; the package does not
# Qt's platform plugin for the desktop, loaded at run time (dpkg-shlibdeps cannot see it).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, fonts-noto-cjk, qt6-translations-l10n")
include(CPack)
