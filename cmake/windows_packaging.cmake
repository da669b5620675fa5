# The Windows installer: `cpack -G NSIS` in a windows-qt build (scripts/windows-package.sh).
# It installs into Program Files\XRV: the programs, the Qt DLLs and plugins they load, the
# MinGW runtime, Qt's Japanese translation and the icons; Start-menu entries for XRVSET and
# XRVNET; bin on the system PATH for xrvctl. The uninstaller removes exactly what it installed.
find_program(XRV_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(XRV_ICOTOOL icotool REQUIRED)

# Rendered from the menu icons' SVG, and built into the programs.
foreach(program xrvset xrvnet)
  set(svg ${PROJECT_SOURCE_DIR}/data/icons/jp.xrv.${program}.svg)
  set(dir ${PROJECT_BINARY_DIR}/icons/${program})
  set(ico ${PROJECT_BINARY_DIR}/icons/${program}.ico)
  set(pngs)
  foreach(size 16 24 32 48 256)
    list(APPEND pngs ${dir}/${size}.png)
  endforeach()
  add_custom_command(
    OUTPUT ${ico}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${XRV_RSVG_CONVERT} -w 16 -h 16 -o ${dir}/16.png ${svg}
    COMMAND ${XRV_RSVG_CONVERT} -w 24 -h 24 -o ${dir}/24.png ${svg}
    COMMAND ${XRV_RSVG_CONVERT} -w 32 -h 32 -o ${dir}/32.png ${svg}
    COMMAND ${XRV_RSVG_CONVERT} -w 48 -h 48 -o ${dir}/48.png ${svg}
    COMMAND ${XRV_RSVG_CONVERT} -w 256 -h 256 -o ${dir}/256.png ${svg}
    COMMAND ${XRV_ICOTOOL} -c -o ${ico} ${pngs}
    DEPENDS ${svg}
    VERBATIM)
  add_custom_target(${program}_icon DEPENDS ${ico})
  set(rc ${PROJECT_BINARY_DIR}/icons/${program}.rc)
  file(WRITE ${rc} "1 ICON \"${ico}\"\n")
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${ico})
  target_sources(${program} PRIVATE ${rc})
  add_dependencies(${program} ${program}_icon)
  install(FILES ${ico} DESTINATION icons)
endforeach()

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

set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_NAME XRV)
set(CPACK_PACKAGE_VENDOR ${XRV_COMPANY})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME xrv-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY XRV)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY XRV)
set(CPACK_MONOLITHIC_INSTALL ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/data/copyright)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
# A 64-bit installer, as the programs are: it needs no 32-bit layer (nor Wine's wine32).
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_DISPLAY_NAME "XRV ${PROJECT_VERSION}")
set(CPACK_NSIS_PACKAGE_NAME "XRV ${PROJECT_VERSION}")
set(CPACK_NSIS_MUI_ICON ${PROJECT_BINARY_DIR}/icons/xrvset.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_BINARY_DIR}/icons/xrvset.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME bin\\\\xrvset.exe)
set(CPACK_NSIS_MENU_LINKS bin/xrvset.exe XRVSET bin/xrvnet.exe XRVNET)
# The template's own PATH functions, for every user, without its options page.
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS
    "StrCpy $ADD_TO_PATH_ALL_USERS 1\n  Push '$INSTDIR\\\\bin'\n  Call AddToPath")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS
    "StrCpy $ADD_TO_PATH_ALL_USERS 1\n  Push '$INSTDIR\\\\bin'\n  Call un.RemoveFromPath")
include(CPack)
