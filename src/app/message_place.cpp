// A POSIX program's standard error is always somewhere: a terminal, a file, the session's log.
#include "app/message_place.h"

namespace koromu {

void PlaceMessages(const std::string&) {}

}  // namespace koromu
