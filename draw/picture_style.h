// The picture's fixed look: page width, margins, colours and sizes, in page
// units (SVG user units, one per pixel at 100%). Colours tell the sign of
// a bar force (tension blue, compression red, zero grey); loads and
// reactions have colours of their own. Sizes that belong to one node or bar
// shrink with the girder's detail factor, so a dense truss stays readable.
#pragma once

#include <string_view>

namespace draw {

namespace style {

inline constexpr double kPageWidth = 1100;     // the narrowest page; long girders widen it
inline constexpr double kPageMargin = 24;      // left edge of the heading and legend texts
inline constexpr double kMinSideMargin = 120;  // between the page edge and the girder
inline constexpr double kTopMargin = 84;       // between the heading and the girder
inline constexpr double kBottomMargin = 112;   // between the girder and the legend
inline constexpr double kLegendHeight = 56;
// The girder's box before it grows (the page width less the side margins,
// but not narrower than this), and the most it may grow to.
inline constexpr double kNarrowestGirderWidth = 560;
inline constexpr double kGirderHeight = 560;
inline constexpr double kLargestGirderWidth = 2800;
inline constexpr double kLargestGirderHeight = 2000;
// The girder grows until its average bar is this long, so that the values
// written at neighbouring midpoints do not run into each other.
inline constexpr double kComfortableBarLength = 130;
// A girder more than this many times longer than high is drawn over
// several rows, each as wide as a landscape A3 page, at most kMostRows.
inline constexpr double kLongGirderRatio = 20;
inline constexpr double kRowPageWidth = 1587;
inline constexpr int kMostRows = 24;

inline constexpr std::string_view kTension = "#1f5fbf";
inline constexpr std::string_view kCompression = "#c62828";
inline constexpr std::string_view kZeroForce = "#9e9e9e";
// A force that is not a finite number: a black dashed bar.
inline constexpr std::string_view kNonFiniteForce = "#000000";
inline constexpr std::string_view kNonFiniteDashes = " stroke-dasharray=\"6 4\"";
inline constexpr std::string_view kBarWithoutForce = "#555555";
inline constexpr std::string_view kLoad = "#8e24aa";
inline constexpr std::string_view kReaction = "#2e7d32";
inline constexpr std::string_view kInk = "#000000";
inline constexpr std::string_view kSupport = "#333333";
inline constexpr std::string_view kVerified = "#2e7d32";
inline constexpr std::string_view kNotVerified = "#c62828";
inline constexpr std::string_view kStudiedBar = "#ef6c00";  // the bar whose influence line is drawn
inline constexpr std::string_view kGuide = "#bdbdbd";       // ordinate lines, axes of diagrams

// Bar widths: the smallest and largest, for zero and for the largest |force|.
inline constexpr double kThinnestBar = 1.5;
inline constexpr double kThickestBar = 8;
inline constexpr double kUnsolvedBarWidth = 2;
inline constexpr double kNodeRadius = 3.5;

inline constexpr double kArrowLength = 48;
inline constexpr double kArrowHead = 9;        // length of the head
inline constexpr double kArrowHeadHalf = 4.5;  // half its width
inline constexpr double kArrowStroke = 2;
inline constexpr double kArrowGap = 6;  // between a node and a load arrow's near end

inline constexpr double kSupportDepth = 26;  // from the node down to the hatching's foot

inline constexpr double kLabelFont = 11;
inline constexpr double kHeadingFont = 13;
inline constexpr double kTitleFont = 20;
inline constexpr double kHeadingLine = 22;  // baseline distance of heading lines
// A rough width per character of the sans-serif labels, for making room.
inline constexpr double kCharWidth = 6.6;

// Page length of a bar at which a node's marks reach their full size.
inline constexpr double kFullDetailBarLength = 70;
inline constexpr double kSmallestDetail = 0.1;
// The smallest share of kLabelFont for the values of a dense girder.
inline constexpr double kSmallestLabelShare = 0.45;

}  // namespace style

}  // namespace draw
