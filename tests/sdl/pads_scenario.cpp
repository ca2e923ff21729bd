/*
 * Builds a list of steps that work virtual SDL pads against a running window game, plays them,
 * then replays the recording to check it. Scenario sits outermost in a chain of drivers: a tick
 * from the window loop passes through the recorder, the tracer and the player to the game, and
 * then the current step acts or checks its condition. Steps share the pads and the kept cursor by
 * reference, and later ones rely on the state earlier ones left, so their order matters.
 * StartSdlForPads has to succeed before PlayPadsScenario, and StopSdlForPads comes last.
 */
#include "tests/sdl/pads_scenario.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game/key_codes.h"
#include "game/player_driver.h"
#include "modes/scripted_run.h"
#include "recording/recording_driver.h"
#include "recording/tracing_driver.h"
#include "sdl/artwork.h"
#include "sdl/controller_mappings.h"
#include "sdl/sdl_toolkit.h"
#include "sdl/window_loop.h"

namespace koromu {
namespace {

constexpr int kSecond = 34;  // ticks
constexpr const char* kPadName = "Window pad";
// The mapping's buttons, as the virtual pad numbers them.
constexpr int kButtonA = 0, kButtonBack = 4, kButtonStart = 6;

// One virtual pad of two axes and eight buttons, mapped by the player's file.
class TestPad {
 public:
  // x marks the pad's reads: an SDL value inside the dead zone, read as 32768 + x.
  void plugIn(Sint16 x) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = 2;
    desc.nbuttons = 8;
    desc.name = kPadName;
    stick_ = SDL_JoystickOpen(SDL_JoystickAttachVirtualEx(&desc));
    ASSERT_NE(stick_, nullptr) << SDL_GetError();
    x_ = x;
    stickAt(0);
  }
  void pullOut() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == SDL_JoystickInstanceID(stick_)) {
        SDL_JoystickClose(stick_);
        SDL_JoystickDetachVirtual(i);
      }
    stick_ = nullptr;
  }
  // Sends x along with every y, so the mark survives stick moves; SDL shows new values to readers
  // at its next joystick update.
  void stickAt(Sint16 y) {
    SDL_JoystickSetVirtualAxis(stick_, 0, x_);
    SDL_JoystickSetVirtualAxis(stick_, 1, y);
  }
  void button(int which, bool down) { SDL_JoystickSetVirtualButton(stick_, which, down ? 1 : 0); }
  // The position a read of this pad gives: after plugIn(1000) it is 33768, after plugIn(2000)
  // 34768, so a read tells which plugging-in it came from.
  int32_t markedX() const { return 32768 + x_; }
  SDL_Joystick* stick() const { return stick_; }

 private:
  SDL_Joystick* stick_ = nullptr;
  Sint16 x_ = 0;
};

// The test's part, played between the window's ticks: each step acts once, then waits until its
// condition holds, or, for a step that must see nothing happen, checks it on every tick. Keys the
// window hands on are kept, to see which reached the game.
class Scenario : public GameDriver {
 public:
  struct Step {
    std::string what;
    std::function<void()> act;
    std::function<bool()> holds;
    int ticks;
    bool throughout = false;  // holds on each of `ticks` ticks, else within them
  };

  Scenario(GameDriver& inner, SdlToolkit& tk, Game& game) : inner_(inner), tk_(tk), game_(game) {}
  void add(Step step) { steps_.push_back(std::move(step)); }

  // Only keys that come through the window loop are kept; a step that calls an inner driver
  // directly leaves no entry here.
  void keyPressed(int16_t code) override {
    keysFromTheWindow.push_back(code);
    inner_.keyPressed(code);
  }
  void tickDue() override {
    inner_.tickDue();
    // The game ticks first, so a condition sees the state after that tick. The tick may itself
    // close the window, and then no step is judged any more.
    if (!tk_.closed()) play();
  }
  void closeAsked() override { inner_.closeAsked(); }

  bool done() const { return next_ == steps_.size(); }
  std::vector<int16_t> keysFromTheWindow;
  std::string failure;

 private:
  void play() {
    if (done() || !failure.empty()) return;
    Step& step = steps_[next_];
    // The tick that acts does not check: waiting starts on the next one, after the game has had a
    // tick to react.
    if (!started_) {
      if (step.act) step.act();
      started_ = true;
      waited_ = 0;
      return;
    }
    ++waited_;
    const bool holds = step.holds();
    // With ticks = 5, an ordinary step may still pass on its fifth check and fails if that one is
    // false too; a `throughout` step fails at its first false check and passes after five true
    // ones.
    if (step.throughout ? !holds : waited_ >= step.ticks && !holds) {
      failure = step.what + (step.throughout ? ": stopped holding at tick " : ": not within ticks: ") + std::to_string(waited_);
      // Closing ends the window loop, so a failed step stops the run at once instead of leaving it
      // waiting for steps that will not be played.
      game_.CloseWindow();
    } else if (step.throughout ? waited_ >= step.ticks : holds) {
      ++next_;
      started_ = false;
    }
  }

  GameDriver& inner_;
  SdlToolkit& tk_;
  Game& game_;
  std::vector<Step> steps_;
  size_t next_ = 0;
  bool started_ = false;
  int waited_ = 0;
};

// The player's mapping file for the virtual pads: Start and Back, A and B, the stick.
void WriteMappings(const std::filesystem::path& folder) {
  TestPad probe;
  probe.plugIn(0);
  // 32 hexadecimal digits and the terminating null.
  char guid[33];
  SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(probe.stick()), guid, sizeof guid);
  std::string(4, '0').copy(guid + 4, 4);  // SDL 2.26 matches a virtual pad without the name's checksum
  probe.pullOut();
  std::ofstream(folder / "Dat" / kControllerMappingsFile)
      << guid << "," << kPadName << ",a:b" << kButtonA << ",b:b1,back:b" << kButtonBack << ",start:b" << kButtonStart
      << ",leftx:a0,lefty:a1,platform:" << SDL_GetPlatform() << ",\n";
}

}  // namespace

::testing::AssertionResult StartSdlForPads(std::string& skip) {
  // Set before SDL_Init, which reads it when choosing a driver; the 1 overwrites a value already
  // in the environment.
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) return ::testing::AssertionFailure() << SDL_GetError();
  if (TTF_Init() != 0) return ::testing::AssertionFailure() << TTF_GetError();
  // Still a success: SDL and the fonts stay up, so the caller shuts them down even when it skips.
  if (SDL_NumJoysticks() != 0) skip = "another joystick is plugged in";
  return ::testing::AssertionSuccess();
}

void StopSdlForPads() {
  TTF_Quit();
  SDL_Quit();
}

void PlayPadsScenario(const std::filesystem::path& folder) {
  // The file has to exist before ControllerMappings reads it below.
  WriteMappings(folder);
  constexpr uint64_t kSeed = 11;
  SdlToolkit tk(SdlToolkit::Config{folder.string() + "/", kSeed}, LoadArtwork());
  Game game(tk);
  // Continue stage 0 at zoom 1, the same progress the scripted run is given at the end.
  game.ProgressOverride = Progress{0, 1};
  std::ostringstream mappingErrors;
  tk.joystickDevice().useMappings(
      ControllerMappings(tk.files(), (folder / "Dat" / kControllerMappingsFile).string(), mappingErrors));
  EXPECT_EQ(mappingErrors.str(), "");

  // The window game's drivers, as the program wraps them for --trace and --record.
  PlayerDriver player(game);
  std::ostringstream trace, recording;
  tk.keepNotes = true;
  TracingDriver tracing(player, game, trace, tk.notes);
  Recorder recorder(recording);
  RecordingJoystick watched(tk.joystickDevice(), recorder);
  // The game's joystick reads now pass through the recorder, so failed and successful reads both
  // land in the recording.
  tk.useJoystick(watched);
  RecordingDriver recordingDriver(tracing, recorder);
  Scenario scenario(recordingDriver, tk, game);

  TestPad first, second;
  SDL_Window* other = nullptr;
  int cursor = 0;
  // The focus goes where it is asked once the window is mapped, so it is asked again until then;
  // X11 gives it when asked, Windows to the window brought to the front.
  const auto focusOn = [](SDL_Window* window) {
    return [window] {
      if (SDL_GetKeyboardFocus() == window) return true;
      SDL_SetWindowInputFocus(window);
      SDL_RaiseWindow(window);
      return false;
    };
  };
  const auto cursorMoved = [&] { return game.OptionCursor != cursor; };
  const auto keepCursor = [&] { cursor = game.OptionCursor; };
  const auto cursorStays = [&] { return game.OptionCursor == cursor; };
  scenario.add({"the window gets the focus", nullptr, focusOn(tk.window()), 100});
  // A zero position means no marked read has arrived, since the pads' marks all lie above 32768.
  scenario.add({"no pad: the joystick is on and reads fail", nullptr,
                [&] { return game.JoyEnabled && game.JoyInfo.dwXpos == 0 && game.JoyRepeat == 0; }, 5, true});
  scenario.add({"the option menu", [&] {
                  // Handed to the recording driver directly, so these two keys are recorded but do
                  // not count among the keys from the window.
                  recordingDriver.keyPressed(VK_DOWN);
                  recordingDriver.keyPressed(VK_SPACE);
                },
                [&] { return game.State == OptionMenu; }, 5});
  scenario.add({"a pad plugged in late is read within a second", [&] { first.plugIn(1000); },
                [&] { return game.JoyInfo.dwXpos == first.markedX(); }, kSecond});
  scenario.add({"its stick held down moves the cursor at once", [&] {
                  keepCursor();
                  first.stickAt(32767);
                }, cursorMoved, 2});
  // The stick is still held from the step before; only the cursor to compare with is taken anew.
  scenario.add({"and again after the wait", keepCursor, cursorMoved, 6});
  // Fifteen ticks outlast the six within which a held stick moved the cursor again, so a direction
  // left held would show.
  scenario.add({"pulled out mid-move, nothing stays held", [&] {
                  first.pullOut();
                  keepCursor();
                }, cursorStays, 15, true});
  scenario.add({"plugged in again, it is read again", [&] { first.plugIn(2000); },
                [&] { return game.JoyInfo.dwXpos == first.markedX() && game.JoyRepeat == 0; }, kSecond});
  // The second pad arrives with its stick down and Start pressed, so either one getting through
  // would move the cursor or add a key to the list checked at the end.
  scenario.add({"a second pad waits while the first steers, Start and all",
                [&] {
                  second.plugIn(3000);
                  second.stickAt(32767);
                  second.button(kButtonStart, true);
                  keepCursor();
                },
                [&] { return cursorStays() && game.JoyInfo.dwXpos == first.markedX(); }, 15, true});
  scenario.add({"the first gone, the second steers within a second",
                [&] {
                  // Start is let go before the first pad leaves, so it is not down when the second
                  // takes over. The stick stays down and has to move the cursor from where the
                  // last step kept it.
                  second.button(kButtonStart, false);
                  first.pullOut();
                },
                [&] { return cursorMoved() && game.JoyInfo.dwXpos == second.markedX(); }, kSecond});
  scenario.add({"its stick let go", [&] { second.stickAt(0); }, [&] { return game.JoyRepeat == 0; }, 3});
  scenario.add({"its A starts the original game", [&] { second.button(kButtonA, true); },
                [&] { return game.State == Falling; }, 300});
  scenario.add({"Start pauses", [&] {
                  second.button(kButtonA, false);
                  second.button(kButtonStart, true);
                },
                [&] { return game.Paused; }, 5});
  scenario.add({"letting go of Start does nothing", [&] { second.button(kButtonStart, false); },
                [&] { return game.Paused; }, 5, true});
  scenario.add({"Start again goes on", [&] { second.button(kButtonStart, true); }, [&] { return !game.Paused; }, 5});
  // `other` is null while the steps are being added, so focusOn(other) is called inside the
  // condition, once the act has created the window.
  scenario.add({"a window of the test's own takes the focus",
                [&] {
                  second.button(kButtonStart, false);
                  other = SDL_CreateWindow("other", 400, 0, 100, 100, 0);
                },
                [&] { return focusOn(other)(); }, 100});
  // The game is running here, so a Start that got through would pause it.
  scenario.add({"without the focus Start does nothing", [&] { second.button(kButtonStart, true); },
                [&] { return !game.Paused; }, 10, true});
  scenario.add({"the game's window has the focus again", [&] { second.button(kButtonStart, false); },
                [&] { return focusOn(tk.window())(); }, 100});
  scenario.add({"Back goes back to the option menu", [&] {
                  // Destroyed only once the game's window has the focus back, so Back is pressed
                  // with the focus in place.
                  SDL_DestroyWindow(other);
                  second.button(kButtonBack, true);
                },
                [&] { return game.State == OptionMenu; }, 5});
  scenario.add({"letting go of Back does nothing", [&] { second.button(kButtonBack, false); },
                [&] { return game.State == OptionMenu; }, 5, true});
  scenario.add({"Back again goes to the title", [&] { second.button(kButtonBack, true); },
                [&] { return game.State == Title; }, 5});
  // Holds at its first check; the step is there so that the game ticks with the button up before
  // the next press.
  scenario.add({"let go of Back", [&] { second.button(kButtonBack, false); }, [] { return true; }, 1});
  // Closing, the window ticks no more.
  scenario.add({"Back on the title leaves", [&] { second.button(kButtonBack, true); }, [] { return false; }, 10});

  game.Form_Load();
  // Comes after Form_Load because the stage, zoom and joystick state are read from the game.
  recorder.start(RecordingStart{kSeed, game.ContinueStage, game.Zoom, "", std::nullopt, game.JoyEnabled});
  tracing.loaded();
  tk.presentIfChanged();
  RunUntilClosed(game, tk, scenario, KeyMap{});
  second.pullOut();

  ASSERT_EQ(scenario.failure, "");
  EXPECT_TRUE(tk.closed());
  // Start to pause and to go on, then Back three times: to the menu, to the title and out. The
  // presses of Start from the waiting pad and without the focus must be absent.
  EXPECT_EQ(scenario.keysFromTheWindow, (std::vector<int16_t>{VK_F3, VK_F3, VK_ESCAPE, VK_ESCAPE, VK_ESCAPE}))
      << "one key per press of Start or Back, from the pad that steers, with the focus";

  // With no pad at the start the recording says the joystick answered, and its first read failed.
  const std::string recorded = recording.str();
  EXPECT_NE(recorded.find("\n# joystick\njoyfail\n"), std::string::npos) << recorded;
  // The space after joy keeps joyfail from matching, so this is the first read that succeeded; a
  // joyfail after it comes from a pad that had gone.
  const size_t firstRead = recorded.find("\njoy ");
  ASSERT_NE(firstRead, std::string::npos) << recorded;
  EXPECT_NE(recorded.find("\njoyfail\n", firstRead), std::string::npos) << "a pad pulled out: " << recorded;
  EXPECT_LT(recorded.find("\njoyfail\n"), recorded.find("\ntick")) << recorded;

  RunSettings settings;
  // Seed, progress and joystick match the window run, as the two traces are compared whole.
  settings.seed = kSeed;
  settings.dataDir = folder.string();
  settings.progress = Progress{0, 1};
  settings.joystick = true;
  std::istringstream script(recorded);
  std::ostringstream scripted, errors;
  EXPECT_EQ(RunScript(settings, folder.string() + "/", script, scripted, errors), 0) << errors.str();
  EXPECT_EQ(scripted.str(), trace.str()) << "the scripted run of the recording retraces the window";
}

}  // namespace koromu
