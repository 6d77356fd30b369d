// The UI font manager over FTGL: the font cache (one FTGL font per file, whole size and method),
// the metrics and the two ways of drawing, pixmaps at the raster position or textured glyph quads.
//
// Sections:
// ---- Paged texture face ----
// ---- Font cache ----
// ---- Shaped texts ----
// ---- Metrics ----
// ---- Drawing ----
#include "glui/BGLUI_UIFONTMANAGER.h"

#include <FTGL/ftgl.h>
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <future>
#include <iostream>
#include <map>
#include <vector>
#include <memory>
#include <set>
#include <string_view>
#include <tuple>

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "basics/QvUtf8.h"
#include "basics/QvOSDependent.h"
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_PIPELINE_GL.h"
#include "geometry/GGEO_UTILS.h"
#include "glui/BGLUI_TEXTSHAPER.h"
#include "glui/BGLUI_UIOBJECT.h"

namespace {

// ---- Paged texture face ----

// Glyph coverage bitmaps in small texture pages, filled as glyphs are first met. The library's own
// texture face sizes its one texture for every glyph of the file at once: for a face of thousands
// of glyphs at a title's size that is 16384 x 16384 bytes, cleared and sent to the driver before the
// first letter shows (a quarter of a gigabyte, and over a second of a start on a software renderer).
// A page here holds the glyphs of a few lines of text and a new page opens when it is full.
class QvGlyphPages {
public:
  ~QvGlyphPages() {
    if (!m_vnPages.empty()) glDeleteTextures(static_cast<GLsizei>(m_vnPages.size()), m_vnPages.data());
  }

  // A glyph's bitmap in a page, and the quad it draws at a pen.
  struct qvPlaced {
    GLuint nTexture = 0;
    int nW = 0, nH = 0;
    float fCornerX = 0.0f, fCornerY = 0.0f;
    float afUV[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  };

  // The bitmap (rows top down, bytes of coverage) sent into a page; no texture for an empty one.
  qvPlaced Put(const unsigned char* pbBits, int nW, int nH, int nPitch, int nLeft, int nTop) {
    qvPlaced k;
    k.nW = nW;
    k.nH = nH;
    k.fCornerX = static_cast<float>(nLeft);
    k.fCornerY = static_cast<float>(nTop);
    if (nW == 0 || nH == 0) return k;
    int x = 0, y = 0;
    if (!Place(nW, nH, &k.nTexture, &x, &y)) return k;
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, nPitch > 0 ? nPitch : 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBindTexture(GL_TEXTURE_2D, k.nTexture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, nW, nH, GL_ALPHA, GL_UNSIGNED_BYTE, pbBits);
    glPopClientAttrib();
    const float fSide = static_cast<float>(m_nPageSide);
    k.afUV[0] = static_cast<float>(x) / fSide;
    k.afUV[1] = static_cast<float>(y) / fSide;
    k.afUV[2] = static_cast<float>(x + nW) / fSide;
    k.afUV[3] = static_cast<float>(y + nH) / fSide;
    return k;
  }

  // The glyph's quad at the pen into the run.
  void Add(const qvPlaced& k, float fPenX, float fPenY) {
    if (k.nTexture == 0) return;
    const float dx = std::floor(fPenX + k.fCornerX), dy = std::floor(fPenY + k.fCornerY);
    const float w = static_cast<float>(k.nW), h = static_cast<float>(k.nH);
    const float afVertices[8] = {dx, dy, dx, dy - h, dx + w, dy - h, dx + w, dy};
    const float afUV[8] = {k.afUV[0], k.afUV[1], k.afUV[0], k.afUV[3], k.afUV[2], k.afUV[3], k.afUV[2], k.afUV[1]};
    m_kRun.Add(k.nTexture, afVertices, afUV);
  }
  void Flush() { m_kRun.Flush(); }

  // The state is set for a text and put back after it; while a QvScopeHeldRuns lasts it is set at
  // the first text and kept for those after it (each still drawn at its own call). Begin answers
  // whether End leaves it held.
  static bool BeginText() {
    const bool bHold = QvScopeHeldRuns::Get_bHeld();
    if (!bHold || !s_bTextsHeld) {
      if (bHold) {
        QvUIObject::EndHeldSkinRun();
        QvScopeHeldRuns::Set_pfnEnd(&QvUIObject::EndHeldRuns);
      }
      glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT);
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glEnable(GL_TEXTURE_2D);
      s_bTextsHeld = bHold;
    }
    return bHold;
  }
  static void EndText(bool bHold) {
    if (!bHold) glPopAttrib();
  }

  // Whether a held scope keeps the texts' state pushed and set.
  static bool s_bTextsHeld;

private:
  // A place of w x h texels in the current page, glyphs in rows left to right with empty texels
  // between them (so that filtering never reaches a neighbour), or in a new page once it is full.
  bool Place(int w, int h, GLuint* pnTexture, int* px, int* py) {
    constexpr int kPad = 2;
    if (m_nPageSide == 0) {
      // Sixteen glyphs of this size a row, within 256 to 2048 texels a side.
      const int nEm = std::max(w, h) + kPad;
      m_nPageSide = 256;
      while (m_nPageSide < 16 * nEm && m_nPageSide < 2048) m_nPageSide *= 2;
    }
    if (w + 2 * kPad > m_nPageSide || h + 2 * kPad > m_nPageSide) return false;
    if (!m_vnPages.empty() && m_nX + w + kPad > m_nPageSide) {
      m_nX = kPad;
      m_nY += m_nRowH + kPad;
      m_nRowH = 0;
    }
    if (m_vnPages.empty() || m_nY + h + kPad > m_nPageSide) {
      if (!NewPage()) return false;
      m_nX = m_nY = kPad;
      m_nRowH = 0;
    }
    *pnTexture = m_vnPages.back();
    *px = m_nX;
    *py = m_nY;
    m_nX += w + kPad;
    m_nRowH = std::max(m_nRowH, h);
    return true;
  }

  bool NewPage() {
    GLuint n = 0;
    glGenTextures(1, &n);
    if (n == 0) return false;
    const std::vector<unsigned char> vbClear(static_cast<std::size_t>(m_nPageSide) * m_nPageSide, 0);
    glBindTexture(GL_TEXTURE_2D, n);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Nearest from the page's first text on, as every later text sets the page it finds bound: a
    // page made linear drew its first glyphs blurred at a fractional pen, sharp from the next frame.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, m_nPageSide, m_nPageSide, 0, GL_ALPHA, GL_UNSIGNED_BYTE, vbClear.data());
    glPopClientAttrib();
    m_vnPages.push_back(n);
    return true;
  }

  // The glyph quads of one text run, gathered as the glyphs are rendered and drawn with one
  // glDrawArrays a page: a glyph of another page draws those gathered so far. The quads are the
  // ones a glyph drew by itself, and the state left is theirs (the last page bound, its last
  // texture coordinate current).
  class QvGlyphRun {
  public:
    void Add(GLuint nTexture, const float* pfVertices, const float* pfUV) {
      if (nTexture != m_nTexture) Flush();
      m_nTexture = nTexture;
      m_vfVertices.insert(m_vfVertices.end(), pfVertices, pfVertices + 8);
      m_vfUV.insert(m_vfUV.end(), pfUV, pfUV + 8);
      if (!QvGeoGL::m_bBatchDraws) Flush();
    }
    void Flush() {
      if (m_vfVertices.empty()) return;
      glBindTexture(GL_TEXTURE_2D, m_nTexture);
      QvGeoGL::TexturedQuads_GL(2, static_cast<int>(m_vfVertices.size() / 2), m_vfVertices.data(), m_vfUV.data());
      m_vfVertices.clear();
      m_vfUV.clear();
    }

  private:
    GLuint m_nTexture = 0;
    std::vector<float> m_vfVertices, m_vfUV;
  };

  std::vector<GLuint> m_vnPages;
  int m_nPageSide = 0, m_nX = 0, m_nY = 0, m_nRowH = 0;
  QvGlyphRun m_kRun;
};

bool QvGlyphPages::s_bTextsHeld = false;

// The library's face whose glyphs lie in pages of their own.
class QvPagedTextureFont : public FTFont {
public:
  // Outlines unhinted, as the library's own bitmap-drawing faces load them.
  explicit QvPagedTextureFont(const char* szPath) : FTFont(szPath) { GlyphLoadFlags(FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP); }

  // Glyph quads blend their coverage as the library's texture face draws them.
  FTPoint Render(const char* sz, const int len = -1, FTPoint position = FTPoint(), FTPoint spacing = FTPoint(),
                 int renderMode = FTGL::RENDER_ALL) override {
    return RenderBlended(sz, len, position, spacing, renderMode);
  }
  FTPoint Render(const wchar_t* wsz, const int len = -1, FTPoint position = FTPoint(), FTPoint spacing = FTPoint(),
                 int renderMode = FTGL::RENDER_ALL) override {
    return RenderBlended(wsz, len, position, spacing, renderMode);
  }

protected:
  FTGlyph* MakeGlyph(FT_GlyphSlot slot) override;

private:
  // A glyph's coverage bitmap in a page, drawn as one quad at the pen.
  class Glyph : public FTGlyph {
  public:
    Glyph(FT_GlyphSlot slot, QvPagedTextureFont& font) : FTGlyph(slot), m_font(font) {
      if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0 || slot->format != FT_GLYPH_FORMAT_BITMAP) return;
      const FT_Bitmap& bitmap = slot->bitmap;
      m_kPlaced = font.m_kPages.Put(bitmap.buffer, static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows),
                                    bitmap.pitch, slot->bitmap_left, slot->bitmap_top);
    }

    const FTPoint& Render(const FTPoint& pen, int /*renderMode*/) override {
      m_ptAdvance = FTPoint(Advance(), 0.0f);
      m_font.m_kPages.Add(m_kPlaced, pen.Xf(), pen.Yf());
      return m_ptAdvance;
    }

  private:
    QvPagedTextureFont& m_font;
    QvGlyphPages::qvPlaced m_kPlaced;
    FTPoint m_ptAdvance;
  };

  template <typename T>
  FTPoint RenderBlended(const T* sz, int len, FTPoint position, FTPoint spacing, int renderMode) {
    const bool bHold = QvGlyphPages::BeginText();
    const FTPoint pt = FTFont::Render(sz, len, position, spacing, renderMode);
    m_kPages.Flush();
    QvGlyphPages::EndText(bHold);
    return pt;
  }

  QvGlyphPages m_kPages;
};

FTGlyph* QvPagedTextureFont::MakeGlyph(FT_GlyphSlot slot) { return new Glyph(slot, *this); }

// ---- Font cache ----

// -1: read the preference at the next query. Textures until the preferences first reset it.
int s_ziFontDrawingCache = QV_FONTDRAWING_TEXTURES;

// The fonts opened so far by key: file name, "_size_<n>_", method name. A font that failed is
// remembered by its full path and key, so another resources folder tries again.
class FTGLFontManager {
public:
  static FTGLFontManager& Get_kFTGLFontManager() {
    static FTGLFontManager s_kManager;
    return s_kManager;
  }

  FTFont* Get_pFont(qvStandardFont eFont, int nSize, qvFontDrawing eDrawing) {
    if (nSize < 4) return nullptr;
    // Text is measured and drawn many times a frame: a font already open is found by its three
    // numbers, without building its path and key (the key is a function of them alone).
    const auto itOpen = m_mpOpen.find(std::make_tuple(static_cast<int>(eFont), nSize, static_cast<int>(eDrawing)));
    if (itOpen != m_mpOpen.end()) return itOpen->second;
    // No face is opened here while the thread opens its faces: they share the library's state.
    TakeFacesOpenedAhead();
    const wchar_t* wszName = QvUIFontFiles::Get_wszFontFileName(eFont);
    if (!wszName || !*wszName) return nullptr;
    const std::wstring wszPath = QvUIFontManager::Get_wszOSUIFontFileName(eFont);
    const std::wstring wszKey = Key(wszName, nSize, eDrawing);
    const auto it = m_mpFonts.find(wszKey);
    if (it != m_mpFonts.end()) {
      m_mpOpen[std::make_tuple(static_cast<int>(eFont), nSize, static_cast<int>(eDrawing))] = it->second.get();
      return it->second.get();
    }
    // A font that failed is not opened again at this path, size and method: text is measured every
    // frame, and the file's failure is told once, the text going on without the font.
    if (m_setFailed.count(wszPath + L"|" + wszKey)) return nullptr;
    std::unique_ptr<FTFont> pFont = NewFace(wszPath, eDrawing);
    if (pFont->Error() != 0) return Failed(wszPath, wszKey, L"Font " + wszPath + L" failed to open.");
    if (!pFont->FaceSize(static_cast<unsigned>(nSize), 72))
      return Failed(wszPath, wszKey, L"Font " + wszPath + L" failed to set size " + std::to_wstring(nSize));
    FTFont* p = pFont.get();
    m_mpFonts[wszKey] = std::move(pFont);
    m_mpOpen[std::make_tuple(static_cast<int>(eFont), nSize, static_cast<int>(eDrawing))] = p;
    return p;
  }

  // Opens the faces on a thread of its own, both ways each; the first font asked for that is not
  // open yet waits for the thread and takes them. A face that does not open there is opened (and
  // its failure told) when it is asked for, as any other. One thread at a time.
  void OpenFacesAhead(qvStandardFont eFont, const std::vector<int>& vnSizes) {
    TakeFacesOpenedAhead();
    const wchar_t* wszName = QvUIFontFiles::Get_wszFontFileName(eFont);
    if (!wszName || !*wszName) return;
    std::vector<qvFaceAhead> vFaces;
    for (const int nSize : vnSizes)
      for (const qvFontDrawing eDrawing : {QV_FONTDRAWING_PIXMAPS, QV_FONTDRAWING_TEXTURES})
        if (nSize >= 4 && !m_mpOpen.count(std::make_tuple(static_cast<int>(eFont), nSize, static_cast<int>(eDrawing))) &&
            !m_mpFonts.count(Key(wszName, nSize, eDrawing)))
          vFaces.push_back({static_cast<int>(eFont), nSize, eDrawing, Key(wszName, nSize, eDrawing), nullptr});
    if (vFaces.empty()) return;
    // The library the faces share is made here, before the thread: the exit's handler registered
    // after it runs before the library is undone, and waits for the thread (a test or a start that
    // ends at once exited while the thread still opened its faces).
    FTLibrary::Instance();
    static const bool s_bWaitAtExit = std::atexit([] { Get_kFTGLFontManager().TakeFacesOpenedAhead(); }) == 0;
    (void)s_bWaitAtExit;
    const std::wstring wszPath = QvUIFontManager::Get_wszOSUIFontFileName(eFont);
    m_fAhead = std::async(std::launch::async, [wszPath, vFaces = std::move(vFaces)]() mutable {
      for (qvFaceAhead& face : vFaces) {
        std::unique_ptr<FTFont> pFont = NewFace(wszPath, face.eDrawing);
        if (pFont->Error() == 0 && pFont->FaceSize(static_cast<unsigned>(face.nSize), 72)) face.pFont = std::move(pFont);
      }
      return std::move(vFaces);
    });
  }

  unsigned Get_nFonts() const { return static_cast<unsigned>(m_mpFonts.size()); }

  void Print_FontSizeCounts(std::ostream& os) const {
    os << "nFonts = " << m_mpFonts.size() << "\n----------------------------\n";
    unsigned zi = 0;
    for (const auto& font : m_mpFonts) os << zi++ << " - " << QvUtf8::Encode(font.first) << "\n";
  }

private:
  struct qvFaceAhead {
    int eFont;
    int nSize;
    qvFontDrawing eDrawing;
    std::wstring wszKey;
    std::unique_ptr<FTFont> pFont;
  };

  static std::wstring Key(const wchar_t* wszName, int nSize, qvFontDrawing eDrawing) {
    return std::wstring(wszName) + L"_size_" + std::to_wstring(nSize) + L"_" + QvGeoUtils::Get_wszFontDrawing(eDrawing);
  }

  // A face of the file for the method; its error says whether it opened. No GL: a textured face
  // makes its pages when its glyphs are first drawn.
  static std::unique_ptr<FTFont> NewFace(const std::wstring& wszPath, qvFontDrawing eDrawing) {
    const std::string szPath = QvUtf8::EncodeName(wszPath);
    if (eDrawing == QV_FONTDRAWING_TEXTURES) return std::make_unique<QvPagedTextureFont>(szPath.c_str());
    return std::make_unique<FTPixmapFont>(szPath.c_str());
  }

  void TakeFacesOpenedAhead() {
    if (!m_fAhead.valid()) return;
    for (qvFaceAhead& face : m_fAhead.get()) {
      if (!face.pFont || m_mpFonts.count(face.wszKey)) continue;
      m_mpOpen[std::make_tuple(face.eFont, face.nSize, static_cast<int>(face.eDrawing))] = face.pFont.get();
      m_mpFonts[face.wszKey] = std::move(face.pFont);
    }
  }

  FTFont* Failed(const std::wstring& wszPath, const std::wstring& wszKey, const std::wstring& wszMessage) {
    m_setFailed.insert(wszPath + L"|" + wszKey);
    if (m_setReported.insert(wszPath).second) QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(wszMessage);
    return nullptr;
  }

  std::map<std::wstring, std::unique_ptr<FTFont>> m_mpFonts;
  // The open fonts again by standard font, size and drawing method.
  std::map<std::tuple<int, int, int>, FTFont*> m_mpOpen;
  // Path with key of every font that failed, and the paths already told.
  std::set<std::wstring> m_setFailed, m_setReported;
  // The faces being opened ahead, not yet taken.
  std::future<std::vector<qvFaceAhead>> m_fAhead;
};

FTFont* CurrentFont(const QvUIFontManager& k, float fSize) {
  return FTGLFontManager::Get_kFTGLFontManager().Get_pFont(k.m_eStandardFont, QvUIFontManager::Get_nRoundedSize(fSize),
                                                          QvUIFontManager::Get_eFontDrawing());
}

// Text is measured in the pixmap face of the same file and size: the same metrics, and its glyphs
// need no GL. A texture face makes each glyph's texture when it first meets it, so measuring in
// it before a GL context exists left glyphs without textures that drew nothing ever after.
FTFont* MeasureFont(const QvUIFontManager& k, float fSize) {
  return FTGLFontManager::Get_kFTGLFontManager().Get_pFont(k.m_eStandardFont, QvUIFontManager::Get_nRoundedSize(fSize),
                                                          QV_FONTDRAWING_PIXMAPS);
}

bool Empty(const wchar_t* wsz) { return !wsz || !*wsz; }

// The box of a text in a measuring face, kept by face and text: the same labels are measured
// every frame, and the face's box walks each glyph and its kerning every time. Looked up by a view
// of the text, so that a text already measured costs no copy; bounded, emptied when full.
const FTBBox& MeasuredBox(FTFont* p, const wchar_t* wszText) {
  static std::map<const FTFont*, std::map<std::wstring, FTBBox, std::less<>>> s_mpBoxes;
  constexpr std::size_t kMaxTexts = 4096;
  auto& mpTexts = s_mpBoxes[p];
  const std::wstring_view wsvText(wszText);
  const auto it = mpTexts.find(wsvText);
  if (it != mpTexts.end()) return it->second;
  if (mpTexts.size() >= kMaxTexts) mpTexts.clear();
  return mpTexts.emplace(std::wstring(wsvText), p->BBox(wszText, -1, FTPoint(), FTPoint())).first->second;
}

// ---- Shaped texts ----

// A text the UI font's characters do not draw one after another (a character the file lacks, a
// script that joins, reorders or stacks marks) is drawn from the shaper's glyphs, in the faces it
// found. Only the two text faces fall back: the music and chord faces' texts are their own signs.
// A text of ASCII alone never is: it is told without looking further.
bool ShapedText(qvStandardFont eFont, const wchar_t* wsz) {
  if (eFont != QV_STANDARDFONT_SANS_REGULAR && eFont != QV_STANDARDFONT_SANS_UNICODE) return false;
  const wchar_t* p = wsz;
  while (*p && static_cast<unsigned long>(*p) < 0x80) ++p;
  if (!*p) return false;
  // Text is measured and drawn many times a frame: the answer is kept by face file and text
  // (bounded, emptied when full), since finding it walks the text against the face's characters.
  static std::map<std::pair<std::wstring, std::wstring>, bool> s_mbShaped;
  constexpr std::size_t kMaxTexts = 4096;
  auto key = std::make_pair(QvUIFontManager::Get_wszOSUIFontFileName(eFont), std::wstring(wsz));
  const auto it = s_mbShaped.find(key);
  if (it != s_mbShaped.end()) return it->second;
  if (s_mbShaped.size() >= kMaxTexts) s_mbShaped.clear();
  const bool bShaped = !QvTextShaper::Get_bPlain(QvUtf8::EncodeName(key.first), wsz);
  return s_mbShaped.emplace(std::move(key), bShaped).first->second;
}

const qvShapedLine& ShapedLine(qvStandardFont eFont, const wchar_t* wsz, float fSize) {
  return QvTextShaper::Shape(QvUtf8::EncodeName(QvUIFontManager::Get_wszOSUIFontFileName(eFont)),
                             QvUIFontManager::Get_nRoundedSize(fSize), wsz);
}

// The shaped glyphs' textures, in pages of each face and size, and their pixmaps, made as each is
// first drawn and kept for the run, as the UI font keeps its own.
class QvShapedGlyphs {
public:
  static QvShapedGlyphs& Get() {
    static QvShapedGlyphs s_glyphs;
    return s_glyphs;
  }

  void DrawTextured(const qvShapedLine& line, int nSize) {
    const bool bHold = QvGlyphPages::BeginText();
    QvGlyphPages* pLast = nullptr;
    for (const qvShapedGlyph& g : line.vGlyphs) {
      QvGlyphPages& pages = Pages(g.nFace, nSize);
      if (pLast && pLast != &pages) pLast->Flush();
      pLast = &pages;
      const auto key = std::make_tuple(g.nFace, nSize, g.nGlyph);
      auto it = m_mpPlaced.find(key);
      if (it == m_mpPlaced.end()) {
        qvGlyphBitmap bitmap;
        QvGlyphPages::qvPlaced k;
        if (QvTextShaper::Get_bGlyphBitmap(g.nFace, nSize, g.nGlyph, bitmap))
          k = pages.Put(bitmap.pbBits, bitmap.nW, bitmap.nH, bitmap.nPitch, bitmap.nLeft, bitmap.nTop);
        it = m_mpPlaced.emplace(key, k).first;
      }
      pages.Add(it->second, g.x, g.y);
    }
    if (pLast) pLast->Flush();
    QvGlyphPages::EndText(bHold);
  }

  // At the raster position, each glyph's coverage in the raster colour, as the library's pixmap face
  // draws its own.
  void DrawPixmaps(const qvShapedLine& line, int nSize) {
    glPushAttrib(GL_ENABLE_BIT | GL_PIXEL_MODE_BIT | GL_COLOR_BUFFER_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_TEXTURE_2D);
    GLfloat afColor[4];
    glGetFloatv(GL_CURRENT_RASTER_COLOR, afColor);
    glPixelTransferf(GL_RED_SCALE, afColor[0]);
    glPixelTransferf(GL_GREEN_SCALE, afColor[1]);
    glPixelTransferf(GL_BLUE_SCALE, afColor[2]);
    glPixelTransferf(GL_ALPHA_SCALE, afColor[3]);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
    for (const qvShapedGlyph& g : line.vGlyphs) {
      const qvPixmap& k = Pixmap(g.nFace, nSize, g.nGlyph);
      if (k.vb.empty()) continue;
      const float dx = std::floor(g.x + static_cast<float>(k.nLeft));
      const float dy = std::floor(g.y - static_cast<float>(k.nH - k.nTop));
      glBitmap(0, 0, 0.0f, 0.0f, dx, dy, nullptr);
      glDrawPixels(k.nW, k.nH, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, k.vb.data());
      glBitmap(0, 0, 0.0f, 0.0f, -dx, -dy, nullptr);
    }
    glPopClientAttrib();
    glPopAttrib();
  }

private:
  // Full luminance, the coverage as alpha, rows bottom up.
  struct qvPixmap {
    int nW = 0, nH = 0, nLeft = 0, nTop = 0;
    std::vector<unsigned char> vb;
  };

  QvGlyphPages& Pages(unsigned nFace, int nSize) {
    std::unique_ptr<QvGlyphPages>& p = m_mpPages[std::make_pair(nFace, nSize)];
    if (!p) p = std::make_unique<QvGlyphPages>();
    return *p;
  }

  const qvPixmap& Pixmap(unsigned nFace, int nSize, unsigned nGlyph) {
    const auto key = std::make_tuple(nFace, nSize, nGlyph);
    const auto it = m_mpPixmaps.find(key);
    if (it != m_mpPixmaps.end()) return it->second;
    qvPixmap k;
    qvGlyphBitmap bitmap;
    if (QvTextShaper::Get_bGlyphBitmap(nFace, nSize, nGlyph, bitmap) && bitmap.nW > 0 && bitmap.nH > 0) {
      k.nW = bitmap.nW;
      k.nH = bitmap.nH;
      k.nLeft = bitmap.nLeft;
      k.nTop = bitmap.nTop;
      k.vb.resize(static_cast<std::size_t>(k.nW) * k.nH * 2);
      for (int y = 0; y < k.nH; ++y)
        for (int x = 0; x < k.nW; ++x) {
          unsigned char* pb = &k.vb[(static_cast<std::size_t>(k.nH - 1 - y) * k.nW + x) * 2];
          pb[0] = 255;
          pb[1] = bitmap.pbBits[static_cast<std::ptrdiff_t>(y) * bitmap.nPitch + x];
        }
    }
    return m_mpPixmaps.emplace(key, std::move(k)).first->second;
  }

  std::map<std::pair<unsigned, int>, std::unique_ptr<QvGlyphPages>> m_mpPages;
  std::map<std::tuple<unsigned, int, unsigned>, QvGlyphPages::qvPlaced> m_mpPlaced;
  std::map<std::tuple<unsigned, int, unsigned>, qvPixmap> m_mpPixmaps;
};

}  // namespace

boost::shared_ptr<QvUIFontManager> QvUIFontManager::Get_spUIFontManager() {
  static const boost::shared_ptr<QvUIFontManager> s_spManager(new QvUIFontManager());
  return s_spManager;
}

std::wstring QvUIFontManager::Get_wszOSUIFontFileName(qvStandardFont eFont) {
  return QvUIFontFiles::Get_wszOSUIFontFileName(eFont);
}

qvFontDrawing QvUIFontManager::Get_eFontDrawing() {
  if (s_ziFontDrawingCache == -1)
    s_ziFontDrawingCache = QvControllerPreferences::Get_spControllerPreferences()->Get_iParameter(L"OpenGL.FontDrawing");
  return s_ziFontDrawingCache == QV_FONTDRAWING_TEXTURES ? QV_FONTDRAWING_TEXTURES : QV_FONTDRAWING_PIXMAPS;
}

void QvUIFontManager::EndHeldTexts() {
  if (!QvGlyphPages::s_bTextsHeld) return;
  QvGlyphPages::s_bTextsHeld = false;
  glPopAttrib();
}

void QvUIFontManager::Set_GlyphState_GL() {
  glDisable(GL_LIGHTING);
  glDisable(GL_FOG);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, 0.1f);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void QvUIFontManager::Reset_eFontDrawingCache() { s_ziFontDrawingCache = -1; }

int QvUIFontManager::Get_nRoundedSize(float fSize) {
  return fSize > 0.0f ? static_cast<int>(fSize + 0.5f) : -static_cast<int>(0.5f - fSize);
}

unsigned QvUIFontManager::Get_nOpenFonts() { return FTGLFontManager::Get_kFTGLFontManager().Get_nFonts(); }

void QvUIFontManager::Print_FontSizeCounts() { Print_FontSizeCounts(std::cout); }

void QvUIFontManager::Print_FontSizeCounts(std::ostream& os) {
  FTGLFontManager::Get_kFTGLFontManager().Print_FontSizeCounts(os);
}

bool QvUIFontManager::Get_bFont(float fSize) { return CurrentFont(*this, fSize) != nullptr; }

// ---- Metrics ----

float QvUIFontManager::Get_fAscender(float fSize) {
  FTFont* p = CurrentFont(*this, fSize);
  return p ? p->Ascender() : 0.0f;
}

float QvUIFontManager::Get_fDescender(float fSize) {
  FTFont* p = CurrentFont(*this, fSize);
  return p ? p->Descender() : 0.0f;
}

float QvUIFontManager::Get_fStringAdvance(const wchar_t* wszText, float fSize) {
  if (Empty(wszText)) return 1.0f;
  FTFont* p = MeasureFont(*this, fSize);
  if (p && ShapedText(m_eStandardFont, wszText)) return ShapedLine(m_eStandardFont, wszText, fSize).fAdvance;
  return p ? p->Advance(wszText, -1, FTPoint()) : 0.0f;
}

float QvUIFontManager::Get_fStringWidth(const wchar_t* wszText, float fSize) {
  if (Empty(wszText)) return 1.0f;
  FTFont* p = MeasureFont(*this, fSize);
  if (!p) return 1.0f;
  if (ShapedText(m_eStandardFont, wszText)) {
    const qvShapedLine& line = ShapedLine(m_eStandardFont, wszText, fSize);
    return line.bInk ? line.afInk[2] - line.afInk[0] : 0.0f;
  }
  const FTBBox& box = MeasuredBox(p, wszText);
  return static_cast<float>(box.Upper().X()) - static_cast<float>(box.Lower().X());
}

float QvUIFontManager::Get_fStringHeight(const wchar_t* wszText, float fSize) {
  if (Empty(wszText)) return 1.0f;
  FTFont* p = MeasureFont(*this, fSize);
  if (!p) return 1.0f;
  if (ShapedText(m_eStandardFont, wszText)) {
    const qvShapedLine& line = ShapedLine(m_eStandardFont, wszText, fSize);
    return line.bInk ? line.afInk[3] - line.afInk[1] : 0.0f;
  }
  const FTBBox& box = MeasuredBox(p, wszText);
  return static_cast<float>(box.Upper().Y()) - static_cast<float>(box.Lower().Y());
}

bool QvUIFontManager::Get_fStringBBox(const wchar_t* wszText, float fSize, float& fLeft, float& fBottom,
                                      float& fRight, float& fTop) {
  if (Empty(wszText)) return false;
  FTFont* p = MeasureFont(*this, fSize);
  if (!p) return false;
  if (ShapedText(m_eStandardFont, wszText)) {
    const qvShapedLine& line = ShapedLine(m_eStandardFont, wszText, fSize);
    fLeft = line.afInk[0];
    fBottom = line.afInk[1];
    fRight = line.afInk[2];
    fTop = line.afInk[3];
    return true;
  }
  const FTBBox& box = MeasuredBox(p, wszText);
  fLeft = static_cast<float>(box.Lower().X());
  fBottom = static_cast<float>(box.Lower().Y());
  fRight = static_cast<float>(box.Upper().X());
  fTop = static_cast<float>(box.Upper().Y());
  return true;
}

bool QvUIFontManager::Get_bCharSpans(const wchar_t* wszText, float fSize, std::vector<qvCharSpan>& vSpans) {
  if (Empty(wszText) || !MeasureFont(*this, fSize) || !ShapedText(m_eStandardFont, wszText)) return false;
  vSpans = ShapedLine(m_eStandardFont, wszText, fSize).vChars;
  return true;
}

std::wstring QvUIFontManager::Get_szFitStringToWidth(float fMaxWidth, const wchar_t* wszText, float fSize) {
  std::wstring wsz = wszText ? wszText : L"";
  float w = Get_spUIFontManager()->Get_fStringWidth(wsz.c_str(), fSize);
  while (fMaxWidth < w && wsz.size() >= 2) {
    wsz.pop_back();
    w = Get_spUIFontManager()->Get_fStringWidth(wsz.c_str(), fSize);
  }
  return wsz;
}

// ---- Drawing ----

void QvUIFontManager::DrawText_GL(const wchar_t* wszText, double x, double y, float r, float g, float b, float a,
                                  float fSize) {
  if (Empty(wszText)) return;
  FTFont* p = CurrentFont(*this, fSize);
  if (!p) return;
  if (Get_eFontDrawing() == QV_FONTDRAWING_TEXTURES) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTranslatef(static_cast<float>(x), static_cast<float>(y), 0.0f);
    glColor4f(r, g, b, a);
    if (ShapedText(m_eStandardFont, wszText))
      QvShapedGlyphs::Get().DrawTextured(ShapedLine(m_eStandardFont, wszText, fSize), Get_nRoundedSize(fSize));
    else
      p->Render(wszText, -1, FTPoint(), FTPoint(), FTGL::RENDER_ALL);
    glTranslatef(-static_cast<float>(x), -static_cast<float>(y), 0.0f);
    return;
  }
  // Pixmap glyphs are drawn in a state of their own, after what is held.
  EndHeldTexts();
  QvUIObject::EndHeldSkinRun();
  glPushAttrib(GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT | GL_TRANSFORM_BIT | GL_VIEWPORT_BIT | GL_LIGHTING_BIT);
  Set_GlyphState_GL();
  // The bitmap font's empty string puts the raster position at (x, y); without the font table
  // (before the view prepared its fonts) the position is set directly.
  const bool bBitmap = QvPipelineGL::SelectGLFont(2);
  if (bBitmap) {
    QvPipelineGL::glSetFontPointSize(10.0);
    QvPipelineGL::glFontBegin();
  }
  glColor4f(r, g, b, a);
  if (bBitmap) {
    QvPipelineGL::glStart2f(x, y);
    QvPipelineGL::glPutS("", nullptr);
  } else {
    glRasterPos2d(x, y);
  }
  if (ShapedText(m_eStandardFont, wszText))
    QvShapedGlyphs::Get().DrawPixmaps(ShapedLine(m_eStandardFont, wszText, fSize), Get_nRoundedSize(fSize));
  else
    p->Render(wszText, -1, FTPoint(), FTPoint(), FTGL::RENDER_ALL);
  if (bBitmap) QvPipelineGL::glFontEnd();
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_BLEND);
  glPopAttrib();
}

void QvUIFontManager::OpenFacesAhead(qvStandardFont eFont, std::initializer_list<float> lfSizes) {
  std::vector<int> vnSizes;
  for (const float fSize : lfSizes) vnSizes.push_back(Get_nRoundedSize(fSize));
  FTGLFontManager::Get_kFTGLFontManager().OpenFacesAhead(eFont, vnSizes);
}

FTFont* QvUIFontManager::Get_pTextureFont(float fSize) {
  return FTGLFontManager::Get_kFTGLFontManager().Get_pFont(m_eStandardFont, Get_nRoundedSize(fSize),
                                                          QV_FONTDRAWING_TEXTURES);
}

FTFont* QvUIFontManager::Get_pPixmapFont(float fSize) {
  return FTGLFontManager::Get_kFTGLFontManager().Get_pFont(m_eStandardFont, Get_nRoundedSize(fSize),
                                                          QV_FONTDRAWING_PIXMAPS);
}

bool QvUIFontManager::RenderPixmap_AtRasterPos(const wchar_t* wszText, float fSize) {
  FTFont* p = Get_pPixmapFont(fSize);
  if (!p) return false;
  if (!Empty(wszText)) p->Render(wszText, -1, FTPoint(), FTPoint(), FTGL::RENDER_ALL);
  return true;
}

void QvUIFontManager::DrawText_GL(const wchar_t* wszText, double x, double y, const double* rgb, float fAlpha,
                                  float fSize) {
  const float r = rgb ? static_cast<float>(rgb[0]) : 0.0f;
  const float g = rgb ? static_cast<float>(rgb[1]) : 0.0f;
  const float b = rgb ? static_cast<float>(rgb[2]) : 0.0f;
  Get_spUIFontManager()->DrawText_GL(wszText, x, y, r, g, b, fAlpha, fSize);
}
