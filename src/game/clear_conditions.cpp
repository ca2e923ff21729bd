/*
 * Sorts a stage's clear type into a kind with its target, and words the panel's caption from that
 * kind.
 */
#include "game/clear_conditions.h"

namespace koromu {

ClearCondition ConditionOf(int16_t clearType) {
  if (clearType >= 1 && clearType <= 9) return {ClearKind::Chain, clearType};
  if (clearType == 10) return {ClearKind::AllGarbage, 0};
  if (clearType == 11) return {ClearKind::AllBlobs, 0};
  if (clearType >= 20) return {ClearKind::Count, clearType};
  return {ClearKind::Endless, 0};
}

std::string ClearCaption(int16_t clearType) {
  switch (ConditionOf(clearType).kind) {
    case ClearKind::Chain: return std::to_string(clearType) + "連鎖せよ";
    case ClearKind::AllGarbage: return "おじゃまもふをすべて消せ";
    case ClearKind::AllBlobs: return "もふをすべて消せ";
    case ClearKind::Endless:
      // Of the Endless values only 0 reads as endless; 15 is Endless too, but leaves the switch
      // and reads as 15 blobs.
      if (clearType == 0) return "とことん";
      break;
    case ClearKind::Count: break;
  }
  return "もふを" + std::to_string(clearType) + "個消せ";
}

}  // namespace koromu
