#pragma once
// Runs scripted games in-process and hands back their parsed trace lines.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace koromu::test {

struct ScriptResult {
  int status = 0;
  std::vector<nlohmann::json> lines;  // one per trace line, in order
  std::string errors;                 // what went to standard error
  std::string trace;                  // standard output as printed
  // The last trace line; a run that printed none fails the test with this message.
  const nlohmann::json& last() const {
    if (lines.empty()) throw std::logic_error("the run printed no trace line: " + errors);
    return lines.back();
  }
};

// A fresh data folder (DIR/Dat) in the temporary directory, removed when the object goes.
class DataDir {
 public:
  DataDir();
  ~DataDir();
  DataDir(const DataDir&) = delete;
  DataDir& operator=(const DataDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path dat() const { return path_ / "Dat"; }
  void write(const std::string& name, const std::string& bytes) const;  // a file under Dat/
  std::string read(const std::string& name) const;
  void writeStages(const std::string& text) const { write("MofuStage.dat", text); }

 private:
  std::filesystem::path path_;
};

// Runs the script with the given extra arguments (--seed, --progress, --joystick ...);
// --data is the given folder.
ScriptResult RunScript(const std::string& script, const DataDir& data, const std::vector<std::string>& args = {});

// The board cell (x, y) of a trace line, y from -3 to 12.
inline int Cell(const nlohmann::json& line, int x, int y) { return line["Board"][y + 3][x].get<int>(); }

}  // namespace koromu::test
