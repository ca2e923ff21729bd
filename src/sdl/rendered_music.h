#pragma once
// The music output that plays recordings of the tracks (rendered_music.cpp).

namespace koromu {

// A recording that was not there when its track was asked for has come: it starts playing.
void RecordingArrived();

}  // namespace koromu
