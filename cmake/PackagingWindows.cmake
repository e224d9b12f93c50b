# The Windows installer (NSIS) and, for those who do not install, a ZIP of the same programs.
# Included by Packaging.cmake before CPack, in place of the Debian package.

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Genleşme")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Genleşme")
set(CPACK_NSIS_PACKAGE_NAME "Genleşme")
set(CPACK_NSIS_DISPLAY_NAME "Genleşme ${PROJECT_VERSION}")
# The installer is a 64-bit program (see tools/windows/makensis.sh), so Program Files is the
# 64-bit one.
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
# The Start-menu entry of the window program, in a Start-menu folder of the same name beside
# the uninstaller's entry.
set(CPACK_PACKAGE_EXECUTABLES genlesme "Genleşme")
set(CPACK_NSIS_INSTALLED_ICON_NAME bin\\\\genlesme.exe)
# The product's face on the installer and the uninstaller: the program's icon, and the pictures
# of the welcome and finish pages and of the other pages' header, drawn by the build
# (Windows.cmake).
set(CPACK_NSIS_MUI_ICON ${GENLESME_WINDOWS_ART_DIR}/genlesme.ico)
set(CPACK_NSIS_MUI_UNIICON ${GENLESME_WINDOWS_ART_DIR}/genlesme.ico)
set(CPACK_NSIS_MUI_WELCOMEFINISHPAGE_BITMAP ${GENLESME_WINDOWS_ART_DIR}/welcome.bmp)
set(CPACK_NSIS_MUI_UNWELCOMEFINISHPAGE_BITMAP ${GENLESME_WINDOWS_ART_DIR}/welcome.bmp)
set(CPACK_NSIS_MUI_HEADERIMAGE ${GENLESME_WINDOWS_ART_DIR}/header.bmp)
# The finish page offers to start the program (in bin, CPack's folder of the programs), ticked;
# its text is NsisTemplate.cmake's.
set(CPACK_NSIS_MUI_FINISHPAGE_RUN genlesme.exe)
set(CPACK_NSIS_MODIFY_PATH OFF)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_EXECUTABLE ${PROJECT_SOURCE_DIR}/tools/windows/makensis.sh)
# No licence page: the GPL asks nothing of a user who only installs and runs the program, so
# there is nothing to accept. Its text goes beside the programs, named for Notepad to open.
set(CPACK_NSIS_IGNORE_LICENSE_PAGE ON)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
# CPack's script with the product's texts in the user's language, the Add/Remove Programs
# entries as Windows documents them, a version record and the product's name at the bottom of
# the pages (NsisTemplate.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/NsisTemplate.cmake)
genlesme_write_nsis_template(${PROJECT_BINARY_DIR}/windows/nsis)
list(PREPEND CPACK_MODULE_PATH ${PROJECT_BINARY_DIR}/windows/nsis)
# Uninstalling leaves nothing behind: CPack's uninstaller removes the product's key under the
# vendor's but keeps the vendor's key itself.
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS
  "DeleteRegKey SHCTX 'Software\\\\${CPACK_PACKAGE_VENDOR}\\\\${CPACK_PACKAGE_INSTALL_REGISTRY_KEY}'
  DeleteRegKey /ifempty SHCTX 'Software\\\\${CPACK_PACKAGE_VENDOR}'")
