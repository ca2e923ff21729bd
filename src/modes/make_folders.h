#pragma once
#include <string>

namespace koromu {

// Makes folder and its missing parents, each readable by the user alone, as the user's data
// folders are made. Returns an error text naming the folder that failed, empty on success.
std::string MakeFolders(const std::string& folder);

}  // namespace koromu
