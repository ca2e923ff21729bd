#include "headless/headless_toolkit.h"

namespace koromu {

HeadlessToolkit::HeadlessToolkit(Config config)
    : joystick(config.joystickPresent), config_(std::move(config)) {}

// A classic fixed-single window: 3-pixel frame each side, 25-pixel caption.
Size HeadlessToolkit::frameAllowance() const { return {6, 31}; }

void HeadlessToolkit::closeWindow() {
  windowClosed = true;
  note("exit");
}

Size HeadlessToolkit::surfaceSize(SurfaceId surface) const {
  const Control& c = surface == SurfaceId::Pict ? form.Pict : form.PicNext;
  const int border = surface == SurfaceId::Pict ? kPictBorder : kPicNextBorder;
  return {c.rect.width - 2 * border, c.rect.height - 2 * border};
}

void HeadlessToolkit::clearSurface(SurfaceId surface) {
  if (keepDrawLog) drawLog.push_back(surface == SurfaceId::Pict ? "clear Pict" : "clear PicNext");
}

void HeadlessToolkit::copyTile(SurfaceId surface, int srcLeft, int srcTop, int dstLeft, int dstTop, int dstSize) {
  if (!keepDrawLog) return;
  drawLog.push_back(std::string(surface == SurfaceId::Pict ? "tile " : "next ") + std::to_string(srcLeft) + " " +
                    std::to_string(srcTop) + " " + std::to_string(dstLeft) + " " + std::to_string(dstTop) + " " +
                    std::to_string(dstSize));
}

// Text metrics of a made-up face: every character one em wide, an em of points at 96 dpi.
Size HeadlessToolkit::measureText(std::string_view utf8) {
  int characters = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++characters;
  const int em = fontPoints * 96 / 72;
  return {characters * em, em * 5 / 4};
}

void HeadlessToolkit::printText(int left, int top, std::string_view utf8, uint32_t rgb) {
  if (keepDrawLog)
    drawLog.push_back("text " + std::to_string(left) + " " + std::to_string(top) + " " + std::to_string(rgb) + " " +
                      std::string(utf8));
}

// No music device: every command fails, so the status query never reads "stopped".
int HeadlessToolkit::sendMciString(const std::string& command, std::string* reply, int) {
  mciLog.push_back(command);
  if (reply) reply->clear();
  return 1;
}

}  // namespace koromu
