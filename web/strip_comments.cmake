# Takes the comments out of the site's scripts, stylesheet and page, which are written for their
# readers, not for the phones that download them: about a sixth of the site gzipped. A script's
# comment lines are left empty, so that a line number in an error is the source's; the sources
# write no comment after code on a line and no line beginning "//" inside a text.
# Usage: cmake -DSITE=<folder> -P strip_comments.cmake
file(GLOB scripts ${SITE}/*.js)
foreach(path IN LISTS scripts)
  file(READ ${path} text)
  string(REGEX REPLACE "\n[ \t]*//[^\n]*" "\n" text "\n${text}")
  string(SUBSTRING "${text}" 1 -1 text)
  file(WRITE ${path} "${text}")
endforeach()
file(GLOB sheets ${SITE}/*.css)
foreach(path IN LISTS sheets)
  file(READ ${path} text)
  string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/\n?" "" text "${text}")
  file(WRITE ${path} "${text}")
endforeach()
file(GLOB pages ${SITE}/*.html)
foreach(path IN LISTS pages)
  file(READ ${path} text)
  string(REGEX REPLACE "<!--([^-]|-[^-])*-->\n?" "" text "${text}")
  file(WRITE ${path} "${text}")
endforeach()
