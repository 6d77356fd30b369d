// Small shared pieces of the widget layer: the widget font handle QvUIFont, whose measuring and
// drawing go through the UI font manager at size 11 (so widgets show the program's UI typeface),
// and the narrow-string list QvUICharList that list and popup widgets take their choices from.
// Widget texts are UTF-8. Main (drawing) thread only.
//
// Implemented in BGLUI_UIFONT.cpp.
#pragma once

#include <string>

class QvGLFont;

class QvUIFont {
public:
  // The built-in fixed 8 x 13 bitmap font at 13 points, upright.
  QvUIFont();
  QvUIFont(QvGLFont* pFont, float fPointSize, float fSlant) : m_pFont(pFont), m_fPointSize(fPointSize), m_fSlant(fSlant) {}

  // 0 for a null text; the UI font's width at size 11 otherwise.
  float GetFloatStringWidth(const char* szText) const;
  int GetStringHeight(const char* szText) const;
  int GetStringDescender() const;
  // The text with its baseline start at (x, y): the glyph set places the raster position and the
  // UI font's pixmap draws the text there. Holds the font manager's mutex for the whole draw.
  void drawString(const char* szText, int x, int y) const;

  // The glyph set; null means no font (nothing is drawn).
  QvGLFont* m_pFont;
  float m_fPointSize;
  float m_fSlant;
};

class QvUICharList {
public:
  QvUICharList() = default;
  ~QvUICharList() { DestroyEntries(); }
  QvUICharList(const QvUICharList&) = delete;
  QvUICharList& operator=(const QvUICharList&) = delete;

  // Each '#' ends an entry; text after the last '#' is dropped ("a#bb#c" gives "a" and "bb").
  void Set(const std::string& szText);
  void Set(const std::string* pszStrings, int n);
  void DestroyEntries();

  int Get_nCount() const { return m_nCount; }
  // The entries followed by a null entry; null before the first Set.
  char** Get_ppszEntries() const { return m_ppszEntries; }

private:
  int m_nCount = 0;
  char** m_ppszEntries = nullptr;
};
