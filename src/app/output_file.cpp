/*
 * A stream buffer over a raw file descriptor. What the stream is given gathers in buffer_, and
 * overflow, sync and close all send it on through drain. The first failure is kept in failure_,
 * the same string ok() tests, so from then on drain writes nothing and only empties the buffer.
 */
#include "app/output_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app/open_for_writing.h"
#include "app/standard_streams.h"
#include "app/window_game.h"
#include "toolkit/printable.h"

namespace koromu {

OutputFile::OutputFile(const std::string& path, std::string what, std::ostream& errors)
    : named_("the " + what + " " + Printable(path)), incomplete_("; the " + what + " is incomplete"), errors_(errors) {
  fd_ = OpenForWriting(path);
  if (fd_ < 0) {
    const std::string reason = std::strerror(errno);
    throw StartFileError("cannot write " + named_ + ": " + reason);
  }
  setp(buffer_, buffer_ + sizeof buffer_);
}

OutputFile::OutputFile(std::ostream& errors)
    : named_("to standard output"), errors_(errors), fd_(StandardOutputDescriptor()) {
  setp(buffer_, buffer_ + sizeof buffer_);
}

OutputFile::~OutputFile() { close(); }

bool OutputFile::close() {
  // A second call, such as the destructor's after an explicit close, only repeats the result
  // already known.
  if (fd_ < 0) return ok();
  drain();
  if (::close(fd_) != 0) fail(std::strerror(errno));
  fd_ = -1;
  return ok();
}

int OutputFile::overflow(int c) {
  if (!drain()) return traits_type::eof();
  if (c != traits_type::eof()) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

int OutputFile::sync() { return drain() ? 0 : -1; }

bool OutputFile::drain() {
  const char* at = pbase();
  while (ok() && at < pptr()) {
    // A pipe whose reader went away fails here with EPIPE: the window game ignores SIGPIPE.
    const ssize_t written = ::write(fd_, at, static_cast<size_t>(pptr() - at));
    // A signal came before any byte was written, so the same bytes are tried again.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0)
      fail(written < 0 ? std::strerror(errno) : "nothing could be written");
    else
      at += written;
  }
  // write may take only part of the buffer, hence the loop; the buffer is reset after a failure
  // too, which drops the rest.
  setp(buffer_, buffer_ + sizeof buffer_);
  return ok();
}

void OutputFile::fail(const std::string& reason) {
  if (!ok()) return;
  failure_ = reason;
  errors_ << "koromu: cannot write " << named_ << ": " << reason << incomplete_ << "\n";
}

}  // namespace koromu
