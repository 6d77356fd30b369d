// The named colour table and its two look-ups.
#include "basics/QvSYSCOLOR8.h"

#include <cassert>

namespace {

// Get_pSysColor uses the identifier itself as the array index, so each row has to stand at the
// position its own identifier numbers; a row moved elsewhere would hand out the wrong colour with
// no error. The reverse look-up reads m_eId from the matching row instead. No two rows hold the
// same three components: Aqua is 0, 250, 250 beside Cyan's 0, 255, 255, and Fuchsia 250, 0, 250
// beside Magenta's 255, 0, 255, so a triple names at most one identifier.
const QvSYSCOLOR8 SysColorArray[QV_SYSCOLOR8_COUNT] = {
    {QV_SYSCOLOR8_ALICE_BLUE, L"AliceBlue", 240, 248, 255},
    {QV_SYSCOLOR8_ANTIQUE_WHITE, L"AntiqueWhite", 250, 235, 215},
    {QV_SYSCOLOR8_AQUA, L"Aqua", 0, 250, 250},
    {QV_SYSCOLOR8_AQUAMARINE, L"Aquamarine", 127, 255, 212},
    {QV_SYSCOLOR8_AZURE, L"Azure", 240, 255, 255},
    {QV_SYSCOLOR8_BEIGE, L"Beige", 245, 245, 220},
    {QV_SYSCOLOR8_BISQUE, L"Bisque", 255, 228, 196},
    {QV_SYSCOLOR8_BLACK, L"Black", 0, 0, 0},
    {QV_SYSCOLOR8_BLANCHED_ALMOND, L"BlanchedAlmond", 255, 235, 205},
    {QV_SYSCOLOR8_BLUE, L"Blue", 0, 0, 255},
    {QV_SYSCOLOR8_BLUE_VIOLET, L"BlueViolet", 138, 43, 226},
    {QV_SYSCOLOR8_BROWN, L"Brown", 165, 42, 42},
    {QV_SYSCOLOR8_BURLY_WOOD, L"BurlyWood", 222, 184, 135},
    {QV_SYSCOLOR8_CADET_BLUE, L"CadetBlue", 95, 158, 160},
    {QV_SYSCOLOR8_CHARTREUSE, L"Chartreuse", 127, 255, 0},
    {QV_SYSCOLOR8_CHOCOLATE, L"Chocolate", 210, 105, 30},
    {QV_SYSCOLOR8_CORAL, L"Coral", 255, 127, 80},
    {QV_SYSCOLOR8_CORNFLOWER_BLUE, L"CornflowerBlue", 100, 149, 237},
    {QV_SYSCOLOR8_CORNSILK, L"Cornsilk", 255, 248, 220},
    {QV_SYSCOLOR8_CRIMSON, L"Crimson", 220, 20, 60},
    {QV_SYSCOLOR8_CYAN, L"Cyan", 0, 255, 255},
    {QV_SYSCOLOR8_DARK_BLUE, L"DarkBlue", 0, 0, 139},
    {QV_SYSCOLOR8_DARK_CYAN, L"DarkCyan", 0, 139, 139},
    {QV_SYSCOLOR8_DARK_GOLDENROD, L"DarkGoldenrod", 184, 134, 11},
    {QV_SYSCOLOR8_DARK_GRAY, L"DarkGray", 169, 169, 169},
    {QV_SYSCOLOR8_DARK_GREEN, L"DarkGreen", 0, 100, 0},
    {QV_SYSCOLOR8_DARK_KHAKI, L"DarkKhaki", 189, 183, 107},
    {QV_SYSCOLOR8_DARK_MAGENTA, L"DarkMagenta", 139, 0, 139},
    {QV_SYSCOLOR8_DARK_OLIVE_GREEN, L"DarkOliveGreen", 85, 107, 47},
    {QV_SYSCOLOR8_DARK_ORANGE, L"DarkOrange", 255, 140, 0},
    {QV_SYSCOLOR8_DARK_ORCHID, L"DarkOrchid", 153, 50, 204},
    {QV_SYSCOLOR8_DARK_RED, L"DarkRed", 139, 0, 0},
    {QV_SYSCOLOR8_DARK_SALMON, L"DarkSalmon", 233, 150, 122},
    {QV_SYSCOLOR8_DARK_SEA_GREEN, L"DarkSeaGreen", 143, 188, 143},
    {QV_SYSCOLOR8_DARK_SLATE_BLUE, L"DarkSlateBlue", 72, 61, 139},
    {QV_SYSCOLOR8_DARK_SLATE_GRAY, L"DarkSlateGray", 47, 79, 79},
    {QV_SYSCOLOR8_DARK_TURQUOISE, L"DarkTurquoise", 0, 206, 209},
    {QV_SYSCOLOR8_DARK_VIOLET, L"DarkViolet", 148, 0, 211},
    {QV_SYSCOLOR8_DEEP_PINK, L"DeepPink", 255, 20, 147},
    {QV_SYSCOLOR8_DEEP_SKY_BLUE, L"DeepSkyBlue", 0, 191, 255},
    {QV_SYSCOLOR8_DIM_GRAY, L"DimGray", 105, 105, 105},
    {QV_SYSCOLOR8_DODGER_BLUE, L"DodgerBlue", 30, 144, 255},
    {QV_SYSCOLOR8_FIRE_BRICK, L"FireBrick", 178, 34, 34},
    {QV_SYSCOLOR8_FLORAL_WHITE, L"FloralWhite", 255, 250, 240},
    {QV_SYSCOLOR8_FOREST_GREEN, L"ForestGreen", 34, 139, 34},
    {QV_SYSCOLOR8_FUCHSIA, L"Fuchsia", 250, 0, 250},
    {QV_SYSCOLOR8_GAINSBORO, L"Gainsboro", 220, 220, 220},
    {QV_SYSCOLOR8_GHOST_WHITE, L"GhostWhite", 248, 248, 255},
    {QV_SYSCOLOR8_GOLD, L"Gold", 255, 215, 0},
    {QV_SYSCOLOR8_GOLDENROD, L"Goldenrod", 218, 165, 32},
    {QV_SYSCOLOR8_GRAY, L"Gray", 128, 128, 128},
    {QV_SYSCOLOR8_GREEN, L"Green", 0, 128, 0},
    {QV_SYSCOLOR8_GREEN_YELLOW, L"GreenYellow", 173, 255, 47},
    {QV_SYSCOLOR8_HONEYDEW, L"Honeydew", 240, 255, 240},
    {QV_SYSCOLOR8_HOT_PINK, L"HotPink", 255, 105, 180},
    {QV_SYSCOLOR8_INDIAN_RED, L"IndianRed", 205, 92, 92},
    {QV_SYSCOLOR8_INDIGO, L"Indigo", 75, 0, 130},
    {QV_SYSCOLOR8_IVORY, L"Ivory", 255, 255, 240},
    {QV_SYSCOLOR8_KHAKI, L"Khaki", 240, 230, 140},
    {QV_SYSCOLOR8_LAVENDER, L"Lavender", 230, 230, 250},
    {QV_SYSCOLOR8_LAVENDER_BLUSH, L"LavenderBlush", 255, 240, 245},
    {QV_SYSCOLOR8_LAWN_GREEN, L"LawnGreen", 124, 252, 0},
    {QV_SYSCOLOR8_LEMON_CHIFFON, L"LemonChiffon", 255, 250, 205},
    {QV_SYSCOLOR8_LIGHT_BLUE, L"LightBlue", 173, 216, 230},
    {QV_SYSCOLOR8_LIGHT_CORAL, L"LightCoral", 240, 128, 128},
    {QV_SYSCOLOR8_LIGHT_CYAN, L"LightCyan", 224, 255, 255},
    {QV_SYSCOLOR8_LIGHT_GOLDENROD_YELLOW, L"LightGoldenrodYellow", 250, 250, 210},
    {QV_SYSCOLOR8_LIGHT_GREEN, L"LightGreen", 144, 238, 144},
    {QV_SYSCOLOR8_LIGHT_GREY, L"LightGrey", 211, 211, 211},
    {QV_SYSCOLOR8_LIGHT_PINK, L"LightPink", 255, 182, 193},
    {QV_SYSCOLOR8_LIGHT_SALMON, L"LightSalmon", 255, 160, 122},
    {QV_SYSCOLOR8_LIGHT_SEA_GREEN, L"LightSeaGreen", 32, 178, 170},
    {QV_SYSCOLOR8_LIGHT_SKY_BLUE, L"LightSkyBlue", 135, 206, 250},
    {QV_SYSCOLOR8_LIGHT_SLATE_GRAY, L"LightSlateGray", 119, 136, 153},
    {QV_SYSCOLOR8_LIGHT_STEEL_BLUE, L"LightSteelBlue", 176, 196, 222},
    {QV_SYSCOLOR8_LIGHT_YELLOW, L"LightYellow", 255, 255, 224},
    {QV_SYSCOLOR8_LIME, L"Lime", 0, 255, 0},
    {QV_SYSCOLOR8_LIME_GREEN, L"LimeGreen", 50, 205, 50},
    {QV_SYSCOLOR8_LINEN, L"Linen", 250, 240, 230},
    {QV_SYSCOLOR8_MAGENTA, L"Magenta", 255, 0, 255},
    {QV_SYSCOLOR8_MAROON, L"Maroon", 128, 0, 0},
    {QV_SYSCOLOR8_MEDIUM_AQUAMARINE, L"MediumAquamarine", 102, 205, 170},
    {QV_SYSCOLOR8_MEDIUM_BLUE, L"MediumBlue", 0, 0, 205},
    {QV_SYSCOLOR8_MEDIUM_ORCHID, L"MediumOrchid", 186, 85, 211},
    {QV_SYSCOLOR8_MEDIUM_PURPLE, L"MediumPurple", 147, 112, 219},
    {QV_SYSCOLOR8_MEDIUM_SEA_GREEN, L"MediumSeaGreen", 60, 179, 113},
    {QV_SYSCOLOR8_MEDIUM_SLATE_BLUE, L"MediumSlateBlue", 123, 104, 238},
    {QV_SYSCOLOR8_MEDIUM_SPRING_GREEN, L"MediumSpringGreen", 0, 250, 154},
    {QV_SYSCOLOR8_MEDIUM_TURQUOISE, L"MediumTurquoise", 72, 209, 204},
    {QV_SYSCOLOR8_MEDIUM_VIOLET_RED, L"MediumVioletRed", 199, 21, 133},
    {QV_SYSCOLOR8_MIDNIGHT_BLUE, L"MidnightBlue", 25, 25, 112},
    {QV_SYSCOLOR8_MINT_CREAM, L"MintCream", 245, 255, 250},
    {QV_SYSCOLOR8_MISTY_ROSE, L"MistyRose", 255, 228, 225},
    {QV_SYSCOLOR8_MOCCASIN, L"Moccasin", 255, 228, 181},
    {QV_SYSCOLOR8_NAVAJO_WHITE, L"NavajoWhite", 255, 222, 173},
    {QV_SYSCOLOR8_NAVY, L"Navy", 0, 0, 128},
    {QV_SYSCOLOR8_OLD_LACE, L"OldLace", 253, 245, 230},
    {QV_SYSCOLOR8_OLIVE, L"Olive", 128, 128, 0},
    {QV_SYSCOLOR8_OLIVE_DRAB, L"OliveDrab", 107, 142, 35},
    {QV_SYSCOLOR8_ORANGE, L"Orange", 255, 165, 0},
    {QV_SYSCOLOR8_ORANGE_RED, L"OrangeRed", 255, 69, 0},
    {QV_SYSCOLOR8_ORCHID, L"Orchid", 218, 112, 214},
    {QV_SYSCOLOR8_PALE_GOLDENROD, L"PaleGoldenrod", 238, 232, 170},
    {QV_SYSCOLOR8_PALE_GREEN, L"PaleGreen", 152, 251, 152},
    {QV_SYSCOLOR8_PALE_TURQUOISE, L"PaleTurquoise", 175, 238, 238},
    {QV_SYSCOLOR8_PALE_VIOLET_RED, L"PaleVioletRed", 219, 112, 147},
    {QV_SYSCOLOR8_PAPAYA_WHIP, L"PapayaWhip", 255, 239, 213},
    {QV_SYSCOLOR8_PEACH_PUFF, L"PeachPuff", 255, 218, 185},
    {QV_SYSCOLOR8_PERU, L"Peru", 205, 133, 63},
    {QV_SYSCOLOR8_PINK, L"Pink", 255, 192, 203},
    {QV_SYSCOLOR8_PLUM, L"Plum", 221, 160, 221},
    {QV_SYSCOLOR8_POWDER_BLUE, L"PowderBlue", 176, 224, 230},
    {QV_SYSCOLOR8_PURPLE, L"Purple", 128, 0, 128},
    {QV_SYSCOLOR8_RED, L"Red", 255, 0, 0},
    {QV_SYSCOLOR8_ROSY_BROWN, L"RosyBrown", 188, 143, 143},
    {QV_SYSCOLOR8_ROYAL_BLUE, L"RoyalBlue", 65, 105, 225},
    {QV_SYSCOLOR8_SADDLE_BROWN, L"SaddleBrown", 139, 69, 19},
    {QV_SYSCOLOR8_SALMON, L"Salmon", 250, 128, 114},
    {QV_SYSCOLOR8_SANDY_BROWN, L"SandyBrown", 244, 164, 96},
    {QV_SYSCOLOR8_SEA_GREEN, L"SeaGreen", 46, 139, 87},
    {QV_SYSCOLOR8_SEASHELL, L"Seashell", 255, 245, 238},
    {QV_SYSCOLOR8_SIENNA, L"Sienna", 160, 82, 45},
    {QV_SYSCOLOR8_SILVER, L"Silver", 192, 192, 192},
    {QV_SYSCOLOR8_SKY_BLUE, L"SkyBlue", 135, 206, 235},
    {QV_SYSCOLOR8_SLATE_BLUE, L"SlateBlue", 106, 90, 205},
    {QV_SYSCOLOR8_SLATE_GRAY, L"SlateGray", 112, 128, 144},
    {QV_SYSCOLOR8_SNOW, L"Snow", 255, 250, 250},
    {QV_SYSCOLOR8_SPRING_GREEN, L"SpringGreen", 0, 255, 127},
    {QV_SYSCOLOR8_STEEL_BLUE, L"SteelBlue", 70, 130, 180},
    {QV_SYSCOLOR8_TAN, L"Tan", 210, 180, 140},
    {QV_SYSCOLOR8_TEAL, L"Teal", 0, 128, 128},
    {QV_SYSCOLOR8_THISTLE, L"Thistle", 216, 191, 216},
    {QV_SYSCOLOR8_TOMATO, L"Tomato", 255, 99, 71},
    {QV_SYSCOLOR8_TURQUOISE, L"Turquoise", 64, 224, 208},
    {QV_SYSCOLOR8_VIOLET, L"Violet", 238, 130, 238},
    {QV_SYSCOLOR8_WHEAT, L"Wheat", 245, 222, 179},
    {QV_SYSCOLOR8_WHITE, L"White", 255, 255, 255},
    {QV_SYSCOLOR8_WHITE_SMOKE, L"WhiteSmoke", 245, 245, 245},
    {QV_SYSCOLOR8_YELLOW, L"Yellow", 255, 255, 0},
    {QV_SYSCOLOR8_YELLOW_GREEN, L"YellowGreen", 154, 205, 50},};

}  // namespace

// Never returns null, which lets the component getters below use the row without a test. The
// pointer leads into the constant table, so it stays valid and is not the caller's to free.
const QvSYSCOLOR8* QvSYSCOLOR8::Get_pSysColor(qvSysColor8 eId) {
  // Both ends are tested because an enum variable can carry any number cast into it, and the value
  // is about to become an index.
  const bool bKnown = eId >= 0 && eId < QV_SYSCOLOR8_COUNT;
  assert(bKnown && "colour identifiers are 0..139");
  // Where assertions are compiled out, an unknown identifier gets row 0, AliceBlue (240, 248,
  // 255), instead of a read outside the table.
  return &SysColorArray[bKnown ? eId : 0];
}

// Gives the components as the table holds them, 0..255. All three pointers are written without a
// test, so none may be null.
void QvSYSCOLOR8::Get_iSysColor8(qvSysColor8 eId, int* piR, int* piG, int* piB) {
  const QvSYSCOLOR8* p = Get_pSysColor(eId);
  *piR = p->m_iR;
  *piG = p->m_iG;
  *piB = p->m_iB;
}

// Scales 0..255 to 0..1: DarkOrange (255, 140, 0) gives 1.0, about 0.549 and 0.0.
// Get_eSysColor8Index_f reverses this with the same 255, and the two must agree: 140 / 255 times
// 255 comes back as 140, whereas a divisor of 256 here would come back as 139.45, be cut to 139
// and miss the row.
void QvSYSCOLOR8::Get_fSysColor8(qvSysColor8 eId, float* pfR, float* pfG, float* pfB) {
  const QvSYSCOLOR8* p = Get_pSysColor(eId);
  *pfR = static_cast<float>(p->m_iR) / 255.0f;
  *pfG = static_cast<float>(p->m_iG) / 255.0f;
  *pfB = static_cast<float>(p->m_iB) / 255.0f;
}

// The array must have room for three values, in the order red, green, blue.
void QvSYSCOLOR8::Get_fSysColor8(qvSysColor8 eId, double* rgb) {
  float r, g, b;
  // The four arguments select the float overload above, so this is no recursion; it fills all
  // three locals, which is why they start without a value.
  Get_fSysColor8(eId, &r, &g, &b);
  // Widening keeps the float's value, so the result has float precision: it can differ in the last
  // digits from 140 / 255.0 worked out in double, and should not be compared with that for
  // equality.
  rgb[0] = r;
  rgb[1] = g;
  rgb[2] = b;
}

// Looks for an exact match, not the nearest colour: 255, 140, 1 finds nothing although DarkOrange
// is one step away. Components outside 0..255 are allowed and simply match no row.
bool QvSYSCOLOR8::Get_eSysColor8Index_i(int r, int g, int b, qvSysColor8* peId) {
  // A plain scan from the top, up to the whole table for a colour that is not named.
  for (const QvSYSCOLOR8& row : SysColorArray) {
    if (row.m_iR == r && row.m_iG == g && row.m_iB == b) {
      *peId = row.m_eId;
      return true;
    }
  }
  // *peId is left untouched here, so a caller may read it only after true.
  return false;
}

// Turns each component back into a byte and leaves the search to the integer look-up. The fraction
// is cut off, not rounded: 0.5 times 255 is 127.5 and becomes 127, so 0.5 in all three components
// finds no row, Gray being 128. Values made by Get_fSysColor8 come back to their own bytes and
// find their row again.
bool QvSYSCOLOR8::Get_eSysColor8Index_f(float r, float g, float b, qvSysColor8* peId) {
  // A component far outside 0..1 (or not a number) matches no row; converting it would be undefined.
  const auto byte = [](float c) { return c > -1.0f && c < 2.0f ? static_cast<int>(c * 255.0f) : -1; };
  // The -1 that stands for an unusable component equals no table value, so one such component is
  // enough to make the whole look-up return false. The range test admits a little more than 0..1
  // because it only guards the conversion: 1.5 passes it, becomes 382 and fails in the scan, while
  // 1.001 becomes 255 and can still match.
  return Get_eSysColor8Index_i(byte(r), byte(g), byte(b), peId);
}
