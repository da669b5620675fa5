# The Windows installer: `cpack -G NSIS` in a windows-qt build (scripts/windows-package.sh),
# from the template in cmake/nsis. It installs the programs, the Qt DLLs and plugins they load,
# the MinGW runtime, Qt's Japanese translation and the icons, for the current user or for every
# user; Start-menu entries for XRVSET and XRVNET; "Open with" for .dat; and cmd, the folder of
# the command files that start xrvctl and xrvsim, on PATH. The uninstaller removes exactly what
# it installed.
find_program(XRV_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(XRV_ICOTOOL icotool REQUIRED)

set(XRV_COPYRIGHT "Copyright 2026 ${XRV_COMPANY}")
set(XRV_VERSION_QUAD ${PROJECT_VERSION}.0)

# Each program carries its version details (Explorer's Details tab), a manifest (run as the
# user who starts it, per-monitor DPI awareness, Windows 10 and 11) and, for the window
# programs, the icon rendered from the menu icon's SVG.
function(xrv_windows_resources program description)
  set(XRV_RC_NAME ${program})
  set(XRV_RC_DESCRIPTION ${description})
  set(XRV_RC_MANIFEST ${PROJECT_BINARY_DIR}/resources/${program}.manifest)
  set(XRV_RC_ICON "")
  set(svg ${PROJECT_SOURCE_DIR}/data/icons/jp.xrv.${program}.svg)
  if(EXISTS ${svg})
    set(dir ${PROJECT_BINARY_DIR}/icons/${program})
    set(ico ${PROJECT_BINARY_DIR}/icons/${program}.ico)
    set(pngs)
    set(renders)
    foreach(size 16 24 32 48 256)
      list(APPEND pngs ${dir}/${size}.png)
      list(APPEND renders COMMAND ${XRV_RSVG_CONVERT} -w ${size} -h ${size} -o ${dir}/${size}.png
           ${svg})
    endforeach()
    add_custom_command(
      OUTPUT ${ico}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      ${renders}
      COMMAND ${XRV_ICOTOOL} -c -o ${ico} ${pngs}
      DEPENDS ${svg}
      VERBATIM)
    add_custom_target(${program}_icon DEPENDS ${ico})
    add_dependencies(${program} ${program}_icon)
    install(FILES ${ico} DESTINATION icons)
    set(XRV_RC_ICON "1 ICON \"${ico}\"")
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/program.manifest.in ${XRV_RC_MANIFEST} @ONLY)
  set(rc ${PROJECT_BINARY_DIR}/resources/${program}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/program.rc.in ${rc} @ONLY)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${XRV_RC_MANIFEST};${ico}")
  target_sources(${program} PRIVATE ${rc})
endfunction()
xrv_windows_resources(xrvset "XRVSET: XRV switcher settings over a serial line or TCP/IP")
xrv_windows_resources(xrvnet "XRVNET: XRV switcher settings over RS-232C or TCP/IP, client or server")
xrv_windows_resources(xrvctl "xrvctl: XRV switcher settings from the command line")
xrv_windows_resources(xrvsim "xrvsim: the virtual XRV switcher")

set(xrv_qt_dlls Core Gui Widgets Network)
list(TRANSFORM xrv_qt_dlls PREPEND ${XRV_QT_MINGW}/bin/Qt6)
list(TRANSFORM xrv_qt_dlls APPEND .dll)
# The compiler's runtime, which Qt's DLLs take as DLLs.
set(xrv_runtime)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  list(APPEND xrv_runtime ${path})
endforeach()
install(FILES ${xrv_qt_dlls} ${xrv_runtime} DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${XRV_QT_MINGW}/plugins/platforms/qwindows.dll DESTINATION plugins/platforms)
install(FILES ${XRV_QT_MINGW}/plugins/styles/qwindowsvistastyle.dll DESTINATION plugins/styles)
# The same file on every platform, from Debian's qt6-translations-l10n.
find_file(XRV_QTBASE_JA qtbase_ja.qm PATHS /usr/share/qt6/translations NO_CMAKE_FIND_ROOT_PATH
          REQUIRED)
install(FILES ${XRV_QTBASE_JA} DESTINATION translations)
# Qt finds its plugins and translations from the folder above the programs.
file(WRITE ${PROJECT_BINARY_DIR}/qt.conf "[Paths]\nPrefix = ..\n")
install(FILES ${PROJECT_BINARY_DIR}/qt.conf DESTINATION ${CMAKE_INSTALL_BINDIR})

# The command-line tools are started from PATH through command files, so that no folder of
# DLLs is on PATH.
foreach(tool xrvctl xrvsim)
  file(WRITE ${PROJECT_BINARY_DIR}/cmd/${tool}.cmd "@\"%~dp0..\\bin\\${tool}.exe\" %*\r\n")
  install(FILES ${PROJECT_BINARY_DIR}/cmd/${tool}.cmd DESTINATION cmd)
endforeach()

# The licence page's text in each language of the installer: plain text, UTF-8 with the byte
# order mark that tells NSIS so.
string(ASCII 239 187 191 xrv_utf8_bom)
foreach(language en ja)
  configure_file(${PROJECT_SOURCE_DIR}/data/licence/${language}.txt.in
                 ${PROJECT_BINARY_DIR}/licence/${language}.txt.plain @ONLY)
  file(READ ${PROJECT_BINARY_DIR}/licence/${language}.txt.plain text)
  file(WRITE ${PROJECT_BINARY_DIR}/licence/${language}.txt "${xrv_utf8_bom}${text}")
endforeach()

set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_NAME XRV)
set(CPACK_PACKAGE_VENDOR ${XRV_COMPANY})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME xrv-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY XRV)
set(CPACK_MONOLITHIC_INSTALL ON)
set(CPACK_STRIP_FILES ON)
# The project's own template (CPack looks in CMAKE_MODULE_PATH first), with what it needs.
list(PREPEND CMAKE_MODULE_PATH ${PROJECT_SOURCE_DIR}/cmake/nsis)
set(CPACK_XRV_ICON ${PROJECT_BINARY_DIR}/icons/xrvset.ico)
set(CPACK_XRV_LICENCE_EN ${PROJECT_BINARY_DIR}/licence/en.txt)
set(CPACK_XRV_LICENCE_JA ${PROJECT_BINARY_DIR}/licence/ja.txt)
set(CPACK_XRV_VERSION_QUAD ${XRV_VERSION_QUAD})
set(CPACK_XRV_COPYRIGHT ${XRV_COPYRIGHT})
xrv_cpack_at_release_time()
include(CPack)
