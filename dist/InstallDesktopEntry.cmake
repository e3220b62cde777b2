# Writes the desktop entry with the program's installed path and installs it. Each install writes in
# a folder of its own, so that two at once (a test and a package) never write the same file.
string(RANDOM LENGTH 12 tag)
get_filename_component(name "${KV_DESKTOP_OUT}" NAME)
get_filename_component(folder "${KV_DESKTOP_OUT}" DIRECTORY)
set(entry "${folder}/install-${tag}/${name}")
configure_file("${KV_DESKTOP_IN}" "${entry}" @ONLY)
file(INSTALL "${entry}" DESTINATION "${KV_DESKTOP_DESTINATION}")
file(REMOVE_RECURSE "${folder}/install-${tag}")
