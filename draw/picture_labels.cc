// The boxes are written first, in a group of their own, then all texts, so
// no box covers another label. A box is a little wider than the text in the
// common sans-serif fonts, whose digits are at most 0.64 em wide.
#include "draw/picture_labels.h"

namespace draw {

namespace {

constexpr double kBoxCharWidth = 0.64;  // em
constexpr double kBoxPadding = 2;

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

void WriteText(SvgStream& out, const Label& label) {
  out << "<text x=\"" << PageNumber{label.baseline.x} << "\" y=\"" << PageNumber{label.baseline.y}
      << "\" font-size=\"" << PageNumber{label.fontSize} << "\" text-anchor=\""
      << AnchorName(label.anchor) << "\" fill=\"" << label.colour << "\"";
  if (!label.className.empty()) out << " class=\"" << label.className << "\"";
  out << ">" << XmlEscaped{label.text} << "</text>\n";
}

void LabelList::Write(SvgStream& out) const {
  if (labels_.empty()) return;
  out << "<g id=\"sfondi-etichette\" fill=\"#ffffff\" fill-opacity=\"0.85\">\n";
  for (const Label& label : labels_) {
    if (label.boxed) WriteBox(out, label);
  }
  out << "</g>\n<g id=\"etichette\">\n";
  for (const Label& label : labels_) WriteText(out, label);
  out << "</g>\n";
}

}  // namespace draw
