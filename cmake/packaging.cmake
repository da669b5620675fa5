# The Debian package of the four programs: `cpack -G DEB` in a build folder (scripts/package.sh).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME xrv)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "XRV project")
set(XRV_PACKAGE_MAINTAINER "XRV project <support@xrv.example>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${XRV_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configuration programs for XRV video matrix switchers")
# Debian wants the long description in lines of under 80 characters.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "XRVSET and XRVNET edit a full offline image of the settings of an XRV-A,"
  "XRV-B or XRV-C video matrix switcher (32, 48 or 64 inputs, 16 outputs),"
  "send it over RS-232C, RS-485 or TCP, read it back, show the live routing"
  "and keep it in a settings file. XRVNET also serves switchers that dial in"
  "over TCP. xrvctl does the same from the command line, and xrvsim is a"
  "virtual switcher for tests, demonstrations and training.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
# What the binaries link is found by dpkg-shlibdeps; added to it is what they load at run
# time without linking it: the Japanese font their windows are drawn in and Qt's Japanese
# translation. Qt's X11 platform plugin comes with libqt6gui6, which they link; the Wayland
# one is only recommended, since Qt falls back to X11 without it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, bash-completion")
include(CPack)
