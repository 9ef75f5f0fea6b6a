# anketa_embed_resources(<name> FILES <file>...)
# Makes the static library <name> that builds each file into the program as a resource named
# by its file name (found at run time with vcl::FindResource, form data by its class). Link it
# with target_link_libraries(<consumer> PUBLIC <name>): it is linked as a whole archive, since
# nothing refers to the registrations by name and a plain archive would drop them.
set(ANKETA_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/embed_file.cmake)

function(anketa_embed_resources name)
  cmake_parse_arguments(ARG "" "" "FILES" ${ARGN})
  set(sources)
  foreach(file IN LISTS ARG_FILES)
    get_filename_component(file_name ${file} NAME)
    string(MAKE_C_IDENTIFIER ${file_name} id)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/embedded/${name}/${id}.cpp)
    add_custom_command(
      OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -DIN=${file} -DOUT=${out} -DNAME=${file_name} -DID=${id}
              -P ${ANKETA_EMBED_SCRIPT}
      DEPENDS ${file} ${ANKETA_EMBED_SCRIPT}
      COMMENT "Embedding ${file_name}"
      VERBATIM)
    list(APPEND sources ${out})
  endforeach()
  if(sources)
    add_library(${name}_objects STATIC ${sources})
    target_link_libraries(${name}_objects PRIVATE vcl)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}_objects>" vcl)
  else()
    add_library(${name} INTERFACE)
  endif()
endfunction()
