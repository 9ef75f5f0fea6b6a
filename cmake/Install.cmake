# The installed tree, laid out by the desktop's conventions:
#   PREFIX/bin/<program>                         the programs
#   PREFIX/share/anketa/                         machine.reg, sounds/, the sample cosm.opr
#   PREFIX/share/applications/anketa.desktop     the menu entry
#   PREFIX/share/icons/hicolor/*/apps/anketa.*   the icon
#   PREFIX/share/metainfo/, share/mime/packages/ the software centre's entry, the file type
#   PREFIX/share/man/man1/<program>.1.gz         the manual pages
#   PREFIX/share/doc/anketa/                     copyright and changelog
# The program finds machine.reg from its own place (bin/../share/anketa), so these relative
# places are fixed; only the prefix may change.
set(ANKETA_TEMPLATE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/install_configured.cmake)
set(ANKETA_INSTALL_WORK ${PROJECT_BINARY_DIR}/install)

# anketa_install_configured(<template> <destination> [GZIP])
# Installs a template written out at install time (install_configured.cmake tells what it
# may name); the destination is relative to the prefix.
function(anketa_install_configured template destination)
  cmake_parse_arguments(ARG "GZIP" "" "" ${ARGN})
  if(ARG_GZIP)
    set(gzip TRUE)
  else()
    set(gzip FALSE)
  endif()
  install(CODE "
    set(PROJECT_VERSION \"${PROJECT_VERSION}\")
    include(\"${ANKETA_TEMPLATE_SCRIPT}\")
    anketa_install_configured_now(\"${template}\" \"${destination}\" \"${ANKETA_INSTALL_WORK}\"
                                  ${gzip})")
endfunction()

# anketa_install_program(<target>): the program and its manual page, docs/man/<target>.1.in.
function(anketa_install_program target)
  install(TARGETS ${target} RUNTIME DESTINATION bin)
  anketa_install_configured(${PROJECT_SOURCE_DIR}/docs/man/${target}.1.in share/man/man1 GZIP)
endfunction()

# What every installation holds beside the programs.
function(anketa_install_data)
  set(res ${PROJECT_SOURCE_DIR}/resources)
  install(FILES ${res}/sounds/RECYCLE.WAV ${res}/sounds/NOTIFY.WAV DESTINATION share/anketa/sounds)
  install(FILES ${res}/cosm.opr DESTINATION share/anketa)
  anketa_install_configured(${res}/machine.reg.in share/anketa)
  anketa_install_configured(${res}/desktop/anketa.desktop.in share/applications)
  anketa_install_configured(${res}/desktop/io.github.anketa.Anketa.metainfo.xml share/metainfo)
  install(FILES ${res}/desktop/anketa.mime.xml DESTINATION share/mime/packages RENAME anketa.xml)
  install(DIRECTORY ${res}/icons/ DESTINATION share/icons)
endfunction()
