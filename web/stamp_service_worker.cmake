# Writes SITE/sw.js from TEMPLATE: the list of the site's files to keep offline, and a cache
# name made of their contents, so that any change to the site makes browsers fetch it anew.
# Usage: cmake -DSITE=<folder> -DTEMPLATE=<sw.js.in> -P stamp_service_worker.cmake
file(GLOB files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(digests "")
set(GENLESME_SITE_FILES "")
foreach(name IN LISTS files)
  file(SHA256 ${SITE}/${name} digest)
  string(APPEND digests "${name} ${digest}\n")
  string(APPEND GENLESME_SITE_FILES "  './${name}',\n")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 GENLESME_SITE_VERSION)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
