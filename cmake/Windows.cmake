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

genlesme_add_version_record(genlesme-cli "${PROJECT_DESCRIPTION} (komut satırı)")
set(genlesme_windows_programs genlesme-cli)
if(GENLESME_BUILD_GUI)
  genlesme_add_version_record(genlesme "${PROJECT_DESCRIPTION}")
  target_sources(genlesme PRIVATE ${PROJECT_SOURCE_DIR}/app/windows/genlesme.rc)
  set_property(SOURCE ${PROJECT_SOURCE_DIR}/app/windows/genlesme.rc APPEND PROPERTY
    OBJECT_DEPENDS ${PROJECT_SOURCE_DIR}/app/windows/genlesme.manifest)
  list(APPEND genlesme_windows_programs genlesme)
endif()

foreach(program IN LISTS genlesme_windows_programs)
  target_link_options(${program} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-s>)
endforeach()
