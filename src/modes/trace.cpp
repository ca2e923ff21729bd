/*
 * Turns the game's state after an event into one line of JSON text, without a newline at its end.
 * TraceLine adds the members to a JsonObject in the order they are to appear, then takes the
 * finished text. JsonObject only appends to one string, so the order of the calls is the order in
 * the line. The board is a nested array, so BoardJson makes it apart and it goes in as ready JSON.
 */
#include "modes/trace.h"

namespace koromu {

namespace {

// Keys go in as given, neither escaped nor checked for duplicates, so each must be a plain name
// used once; string values are escaped by quoted().
class JsonObject {
 public:
  JsonObject() { text_ = "{"; }
  void key(std::string_view k) {
    // The opening brace alone makes the size 1, so the first member gets no comma and each later
    // one does.
    if (text_.size() > 1) text_ += ',';
    text_ += '"';
    text_ += k;
    text_ += "\":";
  }
  void number(std::string_view k, long long v) { key(k); text_ += std::to_string(v); }
  void boolean(std::string_view k, bool v) { key(k); text_ += v ? "true" : "false"; }
  void string(std::string_view k, std::string_view v) { key(k); quoted(v); }
  template <typename List>
  void numbers(std::string_view k, const List& values) {
    key(k);
    text_ += '[';
    bool first = true;
    for (auto v : values) {
      if (!first) text_ += ',';
      first = false;
      text_ += std::to_string(v);
    }
    text_ += ']';
  }
  void strings(std::string_view k, const std::vector<std::string>& values) {
    key(k);
    text_ += '[';
    for (size_t i = 0; i < values.size(); ++i) {
      if (i) text_ += ',';
      quoted(values[i]);
    }
    text_ += ']';
  }
  // The json must be a complete value already, such as null or an array, since it is neither
  // quoted nor escaped.
  void raw(std::string_view k, std::string_view json) { key(k); text_ += json; }
  std::string finish() { return text_ + "}"; }

 private:
  void quoted(std::string_view v) {
    text_ += '"';
    for (char c : v) {
      if (static_cast<unsigned char>(c) < 0x20) {
        static constexpr char kHex[] = "0123456789abcdef";
        text_ += "\\u00";
        text_ += kHex[c >> 4];
        text_ += kHex[c & 0xF];
        continue;
      }
      if (c == '"' || c == '\\') text_ += '\\';
      text_ += c;
    }
    text_ += '"';
  }
  std::string text_;
};

// One inner array for each row from kTopRow to kFloorRow, both included, so cell (x, y) stands at
// [y - kTopRow][x].
std::string BoardJson(const Game& game) {
  std::string json = "[";
  for (int y = kTopRow; y <= kFloorRow; ++y) {
    if (y != kTopRow) json += ',';
    json += '[';
    for (int x = 0; x < kColumns; ++x) {
      if (x) json += ',';
      json += std::to_string(game.Board(x, y));
    }
    json += ']';
  }
  return json + "]";
}

}  // namespace

std::string TraceLine(Game& g, int eventNumber, std::string_view event, const std::vector<std::string>& out) {
  const Form& f = g.tk.form;
  JsonObject o;
  o.number("n", eventNumber);
  o.string("ev", event);
  o.number("State", g.State);
  o.number("StateTimer", g.StateTimer);
  o.number("Stage", g.Stage);
  o.number("ContinueStage", g.ContinueStage);
  o.number("Score", g.Score);
  o.number("HiScore", g.HiScore);
  o.number("Chain", g.Chain);
  o.number("Remaining", g.Remaining);
  o.boolean("Cleared", g.Cleared);
  o.boolean("Paused", g.Paused);
  o.boolean("ShowNext", g.ShowNext);
  o.number("GarbageCounter", g.GarbageCounter);
  o.number("PivotX", g.PivotX);
  o.number("PivotY", g.PivotY);
  o.number("PivotColor", g.PivotColor);
  o.number("ChildX", g.ChildX);
  o.number("ChildY", g.ChildY);
  o.number("ChildColor", g.ChildColor);
  o.number("Rotation", g.Rotation);
  o.number("DropCounter", g.DropCounter);
  o.number("NextPivotColor", g.NextPivotColor);
  o.number("NextChildColor", g.NextChildColor);
  // The trace gives these by position, without names, so a change of order changes what a reader
  // of the line finds at each index.
  const int16_t settings[] = {g.ClearType, g.ColorCount, g.LinkCount, g.DropWait,
                              g.FieldWidth, g.GarbageRate, g.InitialFill};
  o.numbers("Settings", settings);
  o.number("FieldLeft", g.FieldLeft);
  o.number("FieldRight", g.FieldRight);
  o.number("TitleCursor", g.TitleCursor);
  o.number("OptionCursor", g.OptionCursor);
  o.numbers("Options", g.Options);
  o.number("Zoom", g.Zoom);
  o.number("EndingPattern", g.EndingPattern);
  o.number("JoyRepeat", g.JoyRepeat);
  o.string("LbStage", f.LbStage.caption);
  o.string("LbScore", f.LbScore.caption);
  o.string("LbHiScore", f.LbHiScore.caption);
  o.string("LbClear", f.LbClear.caption);
  o.string("LbMofu", f.LbMofu.caption);
  if (f.ImgMofu.visible)
    o.number("ImgMofu", f.ImgMofu.rect.width);
  else
    o.raw("ImgMofu", "null");
  // The time is asked for only in StageClear; in other states the member stays, with an empty
  // text.
  o.string("ClearTime", g.State == StageClear ? g.ClearTimeText() : "");
  o.raw("Board", BoardJson(g));
  o.strings("out", out);
  return o.finish();
}

}  // namespace koromu
