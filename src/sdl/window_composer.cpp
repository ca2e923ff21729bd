/*
 * Draws the form's controls into one frame and works out which places need drawing again.
 * ComposeWindow copies straight from the playfield's picture when the area lies inside it;
 * otherwise it paints back to front under a clip set to the area. ChangedAreas compares two forms
 * and lists the differing controls' rectangles in frame coordinates. Controls inside FrMenu are
 * placed relative to it, so its corner is added as their origin.
 */
#include "sdl/window_composer.h"

#include <algorithm>

#include "sdl/blend.h"
#include "sdl/damage.h"

namespace koromu {

namespace {

using Face = TextFaces::Face;

enum class Align { Left, Right };

Uint32 Pixel(const SDL_Surface* frame, SDL_Color c) { return SDL_MapRGB(frame->format, c.r, c.g, c.b); }

void Fill(SDL_Surface* frame, int left, int top, int width, int height, SDL_Color c) {
  SDL_Rect r{left, top, width, height};
  SDL_FillRect(frame, &r, Pixel(frame, c));
}

// The classic 3D sunken edge, `width` pixels wide (1 or 2), around the outside rectangle r.
void SunkenEdge(SDL_Surface* frame, const Rect& r, int width) {
  static constexpr SDL_Color kShadow{160, 160, 160, 255}, kDarkShadow{105, 105, 105, 255},
      kHighlight{255, 255, 255, 255}, kLight{227, 227, 227, 255};
  const SDL_Color topLeft[2] = {kShadow, kDarkShadow}, bottomRight[2] = {kHighlight, kLight};
  for (int i = 0; i < width; ++i) {
    const int l = r.left + i, t = r.top + i, w = r.width - 2 * i, h = r.height - 2 * i;
    // A box too small for another ring ends the edge: at 2 pixels wide, the second ring would have
    // width 0.
    if (w <= 0 || h <= 0) break;
    Fill(frame, l, t + h - 1, w, 1, bottomRight[i]);
    Fill(frame, l + w - 1, t, 1, h, bottomRight[i]);
    // One pixel short, so that the top right and bottom left corners keep the light colour drawn
    // just before.
    Fill(frame, l, t, w - 1, 1, topLeft[i]);
    Fill(frame, l, t, 1, h - 1, topLeft[i]);
  }
}

void Blit(const SDL_Surface* picture, SDL_Surface* frame, int left, int top, int width, int height) {
  if (!picture) return;
  // Cut to the box and to the picture, so a smaller picture leaves the rest of the box as it was.
  SDL_Rect src{0, 0, std::min(width, picture->w), std::min(height, picture->h)};
  SDL_Rect dst{left, top, 0, 0};
  SDL_BlitSurface(const_cast<SDL_Surface*>(picture), &src, frame, &dst);
}

// The colour strip, blended by its own transparency.
void Strip(const SDL_Surface* strip, SDL_Surface* frame, int left, int top, int width, int height) {
  if (strip) BlendPicture(strip, SDL_Rect{0, 0, width, height}, frame, SDL_Point{left, top});
}

// A label: its text in black, top-aligned, clipped to the label, with a single sunken
// border when bordered.
void Label(SDL_Surface* frame, const Control& c, int originX, int originY, const TextFaces& faces, Face face,
           bool bordered, Align align) {
  const Rect r{originX + c.rect.left, originY + c.rect.top, c.rect.width, c.rect.height};
  SDL_Rect area;
  // The caller's clip is kept, because the text narrows it below and it must be put back for the
  // next control.
  SDL_GetClipRect(frame, &area);
  const SDL_Rect place{r.left, r.top, r.width, r.height};
  if (!c.visible || !SDL_HasIntersection(&place, &area)) return;  // text is dear to render
  const int inset = bordered ? 1 : 0;
  if (bordered) SunkenEdge(frame, r, inset);
  SurfacePtr text = faces.render(face, c.caption, SDL_Color{0, 0, 0, 255});
  if (!text) return;
  const int innerLeft = r.left + inset, innerWidth = r.width - 2 * inset;
  const int padding = bordered ? 1 : 0;
  // Aligned right, a bordered label at 100 and 60 wide has innerLeft 101 and innerWidth 58, so
  // text 20 wide starts at 101 + 58 - 1 - 20 = 138. Text too wide for the label loses its
  // beginning.
  const int x = align == Align::Left ? innerLeft + padding : innerLeft + innerWidth - padding - text->w;
  const SDL_Rect inner{innerLeft, r.top + inset, innerWidth, r.height - 2 * inset};
  SDL_Rect clip;
  // The clip is still unchanged here, so leaving early has nothing to restore.
  if (!SDL_IntersectRect(&inner, &area, &clip)) return;
  SDL_SetClipRect(frame, &clip);
  BlendPicture(text.get(), SDL_Rect{0, 0, text->w, text->h}, frame, SDL_Point{x, r.top + inset});
  SDL_SetClipRect(frame, &area);
}

// A picture box: the sunken edge and its drawing area inside.
void PictureBox(SDL_Surface* frame, const Control& c, int originX, int originY, int border,
                const SDL_Surface* picture) {
  if (!c.visible) return;
  const Rect r{originX + c.rect.left, originY + c.rect.top, c.rect.width, c.rect.height};
  SunkenEdge(frame, r, border);
  Fill(frame, r.left + border, r.top + border, r.width - 2 * border, r.height - 2 * border, SDL_Color{0, 0, 0, 255});
  Blit(picture, frame, r.left + border, r.top + border, r.width - 2 * border, r.height - 2 * border);
}

// Compares what the drawing above reads of a control; a further property that alters its look has
// to be added here, or its change goes unnoticed.
bool SameControl(const Control& a, const Control& b) {
  return a.rect.left == b.rect.left && a.rect.top == b.rect.top && a.rect.width == b.rect.width &&
         a.rect.height == b.rect.height && a.caption == b.caption && a.visible == b.visible;
}

SDL_Rect PlaceOf(const Control& c, int originX, int originY) {
  return {originX + c.rect.left, originY + c.rect.top, c.rect.width, c.rect.height};
}

}  // namespace

void ComposeWindow(SDL_Surface* frame, const Form& form, const WindowPictures& pictures, const TextFaces& faces,
                   const SDL_Rect& area) {
  // Most areas are something drawn in the playfield, whose picture covers all else there.
  const SDL_Rect pictArea = DrawingAreaOf(form, SurfaceId::Pict);
  const SDL_Surface* pict = pictures.pict;
  // The picture must fit its box exactly, or the black around a smaller one would be missed, and
  // the area must lie wholly inside, since neither edge nor ground is drawn on this path.
  if (form.Pict.visible && pict && pict->w == pictArea.w && pict->h == pictArea.h && RectInside(area, pictArea)) {
    SDL_Rect from{area.x - pictArea.x, area.y - pictArea.y, area.w, area.h}, to = area;
    SDL_BlitSurface(const_cast<SDL_Surface*>(pict), &from, frame, &to);
    return;
  }
  SDL_SetClipRect(frame, &area);
  // Given no rectangle, SDL fills just the clip, so the grey stays within the area.
  SDL_FillRect(frame, nullptr, Pixel(frame, kPanelGrey));

  const int px = form.FrMenu.rect.left, py = form.FrMenu.rect.top;
  if (form.FrMenu.visible) {
    Label(frame, form.LbStageLb, px, py, faces, Face::PanelCaption, false, Align::Left);
    Label(frame, form.LbHiScoreLb, px, py, faces, Face::PanelCaption, false, Align::Left);
    Label(frame, form.LbScoreLb, px, py, faces, Face::PanelCaption, false, Align::Left);
    Label(frame, form.LbStage, px, py, faces, Face::PanelValue, true, Align::Right);
    Label(frame, form.LbHiScore, px, py, faces, Face::PanelValue, true, Align::Right);
    Label(frame, form.LbScore, px, py, faces, Face::PanelValue, true, Align::Right);
    PictureBox(frame, form.PicNext, px, py, kPicNextBorder, pictures.picNext);
  }
  PictureBox(frame, form.Pict, 0, 0, kPictBorder, pictures.pict);

  // The strip is shown at its own size: the image's width only uncovers part of it.
  if (form.ImgMofu.visible)
    Strip(pictures.strip, frame, form.ImgMofu.rect.left, form.ImgMofu.rect.top, form.ImgMofu.rect.width,
          form.ImgMofu.rect.height);
  // Drawn after the playfield and the strip, so these labels stay on top where they overlap.
  Label(frame, form.LbMofu, 0, 0, faces, Face::GroupSize, false, Align::Left);
  Label(frame, form.LbClear, 0, 0, faces, Face::PanelValue, true, Align::Left);
  SDL_SetClipRect(frame, nullptr);
}

// A surface other than Pict is taken for PicNext, whose place is relative to FrMenu. The border
// comes off both sides.
SDL_Rect DrawingAreaOf(const Form& form, SurfaceId surface) {
  if (surface == SurfaceId::Pict)
    return {form.Pict.rect.left + kPictBorder, form.Pict.rect.top + kPictBorder,
            form.Pict.rect.width - 2 * kPictBorder, form.Pict.rect.height - 2 * kPictBorder};
  const SDL_Rect box = PlaceOf(form.PicNext, form.FrMenu.rect.left, form.FrMenu.rect.top);
  return {box.x + kPicNextBorder, box.y + kPicNextBorder, box.w - 2 * kPicNextBorder, box.h - 2 * kPicNextBorder};
}

// No list is given when the window's size, FrMenu or a picture box changed; an empty list means
// that no control differs. What the pictures themselves show is not compared.
std::optional<std::vector<SDL_Rect>> ChangedAreas(const Form& shown, const Form& now) {
  if (shown.clientWidth != now.clientWidth || shown.window.height != now.window.height ||
      !SameControl(shown.FrMenu, now.FrMenu) || !SameControl(shown.Pict, now.Pict) ||
      !SameControl(shown.PicNext, now.PicNext))
    return std::nullopt;
  std::vector<SDL_Rect> areas;
  auto compare = [&](const Control Form::*control, int originX, int originY) {
    const Control &before = shown.*control, &after = now.*control;
    if (SameControl(before, after)) return;
    // The old place has to be cleared and the new one drawn. A label that changes only its caption
    // gives the same rectangle twice.
    areas.push_back(PlaceOf(before, originX, originY));
    areas.push_back(PlaceOf(after, originX, originY));
  };
  // FrMenu is known to be equal in both forms by now, so one origin serves the old and the new
  // places.
  const int px = now.FrMenu.rect.left, py = now.FrMenu.rect.top;
  for (auto control : {&Form::LbStageLb, &Form::LbStage, &Form::LbHiScoreLb, &Form::LbHiScore, &Form::LbScoreLb,
                       &Form::LbScore})
    compare(control, px, py);
  for (auto control : {&Form::ImgMofu, &Form::LbMofu, &Form::LbClear}) compare(control, 0, 0);
  return areas;
}

}  // namespace koromu
