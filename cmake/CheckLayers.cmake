# Fails when an include runs upward through the layers of src/ (docs/architecture.md):
#   1 the toolkit's interface (toolkit/) and the file formats (formats/): nothing of the game
#   2 the rules (game/ view/ input/ sound/ save/): each other and layer 1
#   3 the toolkit's implementations (headless/ sdl/, and browser/ beside sdl/ for the page) and the
#     computer player (autoplay/)
#   4 what the program's modes share (modes/)
#   5 recording and replay (recording/)
#   6 the program (app/, and page/ for the web page), which may include anything; so may the
#     generators in tools/ beside src/
# Each layer includes only its own and the layers below; nothing in layers 1 and 2 includes SDL.
# What the page does differently lives in src/browser/ and src/page/ alone (and the page's tests
# in tests/web/): no other file includes emscripten or asks whether it is compiled by it. What
# Windows does differently lives in windows/ folders, each in the layer of the folder it is in
# (src/toolkit/windows/ is the toolkit's interface): no other file includes windows.h or asks
# for _WIN32.
# Run as: cmake -DSOURCE_DIR=... -P CheckLayers.cmake
set(SRC ${SOURCE_DIR}/src)
set(faults "")

# Every project include of the files the globs find must match `allowed`.
function(check_layer name globs allowed)
  set(twins ${globs})
  list(TRANSFORM twins REPLACE "/\\*$" "/windows/*")
  list(APPEND globs ${twins})
  list(TRANSFORM globs PREPEND "${SRC}/")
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

set(interface "(toolkit|formats)/(windows/)?[^/]+")
set(rules "(game|view|input|sound|save)/(windows/)?[^/]+")
set(implementations "(headless|sdl|browser|autoplay)/(windows/)?[^/]+")
set(modes "modes/(windows/)?[^/]+")
set(recording "recording/(windows/)?[^/]+")
check_layer(interface "toolkit/*;formats/*" "^(${interface})$")
check_layer(rules "game/*;view/*;input/*;sound/*;save/*" "^(${interface}|${rules})$")
check_layer(implementations "headless/*;sdl/*;browser/*;autoplay/*" "^(${interface}|${rules}|${implementations})$")
check_layer(modes "modes/*" "^(${interface}|${rules}|${implementations}|${modes})$")
check_layer(recording "recording/*" "^(${interface}|${rules}|${implementations}|${modes}|${recording})$")

# The interface and the rules never see SDL, even through a system include.
set(sdl_free "toolkit/*;toolkit/windows/*;formats/*;game/*;view/*;input/*;sound/*;save/*")
list(TRANSFORM sdl_free PREPEND "${SRC}/")
file(GLOB sdl_free_files ${sdl_free})
foreach(file ${sdl_free_files})
  file(STRINGS ${file} sdl_includes REGEX "^#include <SDL")
  if(sdl_includes)
    file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
    string(APPEND faults "\n  ${shown} includes SDL")
  endif()
endforeach()

file(GLOB_RECURSE window_sources ${SRC}/*.cpp ${SRC}/*.h ${SOURCE_DIR}/tools/*.cpp ${SOURCE_DIR}/tools/*.h
     ${SOURCE_DIR}/tests/*.cpp ${SOURCE_DIR}/tests/*.h)
# A platform's own lines only in the folders of its own.
function(refuse_outside pattern folders what)
  foreach(file ${window_sources})
    file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
    if(NOT shown MATCHES "${folders}")
      file(STRINGS ${file} lines REGEX "${pattern}")
      if(lines)
        string(APPEND faults "\n  ${shown} asks for ${what}")
      endif()
    endif()
  endforeach()
  set(faults "${faults}" PARENT_SCOPE)
endfunction()
refuse_outside("__EMSCRIPTEN__|#include <emscripten" "^(src/browser|src/page|tests/web)/"
               "emscripten outside src/browser/ and src/page/")
refuse_outside("_WIN32|#include <windows\\.h>" "/windows/" "Windows outside a windows/ folder")

if(faults)
  message(FATAL_ERROR "includes that break the layers:${faults}")
endif()
