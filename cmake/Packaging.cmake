# SPDX-License-Identifier: GPL-3.0-or-later
# What a desktop needs installed, under any prefix, and the .deb made from it (make package).
include(GNUInstallDirs)

# PNG icons drawn from the SVG at build time; the SVG itself is the scalable one.
add_executable(tessaly_make_icons ${PROJECT_SOURCE_DIR}/tools/make_icons.cpp)
target_link_libraries(tessaly_make_icons PRIVATE Qt6::Gui)
set(TESSALY_ICON_SIZES 16 22 24 32 48 64 128 256)
set(ICONS_DIR ${CMAKE_BINARY_DIR}/icons)
set(ICON_FILES)
foreach(size ${TESSALY_ICON_SIZES})
  list(APPEND ICON_FILES ${ICONS_DIR}/${size}x${size}/apps/tessaly.png)
endforeach()
add_custom_command(OUTPUT ${ICON_FILES}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:tessaly_make_icons>
          ${PROJECT_SOURCE_DIR}/packaging/tessaly.svg ${ICONS_DIR} ${TESSALY_ICON_SIZES}
  DEPENDS tessaly_make_icons ${PROJECT_SOURCE_DIR}/packaging/tessaly.svg
  COMMENT "Drawing the PNG icons from the SVG")
add_custom_target(icons ALL DEPENDS ${ICON_FILES})
install(DIRECTORY ${ICONS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

# Manual pages and shell completions: whichever are there. Manuals go in compressed, as
# Debian's policy asks.
file(GLOB TESSALY_MAN_PAGES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/man/*.1)
set(MAN_GZ)
foreach(page ${TESSALY_MAN_PAGES})
  get_filename_component(name ${page} NAME)
  set(gz ${CMAKE_BINARY_DIR}/man/${name}.gz)
  add_custom_command(OUTPUT ${gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND gzip -9n -c ${page} > ${gz}
    DEPENDS ${page})
  list(APPEND MAN_GZ ${gz})
endforeach()
set(CHANGELOG_GZ ${CMAKE_BINARY_DIR}/doc/changelog.gz)
add_custom_command(OUTPUT ${CHANGELOG_GZ}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/doc
  COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/packaging/changelog > ${CHANGELOG_GZ}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog)
add_custom_target(manuals ALL DEPENDS ${MAN_GZ} ${CHANGELOG_GZ})
install(FILES ${MAN_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
file(GLOB TESSALY_COMPLETIONS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/completions/*)
install(FILES ${TESSALY_COMPLETIONS} DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# The metainfo's media types come from the desktop file's MimeType line: one list to keep.
set(DESKTOP_FILE ${PROJECT_SOURCE_DIR}/packaging/tessaly.desktop)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${DESKTOP_FILE})
file(STRINGS ${DESKTOP_FILE} mime_line REGEX "^MimeType=")
string(REGEX REPLACE "^MimeType=" "" mime_line "${mime_line}")
string(REGEX MATCHALL "[a-zA-Z0-9/+._-]+" mime_list "${mime_line}")
set(TESSALY_MEDIATYPES)
foreach(type ${mime_list})
  if(type)
    string(APPEND TESSALY_MEDIATYPES "    <mediatype>${type}</mediatype>\n")
  endif()
endforeach()
string(STRIP "${TESSALY_MEDIATYPES}" TESSALY_MEDIATYPES)
set(METAINFO ${CMAKE_BINARY_DIR}/io.github.tessaly.tessaly.metainfo.xml)
configure_file(${PROJECT_SOURCE_DIR}/packaging/io.github.tessaly.tessaly.metainfo.xml.in ${METAINFO} @ONLY)
install(FILES ${METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${CHANGELOG_GZ}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tessaly)

# make package: a .deb whose dependencies dpkg-shlibdeps computes from the programs, plus what
# they load at run time and dpkg-shlibdeps cannot see (the Qt platform and image plugins, the
# font "Arial" resolves to).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessaly)
set(CPACK_PACKAGE_VENDOR "Tessaly")
set(CPACK_PACKAGE_CONTACT "Tessaly developers <tessaly@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "photo collage editor and command-line collage maker")
set(CPACK_PACKAGE_DESCRIPTION
    "Tessaly arranges photos into collages: grids, random mosaics, scattered
photos, circles and hearts, with captions, frames and shadows. The finished
collage is written at full page size as JPEG, PNG, BMP, GIF, TIFF or PDF,
printed, or set as the desktop wallpaper.

tessaly-cli makes the same collages without a window, for scripts.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://github.com/tessaly/tessaly")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-image-formats-plugins, libqt6svg6, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
include(CPack)
