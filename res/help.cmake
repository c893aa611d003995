# The help file: vistrum.hlp.txt is already in the help format of the
# platform, so the build copies it beside the program as VISTRUM.HLP. The
# program's resources depend on it, so building the program brings it.
set(help_source ${CMAKE_CURRENT_SOURCE_DIR}/vistrum.hlp.txt)
set(help_output ${VISTRUM_BIN_DIR}/VISTRUM.HLP)
add_custom_command(
  OUTPUT ${help_output}
  COMMAND ${CMAKE_COMMAND} -E copy ${help_source} ${help_output}
  DEPENDS ${help_source}
  COMMENT "Copying the help file to VISTRUM.HLP"
  VERBATIM)
add_custom_target(vistrum_help_file ALL DEPENDS ${help_output})
add_dependencies(vistrum_res vistrum_help_file)
