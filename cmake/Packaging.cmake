# Desktop integration and the Debian package. `cmake --install` puts the programs in bin and,
# with the window, the desktop entry and the AppStream metadata where desktops and software
# centres look for them; `cpack -G DEB` packs the same tree.

# Desktop entries and AppStream metadata are for Linux desktops only.
if(GENLESME_BUILD_GUI AND NOT WIN32)
  set(genlesme_app_id org.genlesme.genlesme)
  configure_file(${PROJECT_SOURCE_DIR}/app/${genlesme_app_id}.metainfo.xml.in
    ${PROJECT_BINARY_DIR}/app/${genlesme_app_id}.metainfo.xml @ONLY)
  install(FILES ${PROJECT_SOURCE_DIR}/app/${genlesme_app_id}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_BINARY_DIR}/app/${genlesme_app_id}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

if(UNIX AND NOT APPLE)
  include(${CMAKE_CURRENT_LIST_DIR}/DebianDocs.cmake)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME genlesme)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Genleşme")
set(CPACK_PACKAGE_CONTACT "Genleşme maintainers <maintainers@genlesme.org>")
# GPL-3.0-or-later. The Debian package names it in its copyright file instead (DebianDocs.cmake).
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "closed expansion tank sizing for hot-water heating")
# One string, not a list: list items would be joined with ";" into the package's description,
# whose lines Debian keeps to 80 characters.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Kapalı Genleşme Deposu Hesabı: a small calculator, worded in Turkish, that\n"
  "sizes the closed expansion tank of a hot-water heating installation from the\n"
  "boiler capacity, the storey height, the number of storeys and the radiator\n"
  "type. genlesme opens its window, and genlesme-cli computes the same volume\n"
  "on the command line.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The libraries the programs link come from dpkg-shlibdeps; the Qt platform plugins (X11,
# Wayland) are loaded at run time, where it cannot see them, and without one no window opens.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(GENLESME_BUILD_GUI)
  # Qt's own texts (the edit menu, the message box's button) in the user's language.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
  # The first of the faces that stand in for the window's designed font.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2 | fonts-dejavu-core")
endif()
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/PackagingWindows.cmake)
endif()
include(CPack)
