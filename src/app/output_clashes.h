#pragma once
#include "app/command_line.h"
#include "modes/data_folders.h"

namespace koromu {

// Throws CommandLineError when a file the window game would write (--record, --trace) is one it
// reads (the recording, the stage list, the progress file, the view setting) or the other file it
// writes, however the two are spelled: before anything is opened, so nothing is written over.
void RefuseOutputsOverInputs(const CommandLine& line, const DataFolders& folders);

}  // namespace koromu
