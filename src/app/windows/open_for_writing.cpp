// Binary, or the C library would write CR before every LF; not inherited by the processes SDL starts.
#include "app/open_for_writing.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include "toolkit/windows/wide_text.h"

namespace koromu {

int OpenForWriting(const std::string& path) {
  return _wopen(WidePath(path).c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}

}  // namespace koromu
