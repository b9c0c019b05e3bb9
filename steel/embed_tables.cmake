# Writes OUTPUT, the C++ source of the section tables, from the CSV files
# ROLLED and ANGLES (a header line, then one profile a line: its name and
# its dimensions in mm). Run at build time whenever a CSV file changes.
function(table_rows csv fields out)
  file(STRINGS "${csv}" lines)
  list(POP_FRONT lines)  # the header
  set(rows "")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line STREQUAL "")
      continue()
    endif()
    string(REPLACE "," ";" cells "${line}")
    list(LENGTH cells count)
    if(NOT count EQUAL fields)
      message(FATAL_ERROR "${csv}: '${line}' has ${count} fields, not ${fields}")
    endif()
    list(POP_FRONT cells name)
    set(row "    {\"${name}\"")
    foreach(cell IN LISTS cells)
      if(NOT cell MATCHES "^[0-9]+(\\.[0-9]+)?$")
        message(FATAL_ERROR "${csv}: '${cell}' in '${line}' is not a dimension")
      endif()
      string(APPEND row ", ${cell}L")
    endforeach()
    string(APPEND rows "${row}},\n")
  endforeach()
  set(${out} "${rows}" PARENT_SCOPE)
endfunction()

table_rows("${ROLLED}" 6 rolled)
table_rows("${ANGLES}" 5 angles)
file(WRITE "${OUTPUT}.tmp" "// Generated from data/rolled-i-h.csv and data/equal-angles.csv by
// steel/embed_tables.cmake: do not edit.
#include \"steel/section_tables.h\"

namespace steel {

namespace {

constexpr RolledDimensions kRolled[] = {
${rolled}};

constexpr AngleDimensions kAngles[] = {
${angles}};

}  // namespace

std::span<const RolledDimensions> RolledTable() { return kRolled; }
std::span<const AngleDimensions> AngleTable() { return kAngles; }

}  // namespace steel
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
