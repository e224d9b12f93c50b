# What a Debian system expects beside the programs: the copyright and the changelog under
# share/doc/genlesme, and a manual page for each program under share/man/man1, all compressed
# with `gzip -9n` (no name or time stamp, so that two builds of one version are identical).
# `cmake --install` places them, and `cpack -G DEB` packs them.

find_program(GENLESME_GZIP gzip REQUIRED)
set(genlesme_doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/genlesme)
set(genlesme_debian_dir ${PROJECT_BINARY_DIR}/debian)

install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright DESTINATION ${genlesme_doc_dir})

configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${genlesme_debian_dir}/changelog.in
  @ONLY)
add_custom_command(OUTPUT ${genlesme_debian_dir}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E copy changelog.in changelog
  COMMAND ${GENLESME_GZIP} -9nf changelog
  DEPENDS ${genlesme_debian_dir}/changelog.in
  WORKING_DIRECTORY ${genlesme_debian_dir}
  VERBATIM)
set(genlesme_debian_outputs ${genlesme_debian_dir}/changelog.gz)
install(FILES ${genlesme_debian_dir}/changelog.gz DESTINATION ${genlesme_doc_dir})

# The pages are written by help2man from what the programs print for --help and --version, so
# they say what the programs say. That means running them here: a cross build goes without.
if(CMAKE_CROSSCOMPILING)
  message(STATUS "Cross build: no manual pages (help2man must run the programs)")
else()
  find_program(GENLESME_HELP2MAN help2man REQUIRED)

  # name: the program; executable: what help2man runs for its texts (a target or a file);
  # other: the page to refer to.
  function(genlesme_manual_page name executable summary other)
    if(TARGET ${executable})
      set(executable_file $<TARGET_FILE:${executable}>)
    else()
      set(executable_file ${executable})
    endif()
    set(page ${genlesme_debian_dir}/man/${name}.1)
    file(CONFIGURE OUTPUT ${genlesme_debian_dir}/man/${name}.h2m
      CONTENT "[SEE ALSO]\n.BR ${other} (1)\n")
    add_custom_command(OUTPUT ${page}.gz
      COMMAND ${GENLESME_HELP2MAN} --no-info --locale=C.UTF-8 --section=1 --name=${summary}
        --include=${name}.h2m --output=${name}.1 ${executable_file}
      COMMAND ${GENLESME_GZIP} -9nf ${name}.1
      DEPENDS ${executable} ${genlesme_debian_dir}/man/${name}.h2m
      WORKING_DIRECTORY ${genlesme_debian_dir}/man
      VERBATIM)
    set(genlesme_debian_outputs ${genlesme_debian_outputs} ${page}.gz PARENT_SCOPE)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endfunction()

  genlesme_manual_page(genlesme-cli genlesme-cli
    "size a closed expansion tank from the command line" genlesme)
  if(GENLESME_BUILD_GUI)
    # The window program takes no arguments and so has no --help to read: a script prints the
    # page's text in its place.
    set(genlesme_help ${genlesme_debian_dir}/genlesme-help.sh)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/genlesme-help.sh.in ${genlesme_help} @ONLY
      FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
      WORLD_READ WORLD_EXECUTE)
    genlesme_manual_page(genlesme ${genlesme_help}
      "size a closed expansion tank in a window" genlesme-cli)
  endif()
endif()

add_custom_target(genlesme_debian_docs ALL DEPENDS ${genlesme_debian_outputs})
