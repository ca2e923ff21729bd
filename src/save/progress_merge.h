#pragma once
// What a save of the progress file writes when another copy of the game on the same folder may
// have saved since this one last read or wrote the file: a save never undoes what another copy
// wrote since, and always writes what this copy changed since.
#include "game/game.h"

namespace koromu {

// `file` is what the file holds now, `seen` what it held when this copy last read or wrote it,
// `then` what this copy held at that moment and `now` what it holds. The continue stage this copy
// raised is written unless the file holds a higher one; the 0 the Ending puts there is written
// unless another copy changed the stage since; a stage this copy left as it was stays as the file
// has it. The zoom this copy changed is written, else the file's stands: the last change wins.
Progress MergedProgress(const Progress& file, const Progress& seen, const Progress& then, const Progress& now);

}  // namespace koromu
