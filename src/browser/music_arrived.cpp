// The page's script says so when it has put a recording of the music in place (page/pre.js).
#include <emscripten.h>

#include "sdl/rendered_music.h"

extern "C" EMSCRIPTEN_KEEPALIVE void koromu_music_arrived() { koromu::RecordingArrived(); }
