# The libraries above our Win32 layer, the same for Linux and Windows. The caller names what
# the bottom two stand on: ANKETA_VCL_PLATFORM (our layer, or the system's libraries),
# ANKETA_VIEWER_PLATFORM (the Unicode tables of the viewer's character cells: utf8proc on
# Linux, the system's own on Windows) and
# ANKETA_SEARCH_PLATFORM (the search's case tables and regular expressions: utf8proc and PCRE2
# on Linux, the system's case tables and no regular expressions on Windows),
# ANKETA_STARTUP_PLATFORM (the display backend, or nothing); ANKETA_APP_PLATFORM what only
# one platform's program has (the results journal on Linux); ANKETA_LINES_PLATFORM what the
# line index's worker thread needs (the thread library on Linux).
anketa_library(vcl        src/vcl        ${ANKETA_VCL_PLATFORM})
anketa_library(viewer     src/viewer     vcl ${ANKETA_VIEWER_PLATFORM})
anketa_library(startup    src/startup    vcl ${ANKETA_STARTUP_PLATFORM})
# Bytes looked at sixteen at a time (headers only), for the checker's split and the search's scan.
anketa_library(bytes      src/bytes)
# Lines of a file on disk or of a stream, as they arrive: plain C++, knowing nothing of windows.
anketa_library(lines      src/lines      ${ANKETA_LINES_PLATFORM})
# The text search: plain C++, knowing nothing of windows.
anketa_library(search     src/search     bytes ${ANKETA_SEARCH_PLATFORM})

# Form data and the pictures it names are built into the program.
include(${PROJECT_SOURCE_DIR}/cmake/EmbedResources.cmake)
file(GLOB embedded_files CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/src/app/*.dfm ${PROJECT_SOURCE_DIR}/src/components/*.dfm
  ${PROJECT_SOURCE_DIR}/resources/*.jpg ${PROJECT_SOURCE_DIR}/resources/*.bmp)
anketa_embed_resources(anketa_resources FILES ${embedded_files})
anketa_library(components src/components vcl anketa_resources)
anketa_library(app        src/app        components viewer vcl bytes ${ANKETA_APP_PLATFORM})
target_compile_definitions(app PRIVATE ANKETA_VERSION="${PROJECT_VERSION}")

# ansiview: a text file in a window filled by one viewer.
file(GLOB ansiview_forms CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/ansiview_app/*.dfm)
anketa_embed_resources(ansiview_resources FILES ${ansiview_forms})
anketa_library(ansiview_app src/ansiview_app viewer vcl lines search ansiview_resources)
target_compile_definitions(ansiview_app PRIVATE ANKETA_VERSION="${PROJECT_VERSION}")
