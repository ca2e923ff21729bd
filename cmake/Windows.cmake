# The game for 64-bit Windows, cross-built by Debian's mingw-w64 (cmake/windows-toolchain.cmake)
# against the libraries scripts/windows-libraries.sh builds; scripts/build-windows.sh configures
# it, ./windows makes the zip. The same libraries as the Linux window's, each file a platform does
# its own way replaced by its twin in a windows/ folder beside it (cmake/PlatformSources.cmake);
# the music as recordings of the window's synthesiser, as the page has it (sdl/rendered_music.cpp),
# and the faces from the registry or the zip's fonts\ (sdl/windows/font_lookup.cpp). Two programs:
# koromu.exe, the window game, which opens no console, and koromu-cli.exe, the same program for
# a console, whose exit status the shell sees.
set(KOROMU_WINDOWS_LIBRARIES "" CACHE PATH "The folder scripts/windows-libraries.sh prints")
if(NOT EXISTS "${KOROMU_WINDOWS_LIBRARIES}/.complete")
  message(FATAL_ERROR "KOROMU_WINDOWS_LIBRARIES (${KOROMU_WINDOWS_LIBRARIES}) is not a folder scripts/windows-libraries.sh completed")
endif()
set(libs ${KOROMU_WINDOWS_LIBRARIES})
set(KOROMU_ZIP_NAME koromu-${PROJECT_VERSION}-windows-x64 CACHE INTERNAL "The zip's name without .zip")
set(folder ${CMAKE_BINARY_DIR}/${KOROMU_ZIP_NAME}/koromu)

include(cmake/RenderedMusic.cmake)
include(cmake/ShippedFonts.cmake)

# SDL and its libraries by path, with what SDL2's static library needs of Windows (its sdl2.pc).
add_library(koromu_windows_sdl INTERFACE)
target_include_directories(koromu_windows_sdl INTERFACE ${libs}/include/SDL2)
target_link_libraries(koromu_windows_sdl INTERFACE ${libs}/lib/libSDL2_mixer.a ${libs}/lib/libSDL2_image.a
  ${libs}/lib/libSDL2_ttf.a ${libs}/lib/libharfbuzz.a ${libs}/lib/libfreetype.a ${libs}/lib/libSDL2.a
  user32 gdi32 winmm imm32 ole32 oleaut32 version uuid advapi32 setupapi shell32 dinput8)
# main is the program's own, not SDL's WinMain.
target_compile_definitions(koromu_windows_sdl INTERFACE SDL_MAIN_HANDLED)

include(cmake/EmbedAssets.cmake)
embed_assets(koromu_assets ${CMAKE_SOURCE_DIR}/assets)
koromu_sources(SDL_SOURCES src/sdl)
list(TRANSFORM SYNTH_MUSIC_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/)
list(REMOVE_ITEM SDL_SOURCES ${SYNTH_MUSIC_SOURCES})
add_library(koromu_sdl STATIC ${SDL_SOURCES})
target_link_libraries(koromu_sdl PUBLIC koromu_core koromu_assets koromu_windows_sdl)

# The icon from the game's own art, at the sizes Windows shows.
find_program(PYTHON3 NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(icon_sizes 16 32 48 256)
list(TRANSFORM icon_sizes REPLACE "(.+)" "${CMAKE_SOURCE_DIR}/assets/hicolor/koromu-\\1.png" OUTPUT_VARIABLE icon_images)
set(KOROMU_ICON ${CMAKE_BINARY_DIR}/koromu.ico)
add_custom_command(OUTPUT ${KOROMU_ICON}
  COMMAND ${PYTHON3} ${CMAKE_SOURCE_DIR}/scripts/png_to_ico.py ${KOROMU_ICON} ${icon_images}
  DEPENDS ${CMAKE_SOURCE_DIR}/scripts/png_to_ico.py ${icon_images})
add_custom_target(koromu_icon DEPENDS ${KOROMU_ICON})
set(KOROMU_MANIFEST ${CMAKE_BINARY_DIR}/koromu.manifest)
set(KOROMU_FILE_VERSION ${PROJECT_VERSION}.0)
string(REPLACE "." "," KOROMU_VERSION_COMMAS ${KOROMU_FILE_VERSION})
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/koromu.manifest ${KOROMU_MANIFEST} @ONLY)

# The two programs from one set of objects; each has its icon, version and manifest.
koromu_sources(APP_SOURCES src/app)
list(REMOVE_ITEM APP_SOURCES ${CMAKE_SOURCE_DIR}/src/app/command_line.cpp)
add_library(koromu_program OBJECT ${APP_SOURCES})
target_link_libraries(koromu_program PUBLIC koromu_sdl koromu_autoplay koromu_recording koromu_command_line)
target_compile_definitions(koromu_program PRIVATE KOROMU_VERSION="${PROJECT_VERSION}")
foreach(KOROMU_PROGRAM koromu koromu-cli)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/koromu.rc ${CMAKE_BINARY_DIR}/${KOROMU_PROGRAM}.rc @ONLY)
  add_executable(${KOROMU_PROGRAM} ${CMAKE_BINARY_DIR}/${KOROMU_PROGRAM}.rc)
  target_link_libraries(${KOROMU_PROGRAM} PRIVATE koromu_program)
  set_target_properties(${KOROMU_PROGRAM} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${folder})
  add_dependencies(${KOROMU_PROGRAM} koromu_icon koromu_files)
  set_source_files_properties(${CMAKE_BINARY_DIR}/${KOROMU_PROGRAM}.rc PROPERTIES OBJECT_DEPENDS "${KOROMU_ICON};${KOROMU_MANIFEST}")
endforeach()
set_target_properties(koromu PROPERTIES WIN32_EXECUTABLE ON)

# Beside the programs: Dat\ as shipped with the recordings of the music beside its MIDI files,
# the fonts with their licences, every licence, and the README.
file(GLOB shipped_data CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Dat/*)
set(data_outputs "")
foreach(file ${shipped_data})
  get_filename_component(name ${file} NAME)
  add_custom_command(OUTPUT ${folder}/Dat/${name} COMMAND ${CMAKE_COMMAND} -E copy ${file} ${folder}/Dat/${name}
    DEPENDS ${file})
  list(APPEND data_outputs ${folder}/Dat/${name})
endforeach()
render_music(${folder}/Dat music_outputs)
subset_fonts(${folder}/fonts font_outputs)
set(notices ${folder}/licenses/README.txt ${folder}/licenses/music/README.txt)
add_custom_command(OUTPUT ${notices}
  COMMAND ${CMAKE_COMMAND} -DOUT=${folder} -DMUSIC=licenses/music -DLIBRARIES=${libs} -DSOURCE=${CMAKE_SOURCE_DIR}
          -DSOUNDFONT=${SOUNDFONT} "-DWHAT=the Windows programs" "-DFILES=koromu.exe, koromu-cli.exe, Dat\\"
          "-DPROGRAMS=koromu.exe and koromu-cli.exe have" -P ${CMAKE_SOURCE_DIR}/cmake/licenses.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/cmake/licenses.cmake ${CMAKE_SOURCE_DIR}/LICENSE ${SYNTH_SETTINGS})
add_custom_command(OUTPUT ${folder}/README.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/packaging/windows/README.txt ${folder}/README.txt
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/windows/README.txt)
add_custom_target(koromu_files ALL DEPENDS ${data_outputs} ${music_outputs} ${font_outputs} ${notices} ${folder}/README.txt)

# The zip: the folder koromu\ with the programs stripped.
find_program(ZIP zip REQUIRED)
set(KOROMU_ZIP ${CMAKE_BINARY_DIR}/${KOROMU_ZIP_NAME}.zip)
add_custom_target(koromu_zip ALL
  COMMAND ${CMAKE_COMMAND} -E rm -f ${KOROMU_ZIP}
  COMMAND ${CMAKE_STRIP} $<TARGET_FILE:koromu> $<TARGET_FILE:koromu-cli>
  COMMAND ${ZIP} -q -r -9 -X ${KOROMU_ZIP} koromu
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/${KOROMU_ZIP_NAME}
  BYPRODUCTS ${KOROMU_ZIP}
  COMMENT "Zipping ${KOROMU_ZIP_NAME}.zip")
add_dependencies(koromu_zip koromu koromu-cli koromu_files)
include(cmake/WindowsInstaller.cmake)

include(cmake/WindowsTests.cmake)
