# Windows: the programs' own resources (version record, and for the window the application
# manifest), linked so that they need only Windows' own DLLs (the toolchain links the C and C++
# run-time libraries statically, the Qt used is a static build), and stripped.
# tools/windows/ cross-builds them on Linux.

# The version record of `target`, 1.0.0.0 from the project version, with the product and the
# program's description.
function(genlesme_add_version_record target description)
  set(GENLESME_RC_NAME ${target})
  set(GENLESME_RC_FILE_DESCRIPTION "${description}")
  set(rc_file ${PROJECT_BINARY_DIR}/windows/${target}_version.rc)
  configure_file(${PROJECT_SOURCE_DIR}/app/windows/version.rc.in ${rc_file} @ONLY)
  target_sources(${target} PRIVATE ${rc_file})
endfunction()

# The window program's icon and the installer's pictures, drawn at build time from the product's
# drawing (tools/windows/draw_icons.sh); PackagingWindows.cmake hands them to the installer.
set(GENLESME_WINDOWS_ART_DIR ${PROJECT_BINARY_DIR}/windows/art)
set(genlesme_windows_art ${GENLESME_WINDOWS_ART_DIR}/genlesme.ico
  ${GENLESME_WINDOWS_ART_DIR}/welcome.bmp ${GENLESME_WINDOWS_ART_DIR}/header.bmp)
add_custom_command(OUTPUT ${genlesme_windows_art}
  COMMAND ${PROJECT_SOURCE_DIR}/tools/windows/draw_icons.sh ${PROJECT_SOURCE_DIR}/web/icon.svg
    ${GENLESME_WINDOWS_ART_DIR}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/windows/draw_icons.sh ${PROJECT_SOURCE_DIR}/web/icon.svg
  COMMENT "Drawing the Windows icon and the installer's pictures" VERBATIM)
add_custom_target(genlesme_windows_art ALL DEPENDS ${genlesme_windows_art})

genlesme_add_version_record(genlesme-cli "${PROJECT_DESCRIPTION} (komut satırı)")
set(genlesme_windows_programs genlesme-cli)
if(GENLESME_BUILD_GUI)
  genlesme_add_version_record(genlesme "${PROJECT_DESCRIPTION}")
  target_sources(genlesme PRIVATE ${PROJECT_SOURCE_DIR}/app/windows/genlesme.rc)
  set_property(SOURCE ${PROJECT_SOURCE_DIR}/app/windows/genlesme.rc APPEND PROPERTY
    OBJECT_DEPENDS ${PROJECT_SOURCE_DIR}/app/windows/genlesme.manifest)
  # The resource script finds the drawn icon in the art folder.
  set_property(SOURCE ${PROJECT_SOURCE_DIR}/app/windows/genlesme.rc TARGET_DIRECTORY genlesme
    APPEND PROPERTY OBJECT_DEPENDS ${GENLESME_WINDOWS_ART_DIR}/genlesme.ico)
  target_include_directories(genlesme PRIVATE
    $<$<COMPILE_LANGUAGE:RC>:${GENLESME_WINDOWS_ART_DIR}>)
  add_dependencies(genlesme genlesme_windows_art)
  list(APPEND genlesme_windows_programs genlesme)
  # Qt's own texts (the fields' edit menu, the buttons of message boxes) in Turkish, carried by
  # the program: the host's translation of the same Qt version, which the Windows Qt is built
  # from (Debian's qt6-translations-l10n). Other languages keep Qt's English.
  find_file(GENLESME_QTBASE_TR_QM qtbase_tr.qm
    PATHS ${QT_HOST_PATH}/share/qt6/translations /usr/share/qt6/translations
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  cmake_path(GET GENLESME_QTBASE_TR_QM PARENT_PATH qt_translations_dir)
  qt_add_resources(genlesme genlesme_qt_translations PREFIX /qt/translations
    BASE ${qt_translations_dir} FILES ${GENLESME_QTBASE_TR_QM})
endif()

foreach(program IN LISTS genlesme_windows_programs)
  target_link_options(${program} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-s>)
endforeach()
