// The camera presets' pictures of the instrument focus atlas, for QvAtlasGenerator: the viewpoint
// popup draws region i of that atlas beside preset i, the keyboard's twelve (regions 0 to 11) and
// the guitar's and bass's seventeen (12 to 28). Each is a small light drawing of the instrument as
// the preset frames it: slanted to the left or right, level, upright, one octave or one stretch of
// frets marked, seen from higher up, or an eye for the preview.
#pragma once

namespace QvFocusIcons {

// Regions of the atlas that hold a preset's picture: 0 to kCount - 1.
constexpr int kKeyboardCount = 12;
constexpr int kStringedCount = 17;
constexpr int kCount = kKeyboardCount + kStringedCount;

// Whether the picture of region zi covers the point (x, y) of its 14 x 14 region (y up, centre
// 7, 7); false for a region past kCount.
bool Ink(int zi, double x, double y);

}  // namespace QvFocusIcons
