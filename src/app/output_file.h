#pragma once
// What the program writes that must reach its end: a recording (--record) or a trace (--trace)
// of the window game, and standard output (a scripted run's trace, the usage, --keys, ...).
#include <ostream>
#include <streambuf>
#include <string>

namespace koromu {

// Every write and the close are checked. The first failure is said on `errors` once, naming the
// file and the reason; what follows is dropped and the program goes on, and ok() stays false.
class OutputFile : private std::streambuf {
 public:
  // Creates or empties the file; throws StartFileError (app/window_game.h) when it cannot.
  // `what` names the file in messages ("recording", "trace").
  OutputFile(const std::string& path, std::string what, std::ostream& errors);
  // Standard output, closed by close() too, so that a failure only the close reports is seen.
  explicit OutputFile(std::ostream& errors);
  ~OutputFile() override;  // closes the file if close() has not
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  std::ostream& stream() { return stream_; }
  // Writes what is left and closes the file; whether all of it reached the file.
  bool close();
  bool ok() const { return failure_.empty(); }

 private:
  int overflow(int c) override;
  int sync() override;
  bool drain();  // writes the buffer out; false once anything failed
  void fail(const std::string& reason);

  std::string named_;       // the file as the message names it
  std::string incomplete_;  // what the message adds about what is left
  std::ostream& errors_;
  int fd_ = -1;
  std::string failure_;
  char buffer_[4096];
  std::ostream stream_{this};
};

}  // namespace koromu
