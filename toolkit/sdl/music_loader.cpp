/*
 * Callers and the worker thread meet through numbered requests under one mutex. start() queues a
 * number, work() loads it, and take() waits until the wanted number is the finished one.
 */
#include "toolkit/sdl/music_loader.h"

#include <SDL_mixer.h>

namespace koromu {

MusicLoader::MusicLoader() : thread_([this] { work(); }) {}

MusicLoader::~MusicLoader() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    queued_ = 0;
  }
  changed_.notify_all();
  thread_.join();
  dropResult();
}

void MusicLoader::start(const std::string& path) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    dropResult();
    wanted_ = queued_ = ++numbered_;
    queuedPath_ = path;
  }
  changed_.notify_all();
}

// The caller owns the track returned. With nothing wanted it returns nullptr at once, so a second
// take() does not block.
_Mix_Music* MusicLoader::take() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return wanted_ == 0 || done_ == wanted_; });
  _Mix_Music* music = done_ == wanted_ ? result_ : nullptr;
  result_ = nullptr;
  wanted_ = 0;
  return music;
}

void MusicLoader::abandon() {
  std::lock_guard<std::mutex> lock(mutex_);
  dropResult();
  wanted_ = queued_ = 0;
}

void MusicLoader::dropResult() {
  if (result_) Mix_FreeMusic(result_);
  result_ = nullptr;
}

void MusicLoader::work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || queued_ != 0; });
    if (stopping_) return;
    const uint64_t number = queued_;
    const std::string path = queuedPath_;
    queued_ = 0;
    // Unlocked while loading, so start() and abandon() need not wait; that is why number and path
    // were copied first, and why number is compared with wanted_ afterwards.
    lock.unlock();
    _Mix_Music* music = Mix_LoadMUS(path.c_str());
    lock.lock();
    if (number == wanted_) {
      result_ = music;
      done_ = number;
      changed_.notify_all();
    } else if (music) {
      Mix_FreeMusic(music);  // closed or replaced while it loaded
    }
  }
}

}  // namespace koromu
