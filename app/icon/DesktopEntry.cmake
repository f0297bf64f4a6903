# Writes the menu entry at install time: the template with the installed program's folder put
# into its quoted Exec argument. The desktop-entry format reads Exec twice (first as a string,
# where a backslash is escaped, then as a command line, where inside double quotes '"', '`', '$'
# and '\' are escaped, and '%' starts a field code), so a prefix with spaces, quotes or any
# other sign still names the program.
#   set(FULCRUM_DESKTOP_TEMPLATE ...) set(FULCRUM_DESKTOP_ENTRY ...) set(FULCRUM_BINDIR ...)
if(FULCRUM_BINDIR MATCHES "[\n\r\t]")
  message(FATAL_ERROR "A menu entry cannot name a program in a folder with a line break or tab: ${FULCRUM_BINDIR}")
endif()
set(quoted "${FULCRUM_BINDIR}")
string(REPLACE "\\" "\\\\\\\\" quoted "${quoted}")
string(REPLACE "\"" "\\\\\"" quoted "${quoted}")
string(REPLACE "`" "\\\\`" quoted "${quoted}")
string(REPLACE "$" "\\\\$" quoted "${quoted}")
string(REPLACE "%" "%%" quoted "${quoted}")
file(READ "${FULCRUM_DESKTOP_TEMPLATE}" text)
string(REPLACE "@BINDIR@" "${quoted}" text "${text}")
message(STATUS "Installing: ${FULCRUM_DESKTOP_ENTRY}")
file(WRITE "${FULCRUM_DESKTOP_ENTRY}" "${text}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${FULCRUM_DESKTOP_ENTRY}")
