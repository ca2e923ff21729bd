#pragma once
// The one choice the window game keeps beside the progress file: whether the colours wear
// their symbols. A file of its own, so the three-byte progress file stays as it is. Scripted
// runs never touch it.
#include <string>

#include "toolkit/files.h"

namespace koromu {

inline constexpr const char* kViewSettingFile = "MofuView.dat";

// Missing, damaged or unknown means the plain view.
bool ReadSymbolView(Files& files, const std::string& path);
// "" on success, else the reason.
std::string WriteSymbolView(Files& files, const std::string& path, bool symbols);

}  // namespace koromu
