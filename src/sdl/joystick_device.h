#pragma once
// Joystick 0 of the real window, on SDL2's joystick API, answering as the platform's
// multimedia joystick calls do. Pads may come and go at any time: the first one connected
// steers, and when it goes the next one does. A pad SDL knows as a game controller is read
// through its mapping; any other joystick by its raw axes, buttons and first hat.
#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

#include "sdl/controller_mappings.h"
#include "toolkit/joystick_port.h"

namespace koromu {

class JoystickDevice : public JoystickPort {
 public:
  // Starts SDL's joystick support. SDL's event pump leaves the pads alone: the steering pad is
  // brought up to date at each read, and the pads attached are gone through again only when SDL
  // reports one plugged in or pulled out.
  JoystickDevice();
  ~JoystickDevice() override;
  JoystickDevice(const JoystickDevice&) = delete;
  JoystickDevice& operator=(const JoystickDevice&) = delete;

  // JOYERR_NOERROR for joystick 0 whenever SDL's joystick support started, pad or not: a pad
  // plugged in later is read from then on.
  int setCapture(int joystick, int periodMs, bool changedOnly) override;
  void releaseCapture(int joystick) override;
  // The pad that steers: axes in 0..65535 (centre 32768), buttons as bits (1 = button 1,
  // 2 = button 2; a game controller's A and B); a D-pad or hat pushes a resting stick to its
  // ends. JOYERR_UNPLUGGED while no pad is there.
  int getPosEx(int joystick, JoyInfoEx& info) override;

  // Has SDL look for pads plugged in and pulled out, which it does only while it updates them:
  // every half second from the window loop, which is soon enough for a pad plugged in while
  // none steers (a pad that steers is updated at every read).
  void lookForPads();
  // The player's mappings, each given to SDL when a pad it may map is first looked at.
  void useMappings(ControllerMappings mappings) { mappings_ = std::move(mappings); }

  // The key a pad's button press stands for: F3 for Start and Esc for Back, when the pad that
  // steers has a mapping; 0 for any other button or pad.
  int16_t keyFor(const SDL_ControllerButtonEvent& press) const;

 private:
  static int noteDeviceEvent(void* self, SDL_Event* event);  // an SDL event watch
  void followPads();  // takes in pads plugged in and lets go of those pulled out
  bool open(SDL_JoystickID id);
  void close();

  bool subsystem_ = false;
  // A pad came or went since the last look (at first: pads attached before the watch began).
  std::atomic<bool> padsChanged_{true};
  ControllerMappings mappings_;
  std::vector<SDL_JoystickID> pads_;      // attached, in the order they came; the first steers
  std::vector<SDL_JoystickID> unusable_;  // attached but could not be opened
  SDL_JoystickID steering_ = -1;
  SDL_GameController* pad_ = nullptr;  // the steering pad when SDL has a mapping for it
  SDL_Joystick* stick_ = nullptr;      // the steering pad, the controller's own when there is one
};

}  // namespace koromu
