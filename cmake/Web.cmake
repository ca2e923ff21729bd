# The game as a web page, from the same sources as the window game: the SDL toolkit with the
# browser's pieces (src/browser/) in place of the window's own, the page's program (src/page/) in
# place of src/app/'s, built with Debian's emscripten against the libraries scripts/wasm-libraries.sh
# builds. Everything the page loads goes into one folder, KOROMU_PAGE_DIR. ./web does all this.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "KOROMU_WEB builds with emscripten: configure with emcmake cmake (./web does)")
endif()
set(KOROMU_WASM_LIBRARIES "" CACHE PATH "The folder scripts/wasm-libraries.sh prints")
if(NOT EXISTS "${KOROMU_WASM_LIBRARIES}/.complete")
  message(FATAL_ERROR "KOROMU_WASM_LIBRARIES (${KOROMU_WASM_LIBRARIES}) is not a folder scripts/wasm-libraries.sh completed")
endif()
set(KOROMU_PAGE_DIR ${CMAKE_BINARY_DIR}/page CACHE PATH "Where the page's files go")
set(libs ${KOROMU_WASM_LIBRARIES})
set(out ${KOROMU_PAGE_DIR})

include(cmake/RenderedMusic.cmake)
include(cmake/ShippedFonts.cmake)

# SDL and its libraries by path: -lSDL2_mixer and the like would become emscripten's own ports,
# which it tries to download.
add_library(koromu_wasm_sdl INTERFACE)
target_include_directories(koromu_wasm_sdl INTERFACE ${libs}/include/SDL2)
target_link_libraries(koromu_wasm_sdl INTERFACE ${libs}/lib/libSDL2_mixer.a ${libs}/lib/libSDL2_image.a
  ${libs}/lib/libSDL2_ttf.a ${libs}/lib/libharfbuzz.a ${libs}/lib/libfreetype.a ${libs}/lib/libSDL2.a)
# SDL's audio calls these from its JavaScript, which emscripten otherwise leaves out; named in a
# file, since a $ does not get through make and the shell unharmed.
file(WRITE ${CMAKE_BINARY_DIR}/sdl-library-functions.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
target_link_options(koromu_wasm_sdl INTERFACE "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/sdl-library-functions.json")

include(cmake/EmbedAssets.cmake)
embed_assets(koromu_assets ${CMAKE_SOURCE_DIR}/assets)
file(GLOB SDL_SOURCES CONFIGURE_DEPENDS src/sdl/*.cpp src/browser/*.cpp)
list(TRANSFORM WINDOW_ONLY_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/)
# The page's script calls koromu_music_arrived, which nothing in the program does: in a library
# its object would be left out of the link.
set(page_entry_points ${CMAKE_SOURCE_DIR}/src/browser/music_arrived.cpp)
list(REMOVE_ITEM SDL_SOURCES ${WINDOW_ONLY_SOURCES} ${page_entry_points})
add_library(koromu_sdl STATIC ${SDL_SOURCES})
target_link_libraries(koromu_sdl PUBLIC koromu_core koromu_assets koromu_wasm_sdl)

# The data the game reads from its folder, packed into koromu.data: the stage list, the effects
# and the music's MIDI files, whose tempo maps tell the music device when a track has ended.
file(GLOB page_data CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Dat/MofuStage.dat ${CMAKE_SOURCE_DIR}/Dat/Mofu?.wav
     ${CMAKE_SOURCE_DIR}/Dat/Mofu?.mid)
set(preload "")
foreach(file ${page_data})
  get_filename_component(name ${file} NAME)
  list(APPEND preload "SHELL:--preload-file ${file}@/koromu/Dat/${name}")
endforeach()

# The page's program with the window program's pieces but its main.
file(GLOB PAGE_SOURCES CONFIGURE_DEPENDS src/page/*.cpp src/app/*.cpp)
list(REMOVE_ITEM PAGE_SOURCES ${CMAKE_SOURCE_DIR}/src/app/main.cpp ${CMAKE_SOURCE_DIR}/src/app/command_line.cpp)
add_executable(koromu ${PAGE_SOURCES} ${page_entry_points})
target_link_libraries(koromu PRIVATE koromu_sdl koromu_autoplay koromu_recording koromu_command_line)
set_target_properties(koromu PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${out}
  LINK_DEPENDS "${page_data};${CMAKE_SOURCE_DIR}/src/page/pre.js")
target_link_options(koromu PRIVATE -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=FS,ccall,UTF8ToString" "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/src/page/pre.js" ${preload})

# The page around the program, and the icons an installed page shows.
set(page_files "")
foreach(name index.html page.css page.js audio.js keys.js layout.js touch.js offline.js manifest.webmanifest)
  add_custom_command(OUTPUT ${out}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/src/page/${name} ${out}/${name}
    DEPENDS ${CMAKE_SOURCE_DIR}/src/page/${name})
  list(APPEND page_files ${out}/${name})
endforeach()
# The desktop's icons are stored unpacked; a web server sends images as they are.
find_program(OPTIPNG optipng REQUIRED)
foreach(size 48 64 128 256)
  set(icon ${CMAKE_SOURCE_DIR}/assets/hicolor/koromu-${size}.png)
  add_custom_command(OUTPUT ${out}/icons/koromu-${size}.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out}/icons
    COMMAND ${OPTIPNG} -quiet -o2 -strip all -clobber -out ${out}/icons/koromu-${size}.png ${icon}
    DEPENDS ${icon})
  list(APPEND page_files ${out}/icons/koromu-${size}.png)
endforeach()

# The two faces, cut down to the characters the game can draw, with their licences beside them.
subset_fonts(${out}/fonts font_outputs)

# The eight tracks as the window's synthesiser plays them.
render_music(${out}/music music_outputs)

# What the page is made of and under which licences.
file(GLOB packages RELATIVE ${libs}/share/licenses ${libs}/share/licenses/*/copyright)
list(TRANSFORM packages REPLACE "/copyright$" "-copyright.txt")
list(TRANSFORM packages PREPEND ${out}/licenses/)
set(notices ${out}/licenses/README.txt ${out}/licenses/koromu-LICENSE.txt ${packages} ${out}/music/README.txt
    ${out}/music/GPL-2.txt)
add_custom_command(OUTPUT ${notices}
  COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DMUSIC=music -DLIBRARIES=${libs} -DSOURCE=${CMAKE_SOURCE_DIR}
          -DSOUNDFONT=${SOUNDFONT} "-DWHAT=the page" "-DFILES=koromu.js, koromu.wasm, koromu.data, index.html, page.css, the other scripts (*.js), the service worker sw.js, manifest.webmanifest and the icons in icons/"
          "-DCOPIES=$<SEMICOLON> the .gz and .br files beside them are the same files compressed"
          "-DPROGRAMS=koromu.wasm has" -P ${CMAKE_SOURCE_DIR}/cmake/licenses.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/cmake/licenses.cmake ${CMAKE_SOURCE_DIR}/LICENSE ${SYNTH_SETTINGS} VERBATIM)

add_custom_target(page ALL DEPENDS ${page_files} ${font_outputs} ${music_outputs} ${notices})
add_dependencies(koromu page)

# The service worker that keeps this build for playing offline, written once every other file is
# there, with their hashes.
set(program_outputs ${out}/koromu.js ${out}/koromu.wasm ${out}/koromu.data)
set(page_outputs ${page_files} ${font_outputs} ${music_outputs} ${notices} ${program_outputs})
add_custom_command(OUTPUT ${out}/sw.js
  COMMAND ${CMAKE_COMMAND} -DPAGE=${out} -DSOURCE=${CMAKE_SOURCE_DIR}/src/page/service_worker.js
          -P ${CMAKE_SOURCE_DIR}/cmake/page_service_worker.cmake
  DEPENDS ${page_outputs} koromu ${CMAKE_SOURCE_DIR}/src/page/service_worker.js
          ${CMAKE_SOURCE_DIR}/cmake/page_service_worker.cmake
  COMMENT "Listing the page's build for its service worker")

# Beside each file the copies a web server can send compressed (scripts/serve-page.py does).
find_program(GZIP gzip REQUIRED)
find_program(BROTLI brotli REQUIRED)
set(compressed "")
foreach(file ${page_outputs} ${out}/sw.js)
  add_custom_command(OUTPUT ${file}.gz ${file}.br
    COMMAND ${GZIP} -9 -n -k -f ${file}
    COMMAND ${BROTLI} -q 11 -k -f ${file}
    DEPENDS ${file})
  list(APPEND compressed ${file}.gz ${file}.br)
endforeach()
add_custom_target(page_served ALL DEPENDS ${out}/sw.js ${compressed})
add_dependencies(page_served koromu)
