// The families each face of the game tries, wherever its faces come from.
#include "sdl/font_lookup.h"

namespace koromu {

namespace {

// Families with a Japanese character set that stand in when the first choices are missing.
const char* const kJapaneseGothics[] = {"Noto Sans CJK JP", "Noto Sans JP", "IPAGothic", "IPAPGothic", "VL Gothic",
                                        "TakaoGothic", "Droid Sans Japanese"};

std::vector<std::string> WithGothics(std::vector<std::string> first) {
  for (const char* family : kJapaneseGothics) first.emplace_back(family);
  return first;
}

}  // namespace

const std::vector<std::string>& PlayfieldFamilies() {
  static const std::vector<std::string> families =
      WithGothics({"HG丸ｺﾞｼｯｸM-PRO", "HGMaruGothicMPRO", "MotoyaLMaru", "モトヤLマルベリ3等幅"});
  return families;
}

const std::vector<std::string>& PanelFamilies() {
  static const std::vector<std::string> families =
      WithGothics({"ＭＳ Ｐゴシック", "MS PGothic", "IPAPGothic", "IPA Pゴシック"});
  return families;
}

}  // namespace koromu
