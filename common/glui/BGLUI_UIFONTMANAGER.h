// QvUIFontManager: the one text service of the interface drawn inside the GL view. It measures and
// draws wide text in the UI font files of the resources folder, one FTGL font per file, whole point
// size and drawing method, opened on first use and kept for the run; a text of the two text faces
// that those files cannot draw character after character is drawn from QvTextShaper's glyphs. A
// font that fails is told once per file (an alert) and the text goes on without it. FTGL and
// FreeType stay inside the .cpp. Main (drawing) thread only; m_mutex is for callers that must keep text drawing to
// themselves, the manager never locks it.
#pragma once

#include <boost/shared_ptr.hpp>

#include <initializer_list>
#include <iosfwd>
#include <mutex>
#include <string>
#include <vector>

#include "basics/QvTextEditModel.h"
#include "basics/QvUIFontFiles.h"
#include "geometry/GGEO_ENUMS.h"

class FTFont;

class QvUIFontManager {
public:
  QvUIFontManager() = default;
  // A copy takes the font choice only; its mutex is its own.
  QvUIFontManager(const QvUIFontManager& k) : m_eStandardFont(k.m_eStandardFont) {}
  QvUIFontManager& operator=(const QvUIFontManager& k) {
    m_eStandardFont = k.m_eStandardFont;
    return *this;
  }

  // The one manager, made on first use; never empty.
  static boost::shared_ptr<QvUIFontManager> Get_spUIFontManager();
  // The full path of the font's file in the resources folder.
  static std::wstring Get_wszOSUIFontFileName(qvStandardFont eFont);
  // Pixmaps or Textures; the "OpenGL.FontDrawing" preference is read once after each reset, and
  // until the first reset the textures are used. Any value other than Textures draws pixmaps.
  static qvFontDrawing Get_eFontDrawing();
  static void Reset_eFontDrawingCache();
  // The GL state glyphs are drawn in: no lighting, fog, 2D texture, depth test or culling; alpha
  // tested above 0.1 and blended over what is drawn. The caller saves and restores the state.
  static void Set_GlyphState_GL();
  // Puts back the blending and texturing a QvScopeHeldRuns kept set across the texture font's texts,
  // if any.
  static void EndHeldTexts();
  // Sizes round half away from zero to whole points: 12.5 is 13, 12.49 is 12. Below 4 points
  // there is no font.
  static int Get_nRoundedSize(float fSize);

  // Opens the font's faces at the sizes (both drawing methods) on a thread of their own, for the
  // first text measured or drawn at them to find open: the first font asked for that is not yet
  // open waits for the thread. A face that does not open there opens, or is told as failing, when
  // it is asked for, as without this.
  static void OpenFacesAhead(qvStandardFont eFont, std::initializer_list<float> lfSizes);

  // The FTGL fonts of m_eStandardFont at the size, whatever the drawing method; null without one.
  FTFont* Get_pTextureFont(float fSize);
  FTFont* Get_pPixmapFont(float fSize);
  // The text in the pixmap font at the GL raster position (the widgets' strings); false without
  // the font. Takes no lock: the widget layer holds m_mutex around it.
  bool RenderPixmap_AtRasterPos(const wchar_t* wszText, float fSize);

  // True when the font of m_eStandardFont opens at the size with the current method.
  bool Get_bFont(float fSize);
  // 0 without a font.
  float Get_fAscender(float fSize);
  float Get_fDescender(float fSize);
  // 1 for an empty text, 0 without a font.
  float Get_fStringAdvance(const wchar_t* wszText, float fSize);
  // The text's bounding box, right minus left and top minus bottom; 1 for an empty text or
  // without a font.
  float Get_fStringWidth(const wchar_t* wszText, float fSize);
  float Get_fStringHeight(const wchar_t* wszText, float fSize);
  // False, outputs untouched, for an empty text or without a font.
  bool Get_fStringBBox(const wchar_t* wszText, float fSize, float& fLeft, float& fBottom, float& fRight, float& fTop);
  // Where each character of a text the shaper lays out lies (see QvTextShaper): false, the spans
  // untouched, for a text the font draws one character after another, whose caret stands after the
  // width of the characters before it, as for an empty text or without a font.
  bool Get_bCharSpans(const wchar_t* wszText, float fSize, std::vector<qvCharSpan>& vSpans);
  // The text cut at its end until it fits the width; a single character always stays.
  std::wstring Get_szFitStringToWidth(float fMaxWidth, const wchar_t* wszText, float fSize);
  // The text with its baseline starting at (x, y), in the colour. Nothing for an empty text or
  // without a font.
  void DrawText_GL(const wchar_t* wszText, double x, double y, float r, float g, float b, float a, float fSize);
  // The colour as three doubles; always drawn by the one manager.
  void DrawText_GL(const wchar_t* wszText, double x, double y, const double* rgb, float fAlpha, float fSize);

  // How many fonts are open (the layout overlay shows it).
  static unsigned Get_nOpenFonts();
  // A developer's listing of the open fonts: "nFonts = <n>", a rule, then "<i> - <key>" for each
  // in key order (the key is file, "_size_<n>_", method). To standard output, or to a stream.
  // The font cache is private to the manager's source, so its listing is reached from here.
  static void Print_FontSizeCounts();
  static void Print_FontSizeCounts(std::ostream& os);

  qvStandardFont m_eStandardFont = QV_STANDARDFONT_SANS_UNICODE;
  std::mutex m_mutex;
};
