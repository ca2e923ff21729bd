#include "page/page_game.h"

#include <SDL.h>

#include <filesystem>
#include <iostream>

#include "game/fatal_error.h"
#include "game/states.h"
#include "page/menu_taps.h"
#include "page/page_address.h"
#include "page/page_messages.h"
#include "toolkit/printable.h"

namespace koromu {

namespace {

// The page's data is packed into its memory at /koromu/Dat; its save folder, kept in the browser's
// storage, is there before the game starts (page/pre.js mounts it).
const DataFolders kPageFolders{"/koromu/", "/koromu/saves/", false};

}  // namespace

bool PageGame::start() {
  // The game before, ended and still showing its last picture, goes with what its window heard.
  loop_.reset();
  game_.reset();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  try {
    if (line_.trace) std::filesystem::create_directories(std::filesystem::path(*line_.trace).parent_path());
    game_ = std::make_unique<WindowGame>(line_, kPageFolders, &files_);
    loop_ = std::make_unique<WindowLoop>(game_->game(), game_->toolkit(), game_->driver(), game_->keys());
  } catch (const std::exception& error) {  // a file it cannot write, a broken stage list
    std::cerr << "koromu: " << Printable(error.what()) << '\n';
    stop(error.what());
    return false;
  }
  keptRecordingSize_ = 0;
  if (line_.record) OfferInPage("the recording so far", kPageRecording);
  if (line_.trace) OfferInPage("the trace so far", kPageTrace);
  if (!line_.record && files_.exists(kPageRecording)) OfferInPage("the last recording", kPageRecording);
  return true;
}

std::optional<int64_t> PageGame::frame() {
  if (!loop_) return std::nullopt;
  try {
    loop_->step(0);
  } catch (const FatalError& fatal) {  // where it is, nothing saved
    std::cerr << "koromu: " << Printable(fatal.what()) << '\n';
    stop(fatal.what());
    return std::nullopt;
  } catch (const std::exception& error) {  // anything else ends the game as a close would
    game_->endAfter(error);
    game_->closeFiles();
    stop(error.what());
    return std::nullopt;
  }
  keepRecording();
  if (game_->toolkit().closed()) {
    // The window stays as it was, under the page's word that the game ended.
    game_->closeFiles();
    keepRecording();
    loop_.reset();
    followState();
    SayInPage(PageMessage::Ended, "");
    return std::nullopt;
  }
  followState();
  return loop_->msUntilDue();
}

std::vector<int16_t> PageGame::keysForTap(int x, int y) const {
  if (!loop_) return {};
  return KeysForTap(game_->game(), x, y);
}

// As the window's message box does, the page shows why over the game where it stopped; standard
// error has said it.
void PageGame::stop(const std::string& why) {
  loop_.reset();
  followState();
  SayInPage(PageMessage::Stopped, why);
}

// The page offers a new version of itself only while no game is under way (on the title, the
// option menu, or once the game has ended), and its touch controls offer F2 where it makes sense.
void PageGame::followState() {
  const int16_t state = loop_ ? game_->game().State : Title;
  const bool playing = state != Title && state != OptionMenu && state != NoState;
  const int zoom = game_ ? game_->game().Zoom : zoom_;
  if (playing == playing_ && zoom == zoom_) return;
  playing_ = playing;
  zoom_ = zoom;
  TellPageState(playing, zoom);
}

// The recording grows by a line now and then; each time the storage gets it, so a tab closed in
// the middle of a game keeps the game so far.
void PageGame::keepRecording() {
  if (!line_.record) return;
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(kPageRecording, error);
  if (error || size == keptRecordingSize_) return;
  keptRecordingSize_ = size;
  KeepInBrowser(kPageRecording);
}

}  // namespace koromu
