# Debian wants manual pages and changelogs compressed at the highest level, with no name or
# time stamp in the gzip header (so that the same sources give the same package).
find_program(GZIP gzip REQUIRED)

# Builds <file>.gz from <file> as part of the target <target> (built by default).
function(add_debian_gzip target file)
  add_custom_command(
    OUTPUT ${file}.gz
    COMMAND ${GZIP} -9nkf ${file}
    DEPENDS ${file}
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${file}.gz)
endfunction()
