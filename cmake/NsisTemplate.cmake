# CPack's NSIS script, with what its template hard-codes made the product's own: the texts it
# shows in English whatever the installer's language (the question before replacing an
# installed version, the failure of that uninstall, the Start-menu entry of the uninstaller) in
# Turkish on a Turkish system and in English on any other, the entries of Add/Remove Programs
# typed as Windows documents them, a version record for the installer itself, and the
# product's name in place of the installer maker's at the bottom of the pages, the header
# picture on the right as Windows' own wizards have it, the finish page's offer to start the
# program, and a new version installed where the installed one lies. The pages' Turkish comes
# from NSIS's Turkish language files with their misspellings mended. CMake's template and
# NSIS's files are edited at configure time, each edit checked, so that a version that reads
# otherwise stops the build here instead of producing a different installer.
#
# genlesme_write_nsis_template(DIRECTORY) writes NSIS.template.in and the Turkish language files
# into DIRECTORY, for CPACK_MODULE_PATH. The product's name is written out in the texts, since
# Turkish inflects it.

function(genlesme_nsis_edit variable old new)
  string(FIND "${${variable}}" "${old}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "CPack's NSIS template has no '${old}'; the edits in "
      "${CMAKE_CURRENT_FUNCTION_LIST_FILE} need updating for CMake ${CMAKE_VERSION}")
  endif()
  string(REPLACE "${old}" "${new}" edited "${${variable}}")
  set(${variable} "${edited}" PARENT_SCOPE)
endfunction()

# NSIS's Turkish texts as a Turkish reader expects them: the dotless ı, ş and ğ where the files
# have i, s and g, one space between words, and the few words that are misspelt. Written into
# DIRECTORY as Turkish.nlf (the buttons and the inner texts) and Turkish.nsh (the pages' titles
# and texts), which the installer loads in place of NSIS's own.
function(genlesme_write_nsis_turkish directory)
  find_path(GENLESME_NSIS_LANGUAGE_DIR Turkish.nlf
    PATHS "/usr/share/nsis/Contrib/Language files" "/usr/local/share/nsis/Contrib/Language files"
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  file(READ "${GENLESME_NSIS_LANGUAGE_DIR}/Turkish.nlf" nlf)
  genlesme_nsis_edit(nlf
    "aşağıdaki dizinde kurulacak. Farklı bir dizinde kurmak için"
    "aşağıdaki dizine kurulacak. Farklı bir dizine kurmak için")
  file(WRITE ${directory}/Turkish.nlf "${nlf}")

  file(READ "${GENLESME_NSIS_LANGUAGE_DIR}/Turkish.nsh" nsh)
  foreach(edit
      "diğer programlari kapatmanızı|diğer programları kapatmanızı"
      "\"Hedef dizini seçimi\"|\"Hedef dizin seçimi\""
      "istediğiniz dizini şeçiniz.|istediğiniz dizini seçiniz."
      "kaldırmak istediginiz dizini|kaldırmak istediğiniz dizini"
      "kurmak istediginiz bileşenleri|kurmak istediğiniz bileşenleri"
      "Bileşen Şeçimi|Bileşen Seçimi"
      "Kaldırılıcak Dizin|Kaldırılacak Dizin"
      "programının kadırılımı boyunca|programının kaldırılması boyunca"
      "Kaldırım işlemeni başlatmadan|Kaldırma işlemini başlatmadan"
      "asagidaki onay düğmesini|aşağıdaki onay düğmesini"
      "\"Litfen $(^NameDA)|\"Lütfen $(^NameDA)"
      "Kaldırma İşlemi Tamamlandır|Kaldırma İşlemi Tamamlandı"
      "$(^NameDA)  bilgisayariniza yüklendi.|$(^NameDA) bilgisayarınıza yüklendi."
      "gerekiyor.Bilgisayarınızı|gerekiyor. Bilgisayarınızı"
      "kısayollarının konulacagı|kısayollarının konulacağı"
      "programını sisteminizden kaldırma.\"|programını sisteminizden kaldırın.\""
      "$(^Name) Programi Kaldırma işleminden|$(^Name) programını kaldırma işleminden"
      "Sihirbazı kapatmak için 'bitir'e|Sihirbazı kapatmak için 'Bitir'e")
    string(REPLACE "|" ";" edit "${edit}")
    list(GET edit 0 old)
    list(GET edit 1 new)
    genlesme_nsis_edit(nsh "${old}" "${new}")
  endforeach()
  file(WRITE ${directory}/Turkish.nsh "${nsh}")
endfunction()

function(genlesme_write_nsis_template directory)
  set(source ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in)
  file(READ ${source} template)
  set(uninstall_key
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@")

  # The product's texts: Turkish for Turkish, English for every other language the installer
  # carries (a language without them would fall back to English with a warning for each).
  set(shortcut_tr "Genleşme'yi Kaldır")
  set(shortcut_en "Uninstall Genleşme")
  # The finish page's tick box keeps, in the other languages, NSIS's own translation.
  set(texts_tr
    "GenlesmeAlreadyInstalled=Genleşme zaten kurulu.$\\n$\\nYenisi kurulmadan önce eski sürüm kaldırılsın mı?"
    "GenlesmeUninstallFailed=Eski sürüm kaldırılamadı."
    "GenlesmeUninstallShortcut=${shortcut_tr}"
    "GenlesmeRun=Genleşme'yi başlat")
  set(texts_en
    "GenlesmeAlreadyInstalled=Genleşme is already installed.$\\n$\\nDo you want to uninstall the old version before installing the new one?"
    "GenlesmeUninstallFailed=The old version could not be uninstalled."
    "GenlesmeUninstallShortcut=${shortcut_en}"
    "GenlesmeRun=$(MUI_TEXT_FINISH_RUN)")
  string(REGEX MATCHALL "MUI_LANGUAGE \"[A-Za-z]+\"" languages "${template}")
  set(strings "")
  foreach(language IN LISTS languages)
    string(REGEX REPLACE "MUI_LANGUAGE \"([A-Za-z]+)\"" "\\1" language "${language}")
    string(TOUPPER "${language}" language)
    if(language STREQUAL "TURKISH")
      set(texts ${texts_tr})
    else()
      set(texts ${texts_en})
    endif()
    foreach(text IN LISTS texts)
      string(REGEX MATCH "^([A-Za-z]+)=(.*)$" ignored "${text}")
      string(APPEND strings "  LangString ${CMAKE_MATCH_1} \${LANG_${language}} \"${CMAKE_MATCH_2}\"\n")
    endforeach()
  endforeach()

  set(version "@CPACK_PACKAGE_VERSION@")
  genlesme_nsis_edit(template ";--------------------------------\n;Reserve Files" "\
;--------------------------------
;The product's texts and the installer's version record

${strings}
  VIProductVersion \"${version}\"
  VIFileVersion \"${version}\"
  VIAddVersionKey /LANG=\${LANG_ENGLISH} \"ProductName\" \"@CPACK_NSIS_PACKAGE_NAME@\"
  VIAddVersionKey /LANG=\${LANG_ENGLISH} \"ProductVersion\" \"${version}\"
  VIAddVersionKey /LANG=\${LANG_ENGLISH} \"FileVersion\" \"${version}\"
  VIAddVersionKey /LANG=\${LANG_ENGLISH} \"FileDescription\" \"${PROJECT_DESCRIPTION} (kurulum)\"
  VIAddVersionKey /LANG=\${LANG_ENGLISH} \"LegalCopyright\" \"© 2026 Genleşme maintainers\"

  !include FileFunc.nsh

;--------------------------------
;Reserve Files")

  # The program's pictures: the header's on the right, where Windows' own wizards have it.
  genlesme_nsis_edit(template "  !define MUI_HEADERIMAGE\n"
    "  !define MUI_HEADERIMAGE\n  !define MUI_HEADERIMAGE_RIGHT\n")
  genlesme_nsis_edit(template "@CPACK_NSIS_INSTALLER_MUI_FINISHPAGE_RUN_CODE@\n" "\
@CPACK_NSIS_INSTALLER_MUI_FINISHPAGE_RUN_CODE@
!define MUI_FINISHPAGE_RUN_TEXT \"$(GenlesmeRun)\"
")
  # A new version goes where the installed one lies, unless /D= names another folder.
  genlesme_nsis_edit(template
    "  InstallDir \"@CPACK_NSIS_INSTALL_ROOT@\\@CPACK_PACKAGE_INSTALL_DIRECTORY@\"\n" "\
  InstallDir \"@CPACK_NSIS_INSTALL_ROOT@\\@CPACK_PACKAGE_INSTALL_DIRECTORY@\"
  InstallDirRegKey HKLM \"${uninstall_key}\" \"InstallLocation\"
")
  # Turkish from the mended files: what the Modern UI's MUI_LANGUAGE does, with the files taken
  # from this folder (its own takes them from NSIS's; the language menu, the rest of that macro,
  # is not shown by this installer).
  genlesme_write_nsis_turkish(${directory})
  genlesme_nsis_edit(template "  !insertmacro MUI_LANGUAGE \"Turkish\"\n" "\
  !insertmacro MUI_INSERT
  LoadLanguageFile \"${directory}/Turkish.nlf\"
  !insertmacro LANGFILE_INCLUDE_WITHDEFAULT \"${directory}/Turkish.nsh\" \\
    \"\${NSISDIR}\\Contrib\\Language files\\English.nsh\"
")

  # The line at the bottom of the pages names the product, not the installer maker. (CPack's
  # own setting of it trims the line, which makensis cannot do on Linux.)
  genlesme_nsis_edit(template "@CPACK_NSIS_BRANDING_TEXT_CODE@"
    "BrandingText \"@CPACK_NSIS_PACKAGE_NAME@\"")
  genlesme_nsis_edit(template
    "\"@CPACK_NSIS_PACKAGE_NAME@ is already installed. $\\n$\\nDo you want to uninstall the old version before installing the new one?\""
    "\"$(GenlesmeAlreadyInstalled)\"")
  genlesme_nsis_edit(template "\"Uninstall failed.\"" "\"$(GenlesmeUninstallFailed)\"")
  genlesme_nsis_edit(template
    "CreateShortCut \"$SMPROGRAMS\\$STARTMENU_FOLDER\\Uninstall.lnk\""
    "CreateShortCut \"$SMPROGRAMS\\$STARTMENU_FOLDER\\$(GenlesmeUninstallShortcut).lnk\"")
  # The uninstaller removes the entry under either name, in case the system's language
  # changed since the installation.
  genlesme_nsis_edit(template "  Delete \"$SMPROGRAMS\\$MUI_TEMP\\Uninstall.lnk\"\n" "\
  Delete \"$SMPROGRAMS\\$MUI_TEMP\\${shortcut_tr}.lnk\"
  Delete \"$SMPROGRAMS\\$MUI_TEMP\\${shortcut_en}.lnk\"
")

  # Add/Remove Programs: NoRepair and NoModify are DWORDs; where the product lies and how much
  # room it takes (in KiB) are there too.
  genlesme_nsis_edit(template "  Push \"NoRepair\"\n  Push \"1\"\n  Call ConditionalAddToRegistry\n"
    "  WriteRegDWORD SHCTX \"${uninstall_key}\" \"NoRepair\" 1\n")
  genlesme_nsis_edit(template "  Push \"NoModify\"\n  Push \"1\"\n  Call ConditionalAddToRegistry\n"
    "  WriteRegDWORD SHCTX \"${uninstall_key}\" \"NoModify\" 1\n")
  genlesme_nsis_edit(template "@CPACK_NSIS_EXTRA_INSTALL_COMMANDS@\n" "\
@CPACK_NSIS_EXTRA_INSTALL_COMMANDS@
  WriteRegStr SHCTX \"${uninstall_key}\" \"InstallLocation\" \"$INSTDIR\"
  \${GetSize} \"$INSTDIR\" \"/S=0K\" $0 $1 $2
  WriteRegDWORD SHCTX \"${uninstall_key}\" \"EstimatedSize\" $0
")

  file(WRITE ${directory}/NSIS.template.in "${template}")
endfunction()
