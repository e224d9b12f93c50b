# Takes the comments out of the site's scripts, stylesheet and page, which are written for their
# readers, not for the phones that download them: about a sixth of the site gzipped. A script's
# comment lines are left empty, so that a line number in an error is the source's; the sources
# write no comment after code on a line and no line beginning "//" inside a text.
# Usage: cmake -DSITE=<folder> -P strip_comments.cmake

# strip(PATTERN REGEX REPLACEMENT): in each file of the site that PATTERN matches, the REGEX's
# matches replaced. The text is read after a line break of its own, so that a match can begin
# with the line break before a line, the first line's too.
function(strip pattern regex replacement)
  file(GLOB paths ${SITE}/${pattern})
  foreach(path IN LISTS paths)
    file(READ ${path} text)
    string(REGEX REPLACE "${regex}" "${replacement}" text "\n${text}")
    string(SUBSTRING "${text}" 1 -1 text)
    file(WRITE ${path} "${text}")
  endforeach()
endfunction()

strip(*.js "\n[ \t]*//[^\n]*" "\n")
strip(*.css "/\\*([^*]|\\*+[^*/])*\\*+/\n?" "")
strip(*.html "<!--([^-]|-[^-])*-->\n?" "")
