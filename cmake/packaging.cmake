# The Debian packages: `cpack -G DEB` in a build folder (scripts/package.sh) writes
# xrv (the window programs) and xrv-tools (xrvctl and xrvsim). The old name stays with the
# window programs, so `apt-get install ./xrv_*.deb` and upgrades of the one-package 1.0.0
# keep working; a headless machine takes xrv-tools alone and no GUI library with it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME xrv)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR ${XRV_COMPANY})
set(XRV_PACKAGE_MAINTAINER "${XRV_COMPANY} <support@xrv.example>"
    CACHE STRING "The Maintainer field of the Debian packages")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${XRV_PACKAGE_MAINTAINER})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME xrv-tools)
set(CPACK_DEBIAN_GUI_PACKAGE_NAME xrv)
set(CPACK_COMPONENTS_ALL tools)
if(XRV_GUI)
  list(APPEND CPACK_COMPONENTS_ALL gui)
endif()
set(CPACK_DEBIAN_PACKAGE_SECTION comm)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# Debian wants the long description in lines of under 80 characters; its first line is the
# summary.
string(JOIN "\n" CPACK_DEBIAN_TOOLS_DESCRIPTION
  "command-line tools for XRV video matrix switchers"
  "xrvctl edits a full offline image of the settings of an XRV-A, XRV-B or"
  "XRV-C video matrix switcher (32, 48 or 64 inputs, 16 outputs), sends it"
  "over RS-232C, RS-485 or TCP, reads it back and shows the live routing."
  "xrvsim is a virtual switcher for tests, demonstrations and training."
  "Neither needs a display: they use only Qt's core, network and serial port"
  "libraries. The window programs XRVSET and XRVNET are in the package xrv.")
string(JOIN "\n" CPACK_DEBIAN_GUI_DESCRIPTION
  "window programs to configure XRV video matrix switchers"
  "XRVSET and XRVNET edit a full offline image of the settings of an XRV-A,"
  "XRV-B or XRV-C video matrix switcher (32, 48 or 64 inputs, 16 outputs),"
  "send it over RS-232C, RS-485 or TCP, read it back, show the live routing"
  "and keep it in a settings file. XRVNET also serves switchers that dial in"
  "over TCP. The command-line tools xrvctl and xrvsim come with them, in the"
  "package xrv-tools.")

# Up to 1.0.0 the package xrv held the command-line tools too; 1.1.0, the split release, and
# anything after it do not (1.1.0~ sorts below 1.1.0).
set(CPACK_DEBIAN_TOOLS_PACKAGE_REPLACES "xrv (<< 1.1.0~)")
set(CPACK_DEBIAN_TOOLS_PACKAGE_BREAKS "xrv (<< 1.1.0~)")
set(CPACK_DEBIAN_TOOLS_PACKAGE_RECOMMENDS bash-completion)

# What the binaries link is found by dpkg-shlibdeps; added to it is what the window programs
# load at run time without linking it: the Japanese font they are drawn in and Qt's Japanese
# translation. Qt's X11 platform plugin comes with libqt6gui6, which they link; the Wayland
# one is only recommended, since Qt falls back to X11 without it. They depend on the tools so
# that an upgrade from 1.0.0 keeps all four programs.
set(CPACK_DEBIAN_GUI_PACKAGE_DEPENDS
    "xrv-tools (= ${PROJECT_VERSION}), fonts-ipafont-gothic, qt6-translations-l10n")
set(CPACK_DEBIAN_GUI_PACKAGE_RECOMMENDS qt6-wayland)

# Each package has its own copyright and changelog, in /usr/share/doc/PACKAGE. gzip -n leaves
# the time out, as Debian compresses changelogs.
set(XRV_CHANGELOG_GZ ${PROJECT_BINARY_DIR}/doc/changelog.gz)
add_custom_command(
  OUTPUT ${XRV_CHANGELOG_GZ}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/doc
  COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/data/changelog > ${XRV_CHANGELOG_GZ}
  DEPENDS ${PROJECT_SOURCE_DIR}/data/changelog
  COMMENT "Compressing the changelog")
add_custom_target(xrv_changelog_gz ALL DEPENDS ${XRV_CHANGELOG_GZ})
foreach(component ${CPACK_COMPONENTS_ALL})
  string(TOUPPER ${component} upper)
  set(docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_DEBIAN_${upper}_PACKAGE_NAME})
  install(FILES ${PROJECT_SOURCE_DIR}/data/copyright ${XRV_CHANGELOG_GZ}
          DESTINATION ${docdir} COMPONENT ${component})
endforeach()

xrv_cpack_at_release_time()
include(CPack)
