#pragma once
#include "app/command_line.h"
#include "modes/data_folders.h"

namespace koromu {

// Throws CommandLineError when a file the window game would write (--record, --trace) is one it
// reads or the other file it writes, however they are spelled: any file in the data folder or
// beside the progress file (app/game_files.h names them), the recording replayed, the other
// output. It is checked before anything is opened, so nothing is written over.
void RefuseOutputsOverInputs(const CommandLine& line, const DataFolders& folders);

}  // namespace koromu
