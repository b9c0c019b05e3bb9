// The boxes are written first, in a group of their own, then all texts, so
// no box covers another label. A box is a little wider than the text in the
// common sans-serif fonts, whose digits are at most 0.64 em wide.
#include "draw/picture_labels.h"

#include <algorithm>

namespace draw {

namespace {

constexpr double kBoxCharWidth = 0.64;  // em
constexpr double kBoxPadding = 2;
constexpr double kPlacedCharWidth = 0.62;  // em, for the placement
constexpr int kFarthestStep = 6;           // rings of places tried around a label

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

LabelBox Moved(LabelBox box, double dx, double dy) { return {box.left + dx, box.top + dy, box.right + dx, box.bottom + dy}; }

bool IsFree(const LabelBox& box, const std::vector<LabelBox>& placed) {
  if (box.left < 0 || box.top < 0) return false;
  for (const LabelBox& other : placed) {
    if (box.Overlaps(other)) return false;
  }
  return true;
}

// The shifts tried, in order: none, then rings of eight places around.
template <class Free>
bool FirstFreeShift(const LabelBox& box, Free free, PagePoint& shift) {
  shift = {0, 0};
  if (free(box)) return true;
  const double stepX = (box.right - box.left) * 0.6 + 4, stepY = (box.bottom - box.top) + 2;
  static constexpr int kDirections[8][2] = {{0, -1}, {0, 1}, {1, 0}, {-1, 0}, {1, -1}, {-1, -1}, {1, 1}, {-1, 1}};
  for (int step = 1; step <= kFarthestStep; ++step) {
    for (const auto& direction : kDirections) {
      shift = {direction[0] * step * stepX, direction[1] * step * stepY};
      if (free(Moved(box, shift.x, shift.y))) return true;
    }
  }
  shift = {0, 0};
  return false;
}

// The squared distance from p to the segment a-b.
double SquaredDistance(PagePoint p, PagePoint a, PagePoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y, length = dx * dx + dy * dy;
  double t = length > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length : 0;
  t = std::clamp(t, 0.0, 1.0);
  const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
  return ex * ex + ey * ey;
}

// Whether the segment a-b, widened by `half`, meets the box.
bool Crosses(const LabelBox& box, PagePoint a, PagePoint b, double half) {
  if (std::max(a.x, b.x) + half <= box.left || std::min(a.x, b.x) - half >= box.right ||
      std::max(a.y, b.y) + half <= box.top || std::min(a.y, b.y) - half >= box.bottom) {
    return false;
  }
  const PagePoint corners[4] = {{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}};
  // An end inside the box, or the axis crossing an edge, or the box's
  // nearest corner within the half width.
  for (const PagePoint end : {a, b}) {
    if (end.x > box.left && end.x < box.right && end.y > box.top && end.y < box.bottom) return true;
  }
  const auto side = [](PagePoint p, PagePoint q, PagePoint r) { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); };
  for (int e = 0; e < 4; ++e) {
    const PagePoint c = corners[e], d = corners[(e + 1) % 4];
    if ((side(a, b, c) > 0) != (side(a, b, d) > 0) && (side(c, d, a) > 0) != (side(c, d, b) > 0)) return true;
  }
  for (const PagePoint corner : corners) {
    if (SquaredDistance(corner, a, b) < half * half) return true;
  }
  return false;
}

// A thin line from the label's own place to the nearest point of its box.
void WriteLeader(SvgStream& out, const Label& label, const LabelBox& from, const LabelBox& to) {
  const double x = (from.left + from.right) / 2, y = (from.top + from.bottom) / 2;
  const double nearX = std::clamp(x, to.left, to.right), nearY = std::clamp(y, to.top, to.bottom);
  out << "<line class=\"richiamo\" x1=\"" << PageNumber{x} << "\" y1=\"" << PageNumber{y} << "\" x2=\""
      << PageNumber{nearX} << "\" y2=\"" << PageNumber{nearY} << "\" stroke=\"" << label.colour
      << "\" stroke-width=\"0.6\"/>\n";
}

std::string_view AnchorName(Anchor anchor) {
  switch (anchor) {
    case Anchor::kStart: return "start";
    case Anchor::kMiddle: return "middle";
    case Anchor::kEnd: return "end";
  }
  return "middle";
}

void WriteBox(SvgStream& out, const Label& label) {
  const double width = static_cast<double>(label.text.size()) * kBoxCharWidth * label.fontSize;
  double left = label.baseline.x;
  if (label.anchor == Anchor::kMiddle) left -= width / 2;
  if (label.anchor == Anchor::kEnd) left -= width;
  out << "<rect x=\"" << PageNumber{left - kBoxPadding} << "\" y=\""
      << PageNumber{label.baseline.y - 0.8 * label.fontSize - kBoxPadding} << "\" width=\""
      << PageNumber{width + 2 * kBoxPadding} << "\" height=\""
      << PageNumber{label.fontSize + 2 * kBoxPadding} << "\"/>\n";
}

}  // namespace

double CentredBaseline(double y, double fontSize) { return y + 0.35 * fontSize; }

LabelBox DotBox(PagePoint centre, double radius) {
  return {centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius};
}

LabelBox BoxOf(const Label& label) {
  const double width = static_cast<double>(CharacterCount(label.text)) * kPlacedCharWidth * label.fontSize;
  double left = label.baseline.x;
  if (label.anchor == Anchor::kMiddle) left -= width / 2;
  if (label.anchor == Anchor::kEnd) left -= width;
  return {left, label.baseline.y - 0.8 * label.fontSize, left + width, label.baseline.y + 0.25 * label.fontSize};
}

void WriteText(SvgStream& out, const Label& label) {
  out << "<text x=\"" << PageNumber{label.baseline.x} << "\" y=\"" << PageNumber{label.baseline.y}
      << "\" font-size=\"" << PageNumber{label.fontSize} << "\" text-anchor=\""
      << AnchorName(label.anchor) << "\" fill=\"" << label.colour << "\"";
  if (!label.className.empty()) out << " class=\"" << label.className << "\"";
  out << ">" << XmlEscaped{label.text} << "</text>\n";
}

bool LabelList::ClearOfBars(const LabelBox& box, int32_t own) const {
  for (const Bar& bar : bars_) {
    if (bar.bar != own && Crosses(box, bar.a, bar.b, bar.halfWidth)) return false;
  }
  return true;
}

void LabelList::Write(SvgStream& out, std::string_view idSuffix) {
  if (labels_.empty()) return;
  std::vector<LabelBox> placed = obstacles_;
  placed.reserve(obstacles_.size() + labels_.size());
  bool anyLeader = false;
  for (Label& label : labels_) {
    const LabelBox own = BoxOf(label);
    PagePoint shift{0, 0};
    // Clear of the bars too where such a place is; else clear of the labels and marks.
    if (bars_.empty() || !FirstFreeShift(own, [&](const LabelBox& b) { return IsFree(b, placed) && ClearOfBars(b, label.onBar); }, shift)) {
      FirstFreeShift(own, [&](const LabelBox& b) { return IsFree(b, placed); }, shift);
    }
    placed.push_back(Moved(own, shift.x, shift.y));
    if (shift.x == 0 && shift.y == 0) continue;
    if (!anyLeader) out << "<g id=\"richiami" << idSuffix << "\" stroke-opacity=\"0.7\">\n";
    anyLeader = true;
    WriteLeader(out, label, own, placed.back());
    label.baseline.x += shift.x;
    label.baseline.y += shift.y;
  }
  if (anyLeader) out << "</g>\n";
  out << "<g id=\"sfondi-etichette" << idSuffix << "\" fill=\"#ffffff\" fill-opacity=\"0.85\">\n";
  for (const Label& label : labels_) {
    if (label.boxed) WriteBox(out, label);
  }
  out << "</g>\n<g id=\"etichette" << idSuffix << "\">\n";
  for (const Label& label : labels_) WriteText(out, label);
  out << "</g>\n";
}

}  // namespace draw
