// Reading and checking the stage list.
#include "game/stage_list.h"

#include <limits>
#include <optional>

#include "game/fatal_error.h"
#include "game/game.h"
#include "toolkit/printable.h"

namespace koromu {

namespace {

struct Field {
  const char* name;
  int min, max;  // the values the rules can play with
};

constexpr int kNoMax = std::numeric_limits<int16_t>::max();

// ClearType takes any value: one without a condition just makes an endless stage.
constexpr std::array<Field, 7> kFields = {{
    {"ClearType", std::numeric_limits<int16_t>::min(), kNoMax},
    {"ColorCount", 1, 8},
    {"LinkCount", 1, kNoMax},
    {"DropWait", 1, kNoMax},
    {"FieldWidth", 1, 14},
    {"GarbageRate", 0, 4},
    {"InitialFill", 0, 7},
}};

std::string OutOfLimits(int value, const Field& field) {
  if (field.max == kNoMax) return std::to_string(value) + " is below the smallest allowed value " + std::to_string(field.min);
  return std::to_string(value) + " is outside the allowed range " + std::to_string(field.min) + ".." + std::to_string(field.max);
}

[[noreturn]] void Fail(const std::string& path, int record, int line, int field, const std::string& what) {
  throw FatalError("stage list " + Printable(path) + ": record " + std::to_string(record) + " (line " + std::to_string(line) +
                   "), field " + std::to_string(field + 1) + " " + kFields[field].name + ": " + what);
}

struct Word {
  std::string text;
  int line;
};

// Walks the text value by value, counting lines for the messages. Between two values there
// may be blanks, line breaks and at most one comma.
class WordReader {
 public:
  WordReader(const std::string& text, const std::string& path) : text_(text), path_(path) {
    if (text_.compare(0, 3, "\xEF\xBB\xBF") == 0) pos_ = 3;  // a byte-order mark left by an editor
  }

  // The next value, or nothing at the end of the text.
  std::optional<Word> next(int record, int field) {
    bool comma = false;
    for (; pos_ < text_.size(); ++pos_) {
      const char c = text_[pos_];
      if (c == '\n' || (c == '\r' && (pos_ + 1 == text_.size() || text_[pos_ + 1] != '\n'))) {
        ++line_;  // LF, CR LF, or a CR alone as old Mac editors end lines
      } else if (c == ',') {
        if (comma || atStart_) Fail(path_, record, line_, field, "a value is missing before a comma");
        comma = true;
      } else if (!IsBlank(c)) {
        break;
      }
    }
    atStart_ = false;
    if (pos_ == text_.size()) return std::nullopt;
    const size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\n' && !IsBlank(text_[pos_])) ++pos_;
    return Word{text_.substr(start, pos_ - start), line_};
  }

  int line() const { return line_; }

 private:
  static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

  const std::string& text_;
  const std::string& path_;
  size_t pos_ = 0;
  int line_ = 1;
  bool atStart_ = true;
};

// A decimal integer with an optional sign, or nothing.
std::optional<long long> ParseInteger(const std::string& text) {
  size_t i = text[0] == '+' || text[0] == '-' ? 1 : 0;
  if (i == text.size() || text.size() > 12) return std::nullopt;
  long long value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return text[0] == '-' ? -value : value;
}

// Record r, checked, or nothing when the text ends before it begins.
std::optional<StageRecord> ReadRecord(WordReader& reader, const std::string& path, int r) {
  StageRecord record{};
  std::array<int, 7> lines{};
  for (int f = 0; f < 7; ++f) {
    const auto word = reader.next(r, f);
    if (!word && f == 0) return std::nullopt;
    if (!word) Fail(path, r, reader.line(), f, "the record is cut short: the file ends after " + std::to_string(f) + " of its 7 values");
    const auto value = ParseInteger(word->text);
    if (!value) Fail(path, r, word->line, f, "'" + Printable(word->text) + "' is not a whole number");
    if (*value < std::numeric_limits<int16_t>::min() || *value > std::numeric_limits<int16_t>::max())
      Fail(path, r, word->line, f, Printable(word->text) + " does not fit a 16-bit integer (-32768..32767)");
    record[f] = static_cast<int16_t>(*value);
    lines[f] = word->line;
  }
  // The record that ends the list is never played, so its other values do not matter.
  if (!EndsList(record)) {
    for (int f = 1; f < 7; ++f)
      if (record[f] < kFields[f].min || record[f] > kFields[f].max)
        Fail(path, r, lines[f], f, OutOfLimits(record[f], kFields[f]));
  }
  return record;
}

std::string PastTheList(const std::string& path, int stage, int stages) {
  return "stage list " + Printable(path) + ": the saved stage " + std::to_string(stage) + " is past the list's " +
         std::to_string(stages) + (stages == 1 ? " stage" : " stages") + "; \"ステージモード\" starts from the first";
}

// The list's bytes, or what keeps the game from using the file.
struct ListFile {
  std::optional<std::string> text;
  std::string problem;
};

ListFile ReadListFile(Files& files, const std::string& path) {
  FileRead file = files.read(path, kStageListLimit + 1);
  if (file.missing()) return {std::nullopt, "there is no such file"};
  if (!file.bytes) return {std::nullopt, "cannot read the file: " + file.failure};
  if (file.bytes->size() > kStageListLimit) return {std::nullopt, "the file is longer than a stage list can be (16 MiB)"};
  return {std::move(file.bytes), ""};
}

}  // namespace

void LoadSettings(Game& game, const StageRecord& record) {
  game.ClearType = record[0];
  game.ColorCount = record[1];
  game.LinkCount = record[2];
  game.DropWait = record[3];
  game.FieldWidth = record[4];
  game.GarbageRate = record[5];
  game.InitialFill = record[6];
}

std::vector<StageRecord> ParseStageRecords(const std::string& text, const std::string& path, int count) {
  WordReader reader(text, path);
  std::vector<StageRecord> records;
  std::optional<int> stages;  // once the record that ends the list has been read
  for (int r = 1; r <= count; ++r) {
    const auto record = ReadRecord(reader, path, r);
    // Play never goes past the ending record: a stage beyond it was saved with a longer list.
    if (!record && stages) throw FatalError(PastTheList(path, count, *stages));
    if (!record)
      Fail(path, r, reader.line(), 0,
           "the file ends after " + std::to_string(r - 1) + " records, but stage " + std::to_string(count) +
               " needs " + std::to_string(count));
    if (!stages && EndsList(*record)) stages = r - 1;
    records.push_back(*record);
  }
  return records;
}

std::vector<StageRecord> ParseWholeStageList(const std::string& text, const std::string& path) {
  WordReader reader(text, path);
  std::vector<StageRecord> records;
  for (int r = 1; records.empty() || !EndsList(records.back()); ++r) {
    const auto record = ReadRecord(reader, path, r);
    if (!record)
      Fail(path, r, reader.line(), 0,
           "the file ends after " + std::to_string(r - 1) + " records, before the record that ends the list (" +
               kFields[0].name + " 0)");
    records.push_back(*record);
  }
  return records;
}

std::vector<StageRecord> ReadStageRecords(Files& files, const std::string& path, int count, const std::string& name) {
  const std::string& named = name.empty() ? path : name;
  const ListFile list = ReadListFile(files, path);
  if (!list.text) throw FatalError("stage list " + Printable(named) + ": " + list.problem);
  return ParseStageRecords(*list.text, named, count);
}

std::optional<std::string> StageListBytes(Files& files, const std::string& path) {
  return ReadListFile(files, path).text;
}

}  // namespace koromu
