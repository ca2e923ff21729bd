# Fails when an include runs upward through the layers (docs/architecture.md):
#   1 the toolkit's interface (toolkit/) and the file formats (formats/): nothing of the game
#   2 the rules (game/ view/ input/ sound/ save/): each other and layer 1
#   3 the toolkit's implementations (headless/ sdl/, and browser/ beside sdl/ for the page) and the
#     computer player (autoplay/)
#   4 what the program's modes share (modes/)
#   5 recording and replay (recording/)
#   6 the program (app/, and page/ for the web page) and the generators (tools/), which may include anything
# Each layer includes only its own and the layers below; nothing in layers 1 and 2 includes SDL.
# What the page does differently lives in browser/ and page/ alone (and the page's tests in
# tests/web/): no other file includes emscripten or asks whether it is compiled by it.
# Run as: cmake -DSOURCE_DIR=... -P CheckLayers.cmake
set(faults "")

# Every project include of the files the globs find must match `allowed`.
function(check_layer name globs allowed)
  list(TRANSFORM globs PREPEND "${SOURCE_DIR}/")
  file(GLOB files ${globs})
  foreach(file ${files})
    file(STRINGS ${file} includes REGEX "^#include \"")
    foreach(line ${includes})
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
      if(NOT included MATCHES "${allowed}")
        file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
        string(APPEND faults "\n  ${shown} (${name}) includes ${included}")
      endif()
    endforeach()
  endforeach()
  set(faults "${faults}" PARENT_SCOPE)
endfunction()

set(interface "(toolkit|formats)/[^/]+")
set(rules "(game|view|input|sound|save)/[^/]+")
set(implementations "(headless|sdl|browser|autoplay)/[^/]+")
set(modes "modes/[^/]+")
set(recording "recording/[^/]+")
check_layer(interface "toolkit/*;formats/*" "^(${interface})$")
check_layer(rules "game/*;view/*;input/*;sound/*;save/*" "^(${interface}|${rules})$")
check_layer(implementations "headless/*;sdl/*;browser/*;autoplay/*" "^(${interface}|${rules}|${implementations})$")
check_layer(modes "modes/*" "^(${interface}|${rules}|${implementations}|${modes})$")
check_layer(recording "recording/*" "^(${interface}|${rules}|${implementations}|${modes}|${recording})$")

# The interface and the rules never see SDL, even through a system include.
set(sdl_free "toolkit/*;formats/*;game/*;view/*;input/*;sound/*;save/*")
list(TRANSFORM sdl_free PREPEND "${SOURCE_DIR}/")
file(GLOB sdl_free_files ${sdl_free})
foreach(file ${sdl_free_files})
  file(STRINGS ${file} sdl_includes REGEX "^#include <SDL")
  if(sdl_includes)
    file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
    string(APPEND faults "\n  ${shown} includes SDL")
  endif()
endforeach()

set(window_sources "")
foreach(folder toolkit formats game view input sound save headless sdl autoplay modes recording app tools tests)
  file(GLOB_RECURSE found ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
  list(APPEND window_sources ${found})
endforeach()
list(FILTER window_sources EXCLUDE REGEX "/tests/web/")
foreach(file ${window_sources})
  file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
  file(STRINGS ${file} emscripten_lines REGEX "__EMSCRIPTEN__|#include <emscripten")
  if(emscripten_lines)
    string(APPEND faults "\n  ${shown} asks for emscripten outside browser/ and page/")
  endif()
endforeach()

if(faults)
  message(FATAL_ERROR "includes that break the layers:${faults}")
endif()
