# SPDX-License-Identifier: GPL-3.0-or-later
# Translations: translations/*.ts compiled to .qm at build time and built into the editor.
find_program(LRELEASE_EXECUTABLE lrelease HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} /usr/lib/qt6/bin
             REQUIRED)
find_program(LUPDATE_EXECUTABLE lupdate HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} /usr/lib/qt6/bin
             REQUIRED)
file(GLOB TESSALY_TS_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/translations/*.ts)
set(TESSALY_QM_FILES)
foreach(ts ${TESSALY_TS_FILES})
  get_filename_component(name ${ts} NAME_WE)
  set(qm ${CMAKE_BINARY_DIR}/i18n/${name}.qm)
  add_custom_command(OUTPUT ${qm} COMMAND ${LRELEASE_EXECUTABLE} -silent ${ts} -qm ${qm} DEPENDS ${ts}
                     COMMENT "Compiling ${name}.ts")
  list(APPEND TESSALY_QM_FILES ${qm})
endforeach()
set_source_files_properties(${TESSALY_QM_FILES} PROPERTIES GENERATED TRUE)
qt_add_resources(tessaly_gui tessaly_translations PREFIX "/i18n" BASE ${CMAKE_BINARY_DIR}/i18n
                 FILES ${TESSALY_QM_FILES})

# lupdate cannot see the ribbon's texts, which are data: this prints them for it.
add_executable(tessaly_ribbon_texts EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/tools/ribbon_texts.cpp)
target_link_libraries(tessaly_ribbon_texts PRIVATE tessaly_gui)
add_custom_target(translations
  COMMAND bash ${PROJECT_SOURCE_DIR}/tools/update-translations.sh ${CMAKE_BINARY_DIR}
  DEPENDS tessaly_ribbon_texts
  COMMENT "Refreshing translations/*.ts from the code"
  USES_TERMINAL)
