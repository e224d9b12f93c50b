# Writes SITE/sw.js from TEMPLATE: the list of the site's files to keep offline with the SHA-256
# of each, and a cache name made of their contents, so that any change to the site makes
# browsers fetch it anew. FILES is the list of the page's files, separated by "|": exactly what
# the build put into SITE (sw.js itself aside).
# Usage: cmake -DSITE=<folder> -DTEMPLATE=<sw.js.in> -DFILES=<a|b|...> -P stamp_service_worker.cmake
string(REPLACE "|" ";" files "${FILES}")
list(SORT files)
set(digests "")
set(GENLESME_SITE_FILES "")
foreach(name IN LISTS files)
  file(SHA256 ${SITE}/${name} digest)
  string(APPEND digests "${name} ${digest}\n")
  # The page is kept as its folder's address, which is how it is opened.
  if(name STREQUAL "index.html")
    string(APPEND GENLESME_SITE_FILES "  ['./', '${digest}'],\n")
  else()
    string(APPEND GENLESME_SITE_FILES "  ['./${name}', '${digest}'],\n")
  endif()
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 GENLESME_SITE_VERSION)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
