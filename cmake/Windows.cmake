# The Windows program, cross-compiled with mingw-w64 (cmake/toolchain-mingw64.cmake): the same
# sources above src/win32, compiled against the system's headers and linked with its libraries.
# The result is a portable folder, build-windows/anketa/, that runs where it is unpacked.
set(ANKETA_PORTABLE_DIR ${PROJECT_BINARY_DIR}/anketa)

# A static C++ runtime (and thread library), so the two .exe files need nothing beside them.
add_link_options(-static -static-libgcc -static-libstdc++ -mwindows $<$<CONFIG:Release>:-s>)
# Windows 7 and later.
add_compile_definitions(WINVER=0x0601 _WIN32_WINNT=0x0601)

set(ANKETA_VCL_PLATFORM user32 gdi32 kernel32 advapi32 winmm gdiplus shlwapi ole32)
set(ANKETA_STARTUP_PLATFORM)
set(ANKETA_VIEWER_PLATFORM)
set(ANKETA_SEARCH_PLATFORM user32)
include(${PROJECT_SOURCE_DIR}/cmake/ProgramLibraries.cmake)

add_executable(anketa ${PROJECT_SOURCE_DIR}/src/app/main.cpp)
target_link_libraries(anketa PRIVATE app startup)
add_executable(ansiview ${PROJECT_SOURCE_DIR}/src/ansiview_app/main.cpp)
target_link_libraries(ansiview PRIVATE ansiview_app startup)
set_target_properties(anketa ansiview PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ANKETA_PORTABLE_DIR})

# The sample questionnaire goes into the folder beside the programs.
configure_file(${PROJECT_SOURCE_DIR}/resources/cosm.opr ${ANKETA_PORTABLE_DIR}/cosm.opr COPYONLY)
