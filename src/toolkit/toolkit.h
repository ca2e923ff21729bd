#pragma once
// Everything the game needs from outside the process: the window and its controls, the two
// drawing surfaces, the effect player and the music device, the joystick, the clock, files.
// The rules talk only to this interface; sdl/ is the real window, headless/ serves scripted
// runs and tests.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "toolkit/files.h"

namespace koromu {

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
};

struct Size {
  int width = 0, height = 0;
};

// A label or image of the window: its place in pixels (relative to its parent), caption, visibility.
struct Control {
  Rect rect;
  std::string caption;
  bool visible = true;
};

// The window and its controls as the game lays them out. The implementation shows what this
// holds; the game changes it and then calls Toolkit::applyLayout or simply lets the next
// present pick up captions and visibility.
// The defaults are the window as designed; LayoutForm then fits it to the zoom.
struct Form {
  Rect window;       // outside rectangle, screen pixels
  int clientWidth = 0;
  Control Pict{{0, 80, 324, 264}, "", true};    // outside rectangle of the playfield; its border is kPictBorder wide
  Control FrMenu{{0, -8, 329, 89}, "", true};   // the panel; its children are placed relative to it
  Control LbStageLb{{8, 16, 57, 17}, "すてーじ", true};
  Control LbStage{{64, 16, 49, 17}, "", true};
  Control LbHiScoreLb{{8, 40, 57, 17}, "さいこう", true};
  Control LbHiScore{{64, 40, 49, 17}, "0", true};
  Control LbScoreLb{{8, 64, 49, 17}, "とくてん", true};
  Control LbScore{{64, 64, 49, 17}, "0", true};
  Control PicNext{{120, 16, 73, 65}, "", true};  // the preview box, outside rectangle; its border is kPicNextBorder wide
  Control ImgMofu{{0, 352, 128, 14}, "", true};  // the colour strip
  Control LbMofu{{128, 352, 17, 17}, "", true};
  Control LbClear{{176, 352, 145, 17}, "", true};
};

inline constexpr int kPictBorder = 2;     // sunken border of the playfield on each side
inline constexpr int kPicNextBorder = 2;  // border of the preview box on each side

enum class SurfaceId { Pict, PicNext };

// The platform's joystick record: thirteen 32-bit fields, compared signed by the game.
struct JoyInfoEx {
  int32_t dwSize = 0, dwFlags = 0, dwXpos = 0, dwYpos = 0, dwZpos = 0, dwRpos = 0, dwUpos = 0,
          dwVpos = 0, dwButtons = 0, dwButtonNumber = 0, dwPOV = 0, dwReserved1 = 0, dwReserved2 = 0;
};

inline constexpr uint32_t SND_FILENAME = 0x20000;
inline constexpr uint32_t SND_ASYNC = 0x0001;
inline constexpr int JOYERR_NOERROR = 0;
inline constexpr int JOYERR_UNPLUGGED = 167;

class Toolkit {
 public:
  Form form;
  bool musicTimerEnabled = false;  // TimBgm's enabled flag

  Toolkit() = default;
  Toolkit(const Toolkit&) = delete;  // the files in use may be its own
  Toolkit& operator=(const Toolkit&) = delete;
  virtual ~Toolkit() = default;

  // Screen and window
  virtual Size screenSize() const = 0;
  virtual int twipsPerPixelX() const = 0;
  virtual int twipsPerPixelY() const = 0;
  virtual Size frameAllowance() const = 0;  // window outside size minus its drawing area
  virtual void showWindow() = 0;
  virtual void applyLayout() = 0;           // form geometry changed: move and resize for real
  virtual void focusPict() = 0;
  virtual void closeWindow() = 0;           // the program ends once the current event is done
  virtual std::string programFolder() const = 0;  // ends with a separator

  // Surfaces: pixel coordinates inside the drawing area; drawing lasts until drawn over.
  virtual Size surfaceSize(SurfaceId surface) const = 0;
  virtual void clearSurface(SurfaceId surface) = 0;
  // Copies the 20 x 20 sheet tile at (srcLeft, srcTop) stretched to a dstSize square, clipped.
  virtual void copyTile(SurfaceId surface, int srcLeft, int srcTop, int dstLeft, int dstTop, int dstSize) = 0;
  virtual void setFontSize(int points) = 0;                          // the playfield's font
  virtual Size measureText(std::string_view utf8) = 0;               // in the playfield's font
  virtual void printText(int left, int top, std::string_view utf8, uint32_t rgb) = 0;

  // Sound: a PlaySoundA-like effect player and an MCI-like music device.
  virtual void playSound(const std::string& path, uint32_t flags) = 0;
  // Returns 0 on success; a reply of at most replyLength - 1 characters goes to *reply.
  virtual int sendMciString(const std::string& command, std::string* reply, int replyLength) = 0;

  // Joystick, as the platform's multimedia calls: 0 (JOYERR_NOERROR) is success.
  virtual int joySetCapture(int joystick, int periodMs, bool changedOnly) = 0;
  virtual void joyReleaseCapture(int joystick) = 0;
  virtual int joyGetPosEx(int joystick, JoyInfoEx& info) = 0;

  // Clock and seed
  virtual int64_t nowMs() = 0;         // local date and time, milliseconds since 1970-01-01
  virtual uint64_t clockSeed() = 0;    // seed for the one random generator

  // Something the game sent outside ("se 3", "bgm 1", "stopbgm", "exit"), for traces and recordings.
  virtual void note(std::string_view what) = 0;

  // Files: the stage list and the progress file go through these; the disk unless an owner
  // puts other files in front.
  Files& files() { return *files_; }
  void useFiles(Files& files) { files_ = &files; }
  // The folder the progress file is kept in, ending in a separator; empty (until an owner keeps
  // the saves elsewhere) means Dat/ in the program's folder.
  const std::string& saveFolder() const { return saveFolder_; }
  void keepSavesIn(std::string folder) { saveFolder_ = std::move(folder); }

 private:
  DiskFiles disk_;
  Files* files_ = &disk_;
  std::string saveFolder_;
};

}  // namespace koromu
