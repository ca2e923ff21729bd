#pragma once
#include <string>

namespace koromu {

// Creates or empties the file for writing bytes as they are: its descriptor, or -1 with errno set.
int OpenForWriting(const std::string& path);

}  // namespace koromu
