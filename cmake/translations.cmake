# The window programs' English: data/translations/xrv_en.ts, built into a .qm by Qt's own
# lrelease and carried inside the programs as a resource, so every package and the Windows
# installer have it wherever the programs go. A Qt built for another system (MinGW) has no
# Linguist tools of its own: the build machine's lrelease serves, as its moc and rcc do.
set(XRV_TRANSLATION_SOURCE ${PROJECT_SOURCE_DIR}/data/translations/xrv_en.ts)
find_package(Qt6 QUIET COMPONENTS LinguistTools)
if(TARGET Qt6::lrelease)
  set(XRV_LRELEASE $<TARGET_FILE:Qt6::lrelease>)
else()
  find_program(XRV_LRELEASE NAMES lrelease lrelease-qt6
               PATHS /usr/lib/qt6/bin /usr/lib/qt6/libexec NO_CMAKE_FIND_ROOT_PATH REQUIRED)
endif()

# Reads the marked texts out of the sources into the .ts (run by hand after changing texts:
# `cmake --build build --target update_translations`); a test keeps the two in step.
if(TARGET Qt6::lupdate)
  set(XRV_LUPDATE $<TARGET_FILE:Qt6::lupdate>)
  set(XRV_TRANSLATED_FOLDERS core catalogue links dialogs shell xrvset xrvnet)
  set(XRV_LUPDATE_OPTIONS -silent -no-obsolete -locations none -source-language ja -target-language en
      -tr-function-alias QT_TRANSLATE_NOOP+=XRV_TEXT,QT_TRANSLATE_NOOP+=XRV_MESSAGE)
  add_custom_target(update_translations
    COMMAND ${XRV_LUPDATE} ${XRV_LUPDATE_OPTIONS} ${XRV_TRANSLATED_FOLDERS} -ts ${XRV_TRANSLATION_SOURCE}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} VERBATIM)
endif()

# The .qm built from the .ts, in the resource ":/i18n/xrv_en.qm" of `target`.
function(xrv_add_translations target)
  set(qm ${CMAKE_CURRENT_BINARY_DIR}/i18n/xrv_en.qm)
  add_custom_command(OUTPUT ${qm}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/i18n
    COMMAND ${XRV_LRELEASE} -silent ${XRV_TRANSLATION_SOURCE} -qm ${qm}
    DEPENDS ${XRV_TRANSLATION_SOURCE} VERBATIM)
  set_source_files_properties(${qm} PROPERTIES GENERATED TRUE)
  # The first resource format records no file times, so builds of the same sources are the
  # same bytes while a changed .qm still rebuilds the resource.
  qt_add_resources(${target} xrv_translations PREFIX /i18n BASE ${CMAKE_CURRENT_BINARY_DIR}/i18n
                   OPTIONS --format-version 1 FILES ${qm})
endfunction()
