#pragma once
// What a stage asks for, read from its ClearType: the one table the stage set-up, the rules,
// the option menu, its labels and the computer player all go by.
#include <array>
#include <cstdint>
#include <string>

namespace koromu {

enum class ClearKind {
  Endless,     // 0, and any value that asks for nothing the rules count
  Chain,       // 1..9: a chain of that many steps
  AllGarbage,  // 10: no garbage left in the stack
  AllBlobs,    // 11: the bottom row empty
  Count,       // 20 and up: that many blobs vanished, counted down on the panel
};

struct ClearCondition {
  ClearKind kind;
  int16_t target;  // the chain length or the blobs to vanish; 0 otherwise
};

ClearCondition ConditionOf(int16_t clearType);

// The panel's caption of the condition. Values the rules do not count that are neither 0 nor
// a chain nor 10 or 11 (12..19, negatives) still read as a count of blobs.
std::string ClearCaption(int16_t clearType);

// Whether the caption names a count of blobs, which then stands in Remaining.
inline bool NamesACount(int16_t clearType) { return clearType < 0 || clearType > 11; }

// The clear conditions the option menu offers, in its order: endless, all garbage, all blobs,
// a 1- to 9-chain, then counts of blobs to vanish.
inline constexpr std::array<int16_t, 16> kMenuClearTypes = {0, 10, 11, 1, 2, 3, 4, 5, 6, 7, 8, 9, 30, 50, 100, 200};

}  // namespace koromu
