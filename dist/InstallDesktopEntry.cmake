# Writes the desktop entry with the program's installed path and installs it.
configure_file("${KV_DESKTOP_IN}" "${KV_DESKTOP_OUT}" @ONLY)
file(INSTALL "${KV_DESKTOP_OUT}" DESTINATION "${KV_DESKTOP_DESTINATION}")
