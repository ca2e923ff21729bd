#pragma once
// The page's command line is its address: ?seed=N, ?progress=C,Z, ?autoplay, ?record and ?trace
// stand for the window game's --seed N, --progress C,Z, --autoplay, --record FILE and
// --trace FILE, the files being the page's own, offered for download.
#include <string>
#include <string_view>
#include <vector>

namespace koromu {

// Where the page writes the recording (kept in the browser's storage, so a closed tab keeps it)
// and the trace.
inline constexpr const char* kPageRecording = "/koromu/saves/koromu-recording.txt";
inline constexpr const char* kPageTrace = "/koromu/out/koromu-trace.jsonl";

extern const char* const kPageUsage;

// The command line's arguments for the address's query, with or without its '?'. Throws
// CommandLineError for a name the page does not take, or a value given to ?autoplay, ?record or
// ?trace; the values themselves are the command line's to refuse.
std::vector<std::string> PageArguments(std::string_view query);

}  // namespace koromu
