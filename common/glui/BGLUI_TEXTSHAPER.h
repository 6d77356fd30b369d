// QvTextShaper: a line of text as the glyphs it is drawn with, for the texts the UI font's own
// characters do not draw one after another. Each character is drawn in a face that has it: the UI
// font's file, else the first face of fontconfig's fallback list for that font's family that holds
// it (a mark stays in its letter's face). Each run of one face, script and direction is shaped by
// HarfBuzz (Thai's marks over their letters, Arabic's joined forms) and the runs are laid in
// FriBidi's visual order, right-to-left ones from the right. FreeType, HarfBuzz, FriBidi and
// fontconfig stay inside the .cpp. Main (drawing) thread only.
#pragma once

#include <string>
#include <vector>

#include "basics/QvTextEditModel.h"

// One glyph of a shaped line: its face (a number of the shaper's face table), its number in that
// face, and its origin on the baseline from the line's start, in pixels, y up.
struct qvShapedGlyph {
  unsigned nFace = 0;
  unsigned nGlyph = 0;
  float x = 0.0f, y = 0.0f;
};

struct qvShapedLine {
  // Left to right as drawn.
  std::vector<qvShapedGlyph> vGlyphs;
  // One per character, in the text's order: where its cluster lies and which way it reads.
  std::vector<qvCharSpan> vChars;
  float fAdvance = 0.0f;
  // The glyphs' outlines' box, left, bottom, right, top; bInk false when none draws ink.
  bool bInk = false;
  float afInk[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  // Characters no face on the machine has (drawn as the UI font's missing-glyph box).
  unsigned nMissing = 0;
};

// A glyph's coverage, rows top down, as FreeType renders it; its corner from the glyph's origin
// (left, and top above the baseline). The bits stay valid until the next glyph is asked for.
struct qvGlyphBitmap {
  int nW = 0, nH = 0, nPitch = 0;
  int nLeft = 0, nTop = 0;
  const unsigned char* pbBits = nullptr;
};

class QvTextShaper {
public:
  // True when the text draws as the font file's characters one after another: every character is
  // in the file, and none belongs to a script that is shaped, reordered or stacks marks (Latin,
  // Greek and Cyrillic letters with their own precomposed accents, digits, punctuation, the private
  // signs of a symbol font). A file that does not open answers true: the caller's own font tells it.
  static bool Get_bPlain(const std::string& szFontFile, const wchar_t* wszText);
  // The text laid out at the whole pixel size, the file's face first. The reference stays valid
  // until the next call.
  static const qvShapedLine& Shape(const std::string& szFontFile, int nSize, const wchar_t* wszText);
  // The glyph's coverage at the size; false for a face number outside the table or a glyph that
  // does not render (a space renders as an empty bitmap, true).
  static bool Get_bGlyphBitmap(unsigned nFace, int nSize, unsigned nGlyph, qvGlyphBitmap& kOut);
  // The file of a face of the table (empty outside it).
  static std::string Get_szFaceFile(unsigned nFace);
};
