#pragma once
#include <stdexcept>

namespace koromu {

// An error the game cannot run on from (a missing or broken stage list): the program reports
// it and ends with status 1, saving nothing.
class FatalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace koromu
