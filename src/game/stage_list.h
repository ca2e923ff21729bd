#pragma once
// The stage list: a stream of 16-bit integers, seven to a record, record n for stage n, ended
// by a record whose first value (ClearType) is 0.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/files.h"

namespace koromu {

class Game;

// ClearType, ColorCount, LinkCount, DropWait, FieldWidth, GarbageRate, InitialFill.
using StageRecord = std::array<int16_t, 7>;

// Where the game finds its stage list, appDir ending with a separator.
inline std::string StageListPath(const std::string& appDir) { return appDir + "Dat/MofuStage.dat"; }

// Puts a record into the game's seven stage settings.
void LoadSettings(Game& game, const StageRecord& record);

// Whether a record ends the list.
inline bool EndsList(const StageRecord& record) { return record[0] == 0; }

// Reads records 1..count of the text (values separated by commas or line breaks) and checks
// each playable record against the limits the rules can cope with; a record that ends the
// list is taken as it is. `path` only names the file in messages.
// Throws FatalError naming the file, the record, its line, the field and the value; when the
// text ends after the record that ends the list, naming the stage as past the list's stages.
std::vector<StageRecord> ParseStageRecords(const std::string& text, const std::string& path, int count);

// Every record up to and including the one that ends the list, with the same checks; a text that
// ends before that record is a FatalError too.
std::vector<StageRecord> ParseWholeStageList(const std::string& text, const std::string& path);

// A longer file is no stage list, and no more of it is read.
inline constexpr std::size_t kStageListLimit = 16 << 20;

// Records 1..count, from the file at path; messages name it `name` (its path when that is empty).
// A missing, unreadable or longer file is a FatalError too.
std::vector<StageRecord> ReadStageRecords(Files& files, const std::string& path, int count, const std::string& name = "");

// The file's bytes, or nothing when it is missing, cannot be read or is too long for a stage list.
std::optional<std::string> StageListBytes(Files& files, const std::string& path);

}  // namespace koromu
