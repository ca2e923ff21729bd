// POSIX streams carry bytes as they are, and standard error is always somewhere: a terminal, a
// file, the session's log.
#include "app/standard_streams.h"

#include <unistd.h>

namespace koromu {

void PrepareStandardStreams(const std::string&) {}

int StandardOutputDescriptor() { return STDOUT_FILENO; }

}  // namespace koromu
