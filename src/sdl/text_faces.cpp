/*
 * Opens four faces at construction and serves measuring and drawing through font(), which turns a
 * Face into its handle. A face that failed to open stays null, and the methods test for that, so
 * the rest of the text is still drawn. Only the playfield's face changes size afterwards. The
 * destructor closes what was opened.
 */
#include "sdl/text_faces.h"

#include <iostream>

#include "sdl/font_lookup.h"
#include "sdl/information.h"
#include "toolkit/printable.h"

namespace koromu {

namespace {

constexpr int kDpi = 96;

// Opens the first family of the list at points x 96 / 72 pixels; pointsTimes4 allows the
// quarter points of the group-size label.
TTF_Font* OpenFace(const std::vector<std::string>& families, bool bold, int pointsTimes4, const char* use,
                   std::string* family) {
  const auto file = FindFont(families, bold);
  if (!file) {
    std::cerr << "koromu: no Japanese font found for the " << use << " text (tried " << families.front()
              << " and its stand-ins); it is left undrawn\n";
    return nullptr;
  }
  // Quarter points at a quarter of the resolution keep the size a whole number: 11.25 points go in
  // as 45 at 24 dpi, and 45 x 24 / 72 gives the same 15 pixels as 11.25 x 96 / 72.
  TTF_Font* font = TTF_OpenFontIndexDPI(file->path.c_str(), pointsTimes4, file->index, kDpi / 4, kDpi / 4);
  if (!font) {
    std::cerr << "koromu: cannot open the font " << Printable(file->path) << ": " << Printable(TTF_GetError()) << "\n";
    return nullptr;
  }
  // Where only a regular file was found for a bold face, SDL_ttf thickens it.
  if (bold && !file->bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  if (family) *family = file->family;
  return font;
}

}  // namespace

TextFaces::TextFaces() {
  playfield_ = OpenFace(PlayfieldFamilies(), true, playfieldPoints_ * 4, "playfield", &playfieldFamily_);
  std::string panelFamily;
  panelCaption_ = OpenFace(PanelFamilies(), true, 9 * 4, "panel", &panelFamily);
  panelValue_ = OpenFace(PanelFamilies(), false, 9 * 4, "panel", nullptr);
  groupSize_ = OpenFace(PanelFamilies(), false, 45, "panel", nullptr);  // 11.25 points
  if (playfield_ || panelCaption_)
    SayInformation("koromu: fonts: playfield " + (playfield_ ? Printable(playfieldFamily_) : "none") + ", panel " +
                   (panelCaption_ ? Printable(panelFamily) : "none"));
}

TextFaces::~TextFaces() {
  for (TTF_Font* font : {playfield_, panelCaption_, panelValue_, groupSize_})
    if (font) TTF_CloseFont(font);
}

void TextFaces::setPlayfieldPoints(int points) {
  if (points < 1) points = 1;
  if (points == playfieldPoints_ || !playfield_) return;
  // The size is recorded only once SDL_ttf has taken it, so a failed change is tried again at the
  // next call.
  if (TTF_SetFontSizeDPI(playfield_, points, kDpi, kDpi) == 0) playfieldPoints_ = points;
}

TTF_Font* TextFaces::font(Face face) const {
  switch (face) {
    case Face::Playfield: return playfield_;
    case Face::PanelCaption: return panelCaption_;
    case Face::PanelValue: return panelValue_;
    case Face::GroupSize: return groupSize_;
  }
  return nullptr;
}

Size TextFaces::measure(Face face, std::string_view utf8) const {
  TTF_Font* f = font(face);
  if (!f) return {};
  // SDL_ttf reads up to a terminator, which a string_view need not have.
  const std::string text(utf8);
  Size size;
  if (TTF_SizeUTF8(f, text.c_str(), &size.width, &size.height) != 0) return {0, TTF_FontHeight(f)};
  return size;
}

SurfacePtr TextFaces::render(Face face, std::string_view utf8, SDL_Color color) const {
  TTF_Font* f = font(face);
  if (!f || utf8.empty()) return nullptr;
  const std::string text(utf8);
  return SurfacePtr(TTF_RenderUTF8_Blended(f, text.c_str(), color));
}

}  // namespace koromu
