// The browser keeps the page's audio output itself: it reports no device gone, and its audio
// context, waiting for the first key or click, asks for no audio meanwhile without being lost.
// So in the page nothing is closed and opened again, which would only start a new context.
#include "sdl/sound_devices.h"

namespace koromu {

void SoundDevices::keepUp(uint64_t) {}

}  // namespace koromu
