/*
 * Opens an output file whose descriptor is closed on exec.
 */
#include "app/open_for_writing.h"

#include <fcntl.h>

namespace koromu {

int OpenForWriting(const std::string& path) { return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666); }

}  // namespace koromu
