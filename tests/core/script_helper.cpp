/*
 * Gives each test its own data folder and runs a script through the program's command-line parsing
 * and script runner inside the test process. The run receives only the folder's path, so the
 * DataDir must outlive the call. Trace and errors are caught in string streams, and the trace is
 * then split into one JSON value per line.
 */
#include "tests/core/script_helper.h"

#include <atomic>
#include <fstream>
#include <random>
#include <sstream>

#include "app/command_line.h"
#include "modes/scripted_run.h"

namespace koromu::test {

DataDir::DataDir() {
  static std::atomic<int> counter{0};
  std::random_device device;
  // The random number separates test processes running at once; the counter separates folders
  // within one process.
  path_ = std::filesystem::temp_directory_path() /
          ("koromu-test-" + std::to_string(device()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(path_ / "Dat");
}

DataDir::~DataDir() {
  std::error_code ignored;
  // A test may have taken permissions away from Dat, which could block the removal below.
  std::filesystem::permissions(dat(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void DataDir::write(const std::string& name, const std::string& bytes) const {
  std::ofstream(dat() / name, std::ios::binary) << bytes;
}

std::string DataDir::read(const std::string& name) const {
  std::ifstream in(dat() / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

ScriptResult RunScript(const std::string& script, const DataDir& data, const std::vector<std::string>& args) {
  std::vector<std::string> all = {"--script", "-", "--data", data.path().string()};
  all.insert(all.end(), args.begin(), args.end());
  const CommandLine line = ParseCommandLine(all);
  std::istringstream in(script);
  std::ostringstream trace, errors;
  ScriptResult result;
  result.status = koromu::RunScript(line, "/nonexistent/", in, trace, errors);
  result.errors = errors.str();
  result.trace = trace.str();
  std::istringstream lines(result.trace);
  for (std::string text; std::getline(lines, text);) result.lines.push_back(nlohmann::json::parse(text));
  return result;
}

}  // namespace koromu::test
