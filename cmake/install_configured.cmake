# Run at install time (see Install.cmake): writes a template out with the places of the tree
# being installed, so the hive, the desktop entry and the manual page name the folders the
# program will really use, with or without DESTDIR. In the template:
#   @ANKETA_BIN_DIR@   PREFIX/bin
#   @ANKETA_DATA_DIR@  PREFIX/share/anketa
#   @ANKETA_MEDIA_DIR@ PREFIX/share/anketa/sounds, escaped for a quoted registry string
#   @PROJECT_VERSION@  the version, set by the caller
# anketa_install_configured_now(<template> <destination> <work folder> <gzip>)
function(anketa_install_configured_now template destination work gzip)
  get_filename_component(name ${template} NAME)
  string(REGEX REPLACE "\\.in$" "" name ${name})
  set(ANKETA_BIN_DIR "${CMAKE_INSTALL_PREFIX}/bin")
  set(ANKETA_DATA_DIR "${CMAKE_INSTALL_PREFIX}/share/anketa")
  string(REPLACE "\\" "\\\\" ANKETA_MEDIA_DIR "${ANKETA_DATA_DIR}/sounds")
  string(REPLACE "\"" "\\\"" ANKETA_MEDIA_DIR "${ANKETA_MEDIA_DIR}")
  # A folder of its own for each destination, so installs into two trees at once keep apart.
  string(MD5 tree "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
  set(out "${work}/${tree}/${name}")
  configure_file("${template}" "${out}" @ONLY)
  if(gzip)
    # -n: no name or time stamp inside, so the same tree gives the same bytes.
    execute_process(COMMAND gzip -9nf "${out}" RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "gzip failed on ${out}")
    endif()
    set(out "${out}.gz")
  endif()
  file(INSTALL "${out}" DESTINATION "${CMAKE_INSTALL_PREFIX}/${destination}"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endfunction()
