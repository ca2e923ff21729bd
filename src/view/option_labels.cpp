/*
 * Turns an option's line number and stored value into display text through constant tables indexed
 * from zero. Compile-time checks tie the table sizes to the menu's counts, and the lookups answer
 * out-of-range input with an empty string. The clear condition goes through the caption function
 * the stage panel shares, and the music line is numbered rather than looked up.
 */
#include "view/option_labels.h"

#include <array>
#include <string_view>

#include "game/clear_conditions.h"

namespace koromu {
namespace {

constexpr std::array<std::string_view, kOptionLines> kLineLabels = {
    "クリア条件:", "もふの種類:", "もふの消滅する数:", "スピード:",
    "幅:", "おじゃまもふの出現率:", "ごみもふの量:", "音楽:"};

constexpr std::array<std::string_view, 7> kSpeeds = {"おそすぎ", "おそい", "ややおそ", "ふつう",
                                                     "ややはや", "はやい", "はやすぎ"};
// Indexed by the option's value, not by the width itself: value 0 is a width of 2, and value 4
// gives ６(標準).
constexpr std::array<std::string_view, 13> kWidths = {"２", "３", "４", "５", "６(標準)", "７", "８",
                                                      "９", "10", "11", "12", "13", "14"};
constexpr std::array<std::string_view, 5> kGarbageRates = {"なし", "ときたま", "ひんぱん", "どかっ！",
                                                           "どかどか"};
constexpr std::array<std::string_view, 8> kFills = {"なし", "半ライス", "並盛り", "大盛り",
                                                    "特盛り", "こじゃま", "おじゃま", "おおじゃま"};
// One full-width digit per count of 2 to 8, each three bytes of UTF-8.
constexpr std::array<std::string_view, 7> kCounts = {"２", "３", "４", "５", "６", "７", "８"};

// Each line has as many labels as the menu has values.
constexpr bool LabelsFor(size_t labels, int line) { return labels == static_cast<size_t>(kOptionCounts[line]); }
static_assert(LabelsFor(kCounts.size(), 1) && LabelsFor(kCounts.size(), 2) && LabelsFor(kSpeeds.size(), 3) &&
              LabelsFor(kWidths.size(), 4) && LabelsFor(kGarbageRates.size(), 5) && LabelsFor(kFills.size(), 6));

template <size_t N>
std::string Pick(const std::array<std::string_view, N>& table, int16_t value) {
  if (value < 0 || value >= static_cast<int>(N)) return "";
  return std::string(table[value]);
}

// The menu's clear conditions read as the stage's panel shows them.
std::string ClearConditionLabel(int16_t value) {
  if (value < 0 || value >= static_cast<int>(kMenuClearTypes.size())) return "";
  return ClearCaption(kMenuClearTypes[value]);
}

}  // namespace

std::string OptionLineLabel(int line) {
  if (line < 0 || line >= kOptionLines) return "";
  return std::string(kLineLabels[line]);
}

std::string OptionValueLabel(int line, int16_t value) {
  switch (line) {
    case 0: return ClearConditionLabel(value);
    case 1:
    case 2: {
      // An empty count has to stay empty, or the suffix would show alone; value 1 gives ３もふ.
      const std::string count = Pick(kCounts, value);
      return count.empty() ? "" : count + "もふ";
    }
    case 3: return Pick(kSpeeds, value);
    case 4: return Pick(kWidths, value);
    case 5: return Pick(kGarbageRates, value);
    case 6: return Pick(kFills, value);
    // Numbered from one on screen: value 0 reads 1.
    case kMusicLine: return value >= 0 && value < kOptionCounts[kMusicLine] ? std::to_string(value + 1) : "";
    default: return "";
  }
}

}  // namespace koromu
