# tarok_export_version_script(OUT HEADER...): a linker version script that exports the names
# of the export tables in HEADER... (their lines "X(name...") and makes every other symbol
# local. Made at configure time, again whenever a table changes.
function(tarok_export_version_script out)
  set(names "")
  foreach(header ${ARGN})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
    # Read whole and matched up to the name: the tables' lines end in a backslash, which a
    # CMake list of lines would take for an escape.
    file(READ ${header} text)
    string(REGEX MATCHALL "\n[ \t]*X\\([A-Za-z_][A-Za-z0-9_]*" entries "${text}")
    foreach(entry ${entries})
      string(REGEX REPLACE "^\n[ \t]*X\\(" "" name "${entry}")
      string(APPEND names "    ${name};\n")
    endforeach()
  endforeach()
  file(CONFIGURE OUTPUT ${out} CONTENT "{\n  global:\n${names}  local:\n    *;\n};\n" @ONLY)
endfunction()
