#pragma once
// A game on the headless toolkit with its window laid out, recording what gets drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "headless/headless_toolkit.h"

namespace koromu::test {

// Remembers the font size of every print as well, so a test can tell which size a line had.
class RecordingToolkit : public HeadlessToolkit {
 public:
  struct Print {
    int left, top;
    std::string text;
    uint32_t rgb;
    int points;
  };
  RecordingToolkit() : HeadlessToolkit(Config{}) {}
  void printText(int left, int top, std::string_view utf8, uint32_t rgb) override {
    prints.push_back({left, top, std::string(utf8), rgb, fontPoints});
    HeadlessToolkit::printText(left, top, utf8, rgb);
  }
  std::vector<Print> prints;
};

// One outlined line as DrawText leaves it: four outline prints, then the text.
struct DrawnLine {
  std::string text;
  int points;
  int middle;  // the line's middle, measured back from its top edge
  uint32_t colour;
  uint32_t outline;
  bool operator==(const DrawnLine&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const DrawnLine& l) {
  return os << "{\"" << l.text << "\" " << l.points << "pt mid " << l.middle << " colour " << std::hex << l.colour
            << " outline " << l.outline << std::dec << "}";
}

class ViewTest : public ::testing::Test {
 protected:
  ViewTest() : game(tk) {}

  void LayOut(int16_t zoom) {
    game.Zoom = zoom;
    game.TwipsX = game.TwipsY = 15;
    game.State = NoState;
    game.LayoutForm();
    StartRecording();
  }

  // The window laid out at the zoom, the state's screen painted on it.
  void Paint(int16_t state, int16_t zoom = 1) {
    LayOut(zoom);
    game.State = state;
    game.Pict_Paint();
  }

  void StartRecording() {
    tk.keepDrawLog = true;
    tk.drawLog.clear();
    tk.prints.clear();
  }

  // The lines of text drawn so far, each checked to be a proper outlined print.
  std::vector<DrawnLine> Lines() {
    std::vector<DrawnLine> lines;
    EXPECT_EQ(tk.prints.size() % 5, 0u);
    for (size_t i = 0; i + 5 <= tk.prints.size(); i += 5) {
      const auto& centre = tk.prints[i + 4];
      const int savedPoints = tk.fontPoints;
      tk.setFontSize(centre.points);
      const int height = tk.measureText(centre.text).height;
      tk.setFontSize(savedPoints);
      lines.push_back({centre.text, centre.points / game.Zoom, centre.top + height / 2, centre.rgb,
                       tk.prints[i].rgb});
    }
    return lines;
  }

  // Board tiles drawn, in order, as log lines.
  std::vector<std::string> TileLines() const {
    std::vector<std::string> tiles;
    for (const auto& line : tk.drawLog)
      if (line.rfind("tile ", 0) == 0) tiles.push_back(line);
    return tiles;
  }

  RecordingToolkit tk;
  Game game;
};

inline constexpr uint32_t kWhite = Rgb(255, 255, 255), kBlack = 0, kIdle = Rgb(128, 192, 240);

}  // namespace koromu::test
