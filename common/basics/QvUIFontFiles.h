// The standard fonts of the user interface and the table of their font files in the resource
// folder. The UI font manager and the vector drawings' rasteriser open the fonts through it; the
// font manager's own Get_wszOSUIFontFileName forwards here.
#pragma once

#include <string>

// The standard fonts of the UI font manager: 2 is the music font, 3 the guitar-chord font.
enum qvStandardFont : int {
  QV_STANDARDFONT_SANS_REGULAR = 0,
  QV_STANDARDFONT_SANS_UNICODE = 1,
  QV_STANDARDFONT_MUSIC = 2,
  QV_STANDARDFONT_GUITAR_CHORDS = 3,
  QV_STANDARDFONT_COUNT = 4
};

class QvUIFontFiles {
public:
  // The font file's name in the resource folder ("if_lucida_sans_unicode.ttf" for font 1); empty
  // for a value outside the table.
  static const wchar_t* Get_wszFontFileName(qvStandardFont eFont);
  // The full path of the font file of that font in the resource folder; empty outside the table.
  static std::wstring Get_wszOSUIFontFileName(qvStandardFont eFont);
};
