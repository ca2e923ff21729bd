#pragma once
// Loads music tracks on one thread of its own: loading starts the synthesiser and reads the
// soundfont, which takes longer than a tick. One thread for all loads keeps the mixer's decoder
// set-up single-threaded and the memory of every load in one place, and a track no longer wanted
// is never loaded at all, so switching tracks quickly does not pile up synthesisers.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

struct _Mix_Music;

namespace koromu {

class MusicLoader {
 public:
  MusicLoader();
  ~MusicLoader();  // waits for a load under way and frees whatever is not taken
  MusicLoader(const MusicLoader&) = delete;
  MusicLoader& operator=(const MusicLoader&) = delete;

  // From now on this track is the one wanted; an earlier one not yet taken is dropped.
  void start(const std::string& path);
  // Waits for the wanted track and hands it over: nullptr when the mixer could not read it.
  _Mix_Music* take();
  // The wanted track is not wanted any more: freed when its load is done, or never loaded.
  void abandon();

 private:
  void work();
  void dropResult();  // with the lock held

  std::mutex mutex_;
  std::condition_variable changed_;
  uint64_t wanted_ = 0;       // number of the wanted track; 0 when none
  uint64_t queued_ = 0;       // number of the track waiting for the thread; 0 when none
  std::string queuedPath_;
  uint64_t done_ = 0;         // number of the last track the thread finished
  _Mix_Music* result_ = nullptr;  // that track, while nobody has taken it
  bool stopping_ = false;
  uint64_t numbered_ = 0;
  std::thread thread_;  // last: starts once everything above is set
};

}  // namespace koromu
