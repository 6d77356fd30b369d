// The glyph fonts: the toolkit's message line, the bitmap fonts drawn from DejaVu faces with
// FreeType at first use, and the texture fonts read from TXF files or objects.
//
// Sections:
// ---- Messages ----
// ---- Bitmap fonts ----
// ---- Texture fonts ----
#include "geometry/QvGLFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <GL/gl.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "basics/QvUtf8.h"
#include "basics/QvOSDependent.h"
#include "basics/QvSystemLog.h"
#include "geometry/QvTXF.h"

// ---- Messages ----

namespace {
// Holds the last message only. ulGetError hands out this very buffer, so its text changes with the
// next ulSetError.
char s_szErrorBuffer[1024] = "";
const char* const s_aszSeverity[] = {"DEBUG", "WARNING", "FATAL"};

// glGetString gives null while no context is current, which lets the loaders and the destructor
// ask before they make any other GL call.
bool HasGLContext() { return glGetString(GL_VERSION) != nullptr; }
}  // namespace

void ulSetError(ulSeverity eSeverity, const char* szFormat, ...) {
  va_list args;
  va_start(args, szFormat);
  // Cuts a longer message to 1023 characters and always ends it with a null.
  std::vsnprintf(s_szErrorBuffer, sizeof(s_szErrorBuffer), szFormat, args);
  va_end(args);
  // The index serves both the name table and the level table, so the two must keep the same order.
  // A severity out of range counts as a warning.
  const int i = (eSeverity >= UL_DEBUG && eSeverity <= UL_FATAL) ? eSeverity : UL_WARNING;
  // The line goes to the system log, where the program's other diagnostics go.
  const QvSystemLog::qvLogLevel aeLevel[] = {QvSystemLog::qvLogLevel::Info, QvSystemLog::qvLogLevel::Warning,
                                             QvSystemLog::qvLogLevel::Error};
  QvSystemLog::Write(aeLevel[i], QvUtf8::Decode(std::string(s_aszSeverity[i]) + ": " + s_szErrorBuffer));
}

const char* ulGetError() { return s_szErrorBuffer; }

// Unlike strncmp, both strings must have at least n characters: "ab" and "ab" with n = 3 are
// unequal. Null counts as empty, n = 0 is always equal, and only the letters A to Z are folded.
bool ulStrNEqual(const char* a, const char* b, int n) {
  if (!a) a = "";
  if (!b) b = "";
  if (static_cast<int>(std::strlen(a)) < n || static_cast<int>(std::strlen(b)) < n) return false;
  for (int i = 0; i < n; ++i) {
    char ca = a[i], cb = b[i];
    if (ca >= 'A' && ca <= 'Z') ca = static_cast<char>(ca - 'A' + 'a');
    if (cb >= 'A' && cb <= 'Z') cb = static_cast<char>(cb - 'A' + 'a');
    if (ca != cb) return false;
  }
  return true;
}

// The copy comes from new[], so the caller releases it with delete[]. Null yields an empty string,
// never null.
char* ulStrDup(const char* sz) {
  if (!sz) sz = "";
  const std::size_t n = std::strlen(sz) + 1;
  char* p = new char[n];
  std::memcpy(p, sz, n);
  return p;
}

void fntInit() {}

// ---- Bitmap fonts ----

QvGLFontBitmap::QvGLFontBitmap(const wchar_t* wszFace, int nPixelSize, int nHeight, float fXOrigin, float fYOrigin)
    : m_wszFace(wszFace), m_nPixelSize(nPixelSize), m_nHeight(nHeight), m_fXOrigin(fXOrigin), m_fYOrigin(fYOrigin) {}

// Each glyph is the face's glyph rendered in one bit a pixel, its width the advance and its
// rows the font's height with the baseline y-origin rows above the bottom.
void QvGLFontBitmap::Build() const {
  // The flag is set before any work, so a face that can't be opened is tried and reported once,
  // not at every glyph asked for.
  if (m_bBuilt) return;
  m_bBuilt = true;
  // Slot code - 1 belongs to a character code. An empty slot means no glyph: width 0 and nothing
  // drawn.
  m_vGlyphs.assign(255, {});
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return;
  const std::string szPath = QvUtf8::Encode(
      QvOSDependent::Get_spOSDependent()->Get_wszOSCompleteFileName(QV_PREDEFDIR_RESOURCES, m_wszFace.c_str()));
  FT_Face face = nullptr;
  // An early return leaves m_nCount unset by this method; it becomes 255 only after the whole loop
  // has run.
  if (FT_New_Face(library, szPath.c_str(), 0, &face) != 0) {
    ulSetError(UL_WARNING, "fnt: Failed to open the bitmap face '%s'.", szPath.c_str());
    FT_Done_FreeType(library);
    return;
  }
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(m_nPixelSize));
  const int nBase = static_cast<int>(m_fYOrigin);
  for (int code = 1; code <= 255; ++code) {
    std::vector<unsigned char>& glyph = m_vGlyphs[code - 1];
    // Asks for one bit a pixel, the form glBitmap takes. A code the face lacks normally loads as
    // its missing-glyph box, not as an error.
    if (FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_RENDER | FT_LOAD_MONOCHROME | FT_LOAD_TARGET_MONO) != 0)
      continue;
    const FT_GlyphSlot g = face->glyph;
    // FreeType gives the advance in 64ths of a pixel, so adding 32 rounds to the nearest: 500
    // becomes 532 >> 6 = 8. The upper bound of 255 lets the width fit the single byte it is stored
    // in.
    const int w = std::clamp(static_cast<int>((g->advance.x + 32) >> 6), 0, 255);
    if (w == 0 || code < 32) continue;
    // Rows are padded to whole bytes: a width of 8 takes one byte, 9 takes two.
    const int nRowBytes = (w + 7) / 8;
    // Byte 0 holds the width and the rows follow from the bottom up, the order in which glBitmap
    // reads them.
    glyph.assign(1 + static_cast<std::size_t>(nRowBytes * m_nHeight), 0);
    glyph[0] = static_cast<unsigned char>(w);
    const FT_Bitmap& bm = g->bitmap;
    for (unsigned r = 0; r < bm.rows; ++r) {
      // Bitmap row r lies bitmap_top - r pixels above the baseline; our rows count from the bottom.
      const int yRow = nBase + g->bitmap_top - 1 - static_cast<int>(r);
      if (yRow < 0 || yRow >= m_nHeight) continue;
      for (unsigned c = 0; c < bm.width; ++c) {
        // The bearing shifts the column: with bitmap_left 1, source column 10 lands in column 11,
        // so byte 1 with mask 0x20 is copied to byte 1 with mask 0x10. Ink beyond the advance is
        // dropped.
        const int x = g->bitmap_left + static_cast<int>(c);
        if (x < 0 || x >= w) continue;
        if (bm.buffer[r * static_cast<unsigned>(bm.pitch) + c / 8] & (0x80 >> (c % 8)))
          glyph[1 + static_cast<std::size_t>(yRow * nRowBytes + x / 8)] |= static_cast<unsigned char>(0x80 >> (x % 8));
      }
    }
  }
  m_nCount = 255;
  FT_Done_Face(face);
  FT_Done_FreeType(library);
}

// Every glyph lookup passes through here, and this is what triggers the build. Null means a code
// outside the range; a glyph without a picture comes back as an empty vector, so callers test
// both.
const std::vector<unsigned char>* QvGLFontBitmap::Glyph(char c) const {
  Build();
  const int i = static_cast<unsigned char>(c) - m_nFirst;
  if (i < 0 || i >= m_nCount) return nullptr;
  return &m_vGlyphs[static_cast<std::size_t>(i)];
}

int QvGLFontBitmap::Get_nGlyphWidth(char c) const {
  const std::vector<unsigned char>* p = Glyph(c);
  return (p && !p->empty()) ? (*p)[0] : 0;
}

int QvGLFontBitmap::HasGlyph(char c) const { return Get_nGlyphWidth(c) != 0; }

void QvGLFontBitmap::DrawGlyph(const std::vector<unsigned char>& glyph) const {
  const int w = glyph.empty() ? 0 : glyph[0];
  // glBitmap also moves the raster position by the width, and Puts depends on that. An empty glyph
  // becomes a 0 by 0 bitmap that moves nothing.
  glBitmap(w, w ? m_nHeight : 0, m_fXOrigin, m_fYOrigin, static_cast<float>(w), 0.0f, w ? &glyph[1] : nullptr);
}

// Glyph rows are packed to bytes with the leftmost pixel in the highest bit, so the unpack state
// is set to match. The caller's state is pushed here and comes back in End, so the two must be
// paired.
void QvGLFontBitmap::Begin() {
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
  glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

void QvGLFontBitmap::End() { glPopClientAttrib(); }

void QvGLFontBitmap::Puts(float* pPos, float /*fSize*/, float /*fSlant*/, const char* szText, const double* /*pClip*/) {
  if (!szText) return;
  const float x0 = pPos[0];
  // Set once a line, since each glBitmap moves the position on. If the line's start is clipped
  // away, GL marks the position invalid and the whole line stays undrawn.
  glRasterPos3fv(pPos);
  for (const char* p = szText; *p; ++p) {
    if (*p == '\n') {
      pPos[0] = x0;
      pPos[1] -= static_cast<float>(m_nHeight);
      glRasterPos3fv(pPos);
      continue;
    }
    const std::vector<unsigned char>* pGlyph = Glyph(*p);
    if (!pGlyph) continue;
    DrawGlyph(*pGlyph);
    // Keeps the caller's position in step with GL's raster position. Widths are in pixels, so the
    // two agree where one unit of pPos is one pixel.
    pPos[0] += pGlyph->empty() ? 0.0f : (*pGlyph)[0];
  }
}

void QvGLFontBitmap::Putch(float* pPos, float /*fSize*/, float /*fSlant*/, char c) {
  if (c == '\n') {
    // Only y changes: a single character carries no knowledge of where its line began, so the
    // caller must reset x.
    pPos[1] -= static_cast<float>(m_nHeight);
    return;
  }
  // Set at every call, unlike in Puts, because the caller may have moved pPos or the raster
  // position in between.
  glRasterPos3fv(pPos);
  const std::vector<unsigned char>* pGlyph = Glyph(c);
  if (!pGlyph) return;
  DrawGlyph(*pGlyph);
  pPos[0] += pGlyph->empty() ? 0.0f : (*pGlyph)[0];
}

void QvGLFontBitmap::Get_pBBox(const char* szText, float /*fSize*/, float /*fSlant*/, float* pfLeft, float* pfRight,
                               float* pfBottom, float* pfTop) {
  Build();
  float fLeft = 0, fRight = 0, fBottom = 0, fTop = 0;
  if (m_nCount > 0) {
    int nLine = 0, nWidest = 0, y = 0, yLast = 0;
    for (const char* p = szText ? szText : ""; *p; ++p) {
      if (*p == '\n') {
        nLine = 0;
        y -= m_nHeight;
        continue;
      }
      const int w = Get_nGlyphWidth(*p);
      if (w == 0) continue;
      nLine += w;
      nWidest = std::max(nWidest, nLine);
      // The bottom follows the last line that holds a glyph with a width, so trailing newlines
      // don't enlarge the box.
      yLast = y;
    }
    // Glyphs are drawn shifted by minus the origin. With x-origin -1, y-origin 2, height 13 and
    // widths of 8, "ab\nc" gives left 1, right 17, bottom -15 and top 11. Text without glyphs
    // still gets the height of one line.
    fLeft = -m_fXOrigin;
    fRight = static_cast<float>(nWidest) - m_fXOrigin;
    fBottom = static_cast<float>(yLast) - m_fYOrigin;
    fTop = static_cast<float>(m_nHeight) - m_fYOrigin;
  }
  if (pfLeft) *pfLeft = fLeft;
  if (pfRight) *pfRight = fRight;
  if (pfBottom) *pfBottom = fBottom;
  if (pfTop) *pfTop = fTop;
}

// The fonts are shared static objects that the caller must not delete. They are constructed at the
// first call, but a face is opened only when a glyph or box is first needed. An index outside 0 to
// 6 gives null.
QvGLFont* fntGetBitmapFont(int i) {
  static QvGLFontBitmap s_fntFixed8x13(L"fonts/DejaVuSansMono.ttf", 13, 13, -1, 2);
  static QvGLFontBitmap s_fntFixed9x15(L"fonts/DejaVuSansMono.ttf", 15, 15, -1, 3);
  static QvGLFontBitmap s_fntHelvetica10(L"if_lucida_sans_regular.ttf", 10, 13, -1, 2);
  static QvGLFontBitmap s_fntHelvetica12(L"if_lucida_sans_regular.ttf", 12, 15, -1, 3);
  static QvGLFontBitmap s_fntHelvetica18(L"if_lucida_sans_regular.ttf", 18, 22, -1, 4);
  static QvGLFontBitmap s_fntTimesRoman10(L"fonts/DejaVuSerif.ttf", 10, 13, 0, 3);
  static QvGLFontBitmap s_fntTimesRoman24(L"fonts/DejaVuSerif.ttf", 24, 28, -1, 6);
  static QvGLFont* const s_apFonts[7] = {&s_fntFixed8x13,    &s_fntFixed9x15,    &s_fntHelvetica10, &s_fntHelvetica12,
                                         &s_fntHelvetica18,  &s_fntTimesRoman10, &s_fntTimesRoman24};
  return (i >= 0 && i < 7) ? s_apFonts[i] : nullptr;
}

// ---- Texture fonts ----

QvGLFontTexture::QvGLFontTexture(const char* szPath, const QvTXF* pTXF, int eMagFilter, int eMinFilter) {
  // The path wins when both are given. A failed load doesn't throw; it leaves a font without a
  // usable texture.
  if (szPath)
    Load(szPath, eMagFilter, eMinFilter);
  else if (pTXF)
    LoadTXF(*pTXF, eMagFilter, eMinFilter);
}

QvGLFontTexture::~QvGLFontTexture() {
  // Without a current context the GL call is skipped, so destruction at program end after the
  // context has gone makes no call into it.
  if (m_nTexName != 0 && HasGLContext()) glDeleteTextures(1, &m_nTexName);
}

void QvGLFontTexture::SetGlyph(char c, float fAdvance, float fTexLeft, float fTexRight, float fTexBottom,
                               float fTexTop, float fLeft, float fRight, float fBottom, float fTop) {
  // The cast matters where char is signed: codes above 127 would otherwise index in front of the
  // arrays. Texture coordinates are fractions of the map, while quad and advance are multiples of
  // the text size.
  const unsigned char i = static_cast<unsigned char>(c);
  m_abExists[i] = 1;
  m_afAdvance[i] = fAdvance;
  m_afTex[i][0] = fTexLeft;
  m_afTex[i][1] = fTexRight;
  m_afTex[i][2] = fTexBottom;
  m_afTex[i][3] = fTexTop;
  m_afQuad[i][0] = fLeft;
  m_afQuad[i][1] = fRight;
  m_afQuad[i][2] = fBottom;
  m_afQuad[i][3] = fTop;
}

// Any output pointer may be null. For a missing glyph it returns false and leaves the outputs
// untouched.
bool QvGLFontTexture::GetGlyph(char c, float* pfAdvance, float* pfTexLeft, float* pfTexRight, float* pfTexBottom,
                               float* pfTexTop, float* pfLeft, float* pfRight, float* pfBottom, float* pfTop) const {
  const unsigned char i = static_cast<unsigned char>(c);
  if (!m_abExists[i]) return false;
  float* const apOut[9] = {pfAdvance, pfTexLeft, pfTexRight, pfTexBottom, pfTexTop, pfLeft, pfRight, pfBottom, pfTop};
  const float afIn[9] = {m_afAdvance[i], m_afTex[i][0],  m_afTex[i][1],  m_afTex[i][2], m_afTex[i][3],
                         m_afQuad[i][0], m_afQuad[i][1], m_afQuad[i][2], m_afQuad[i][3]};
  for (int k = 0; k < 9; ++k)
    if (apOut[k]) *apOut[k] = afIn[k];
  return true;
}

// Returns 1 with the glyph's index in *pc, 2 for a space that has no glyph, 0 for nothing to draw.
// A missing letter falls back to its other case, so a font with capitals only still shows "abc" as
// "ABC". *pc is written for 1 only.
int QvGLFontTexture::Lookup(char c, unsigned char* pc) const {
  unsigned char i = static_cast<unsigned char>(c);
  if (!m_abExists[i]) {
    if (i >= 'A' && i <= 'Z')
      i = static_cast<unsigned char>(i - 'A' + 'a');
    else if (i >= 'a' && i <= 'z')
      i = static_cast<unsigned char>(i - 'a' + 'A');
    if (i == ' ') return 2;
    if (!m_abExists[i]) return 0;
  }
  *pc = i;
  return 1;
}

float QvGLFontTexture::LowPutch(float* pPos, float fSize, float fSlant, char c) {
  unsigned char i = 0;
  const int k = Lookup(c, &i);
  if (k == 2) {
    // A space is half the text size wide, with neither gap nor fixed pitch added. Get_pBBox uses
    // the same 0.5, and the two must stay equal.
    pPos[0] += 0.5f * fSize;
    return 0.5f * fSize;
  }
  if (k == 0) return 0.0f;
  const float x = pPos[0], y = pPos[1], z = pPos[2];
  const float* t = m_afTex[i];
  const float* q = m_afQuad[i];
  // The strip runs bottom left, top left, bottom right, top right. The slant is added to the two
  // top corners only, which leans the glyph without moving its foot.
  glBegin(GL_TRIANGLE_STRIP);
  glTexCoord2f(t[0], t[2]);
  glVertex3f(x + q[0] * fSize, y + q[2] * fSize, z);
  glTexCoord2f(t[0], t[3]);
  glVertex3f(x + (q[0] + fSlant) * fSize, y + q[3] * fSize, z);
  glTexCoord2f(t[1], t[2]);
  glVertex3f(x + q[1] * fSize, y + q[2] * fSize, z);
  glTexCoord2f(t[1], t[3]);
  glVertex3f(x + (q[1] + fSlant) * fSize, y + q[3] * fSize, z);
  glEnd();
  // With a gap of 0.1, an advance of 0.5 and size 20 the pen moves 12. A fixed pitch puts m_fWidth
  // in place of the glyph's own advance.
  const float fAdvance = (m_fGap + (m_bFixedPitch ? m_fWidth : m_afAdvance[i])) * fSize;
  pPos[0] += fAdvance;
  return fAdvance;
}

void QvGLFontTexture::BindOwn() const {
  glEnable(GL_TEXTURE_2D);
  // GL_MODULATE multiplies the glyph by the current colour, so the caller picks the text colour
  // with glColor.
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glBindTexture(GL_TEXTURE_2D, m_nTexName);
}

void QvGLFontTexture::Begin() {
  BindOwn();
  // Tells Putch and Puts to skip their own bind. Binding another texture before End would make the
  // glyphs sample that one.
  m_bBound = 1;
}

// Only drops the flag: the texture stays bound and texturing stays enabled.
void QvGLFontTexture::End() { m_bBound = 0; }

void QvGLFontTexture::Putch(float* pPos, float fSize, float fSlant, char c) {
  if (!m_bBound) BindOwn();
  LowPutch(pPos, fSize, fSlant, c);
}

void QvGLFontTexture::Puts(float* pPos, float fSize, float fSlant, const char* szText, const double* pClip) {
  if (!szText) return;
  if (!m_bBound) BindOwn();
  const float x0 = pPos[0];
  // The line step, 1.333 text sizes downwards: about 16 for size 12. Get_pBBox repeats the factor.
  const float fStep = -1.333f * fSize;
  if (!pClip) {
    for (const char* p = szText; *p; ++p) {
      if (*p == '\n') {
        pPos[0] = x0;
        pPos[1] += fStep;
      } else {
        LowPutch(pPos, fSize, fSlant, *p);
      }
    }
    return;
  }
  // Only the right and bottom edges of the clip box are used; new lines start at the x the text
  // began with.
  const double fRight = pClip[1], fBottom = pClip[2];
  const char* p = szText;
  while (*p) {
    // One word: up to and including a space or newline, at most 32 characters.
    std::string szWord;
    while (*p && szWord.size() < 32) {
      const char c = *p++;
      szWord += c;
      if (c == ' ' || c == '\n') break;
    }
    // The word's width is estimated as one text size a character, its closing space or newline
    // included. At size 10 "word " counts as 50, so from x = 60 with a right edge of 100 it moves
    // to the next line.
    if (pPos[0] + static_cast<float>(szWord.size()) * fSize > fRight) {
      // Stops for good once the next line would lie below the bottom edge: the rest of the text is
      // left undrawn and pPos stays where the last glyph put it.
      if (pPos[1] + fStep < fBottom) return;
      pPos[0] = x0;
      pPos[1] += fStep;
    }
    for (const char c : szWord) {
      if (c == '\n') {
        if (pPos[1] + fStep < fBottom) return;
        pPos[0] = x0;
        pPos[1] += fStep;
      } else {
        LowPutch(pPos, fSize, fSlant, c);
      }
    }
  }
}

void QvGLFontTexture::Get_pBBox(const char* szText, float fSize, float fSlant, float* pfLeft, float* pfRight,
                                float* pfBottom, float* pfTop) {
  // Measured for text size 1 and scaled at the end. All sides start at 0, so the box always takes
  // in the starting point.
  float fLeft = 0, fRight = 0, fBottom = 0, fTop = 0, x = 0, y = 0;
  for (const char* p = szText ? szText : ""; *p; ++p) {
    if (*p == '\n') {
      x = 0;
      y -= 1.333f;
      continue;
    }
    unsigned char i = 0;
    const int k = Lookup(*p, &i);
    if (k == 2) {
      x += 0.5f;
      fRight += 0.5f;
      continue;
    }
    if (k == 0) continue;
    // A negative slant pushes the tops to the left and a positive one to the right, so each widens
    // only its own side. The line breaks Puts makes for a clip box are not considered here.
    fLeft = std::min(fLeft, x + m_afQuad[i][0] + std::min(fSlant, 0.0f));
    fRight = std::max(fRight, x + m_afQuad[i][1] + m_fGap + std::max(fSlant, 0.0f));
    fBottom = std::min(fBottom, y + m_afQuad[i][2]);
    fTop = std::max(fTop, y + m_afQuad[i][3]);
    x += m_fGap + (m_bFixedPitch ? m_fWidth : m_afAdvance[i]);
  }
  if (pfLeft) *pfLeft = fLeft * fSize;
  if (pfRight) *pfRight = fRight * fSize;
  if (pfBottom) *pfBottom = fBottom * fSize;
  if (pfTop) *pfTop = fTop * fSize;
}

int QvGLFontTexture::Load(const char* szPath, int eMagFilter, int eMinFilter) {
  const std::string sz = szPath ? szPath : "";
  // Looking for a slash too keeps a dot in a directory name from passing as an extension:
  // "a.b/font" yields "/font" and is refused. The comparison is case-sensitive.
  const std::size_t n = sz.find_last_of("./");
  const std::string szExt = n == std::string::npos ? sz : sz.substr(n);
  if (szExt == ".txf") return LoadTXF(sz.c_str(), eMagFilter, eMinFilter);
  ulSetError(UL_WARNING, "fnt::load: Error - Unrecognised file format for '%s'", sz.c_str());
  return 0;
}

namespace {

std::uint32_t Swap32(std::uint32_t v) {
  return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}
std::uint16_t Swap16(std::uint16_t v) { return static_cast<std::uint16_t>((v >> 8) | (v << 8)); }

bool PowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

}  // namespace

int QvGLFontTexture::LoadTXF(const char* szPath, int eMagFilter, int eMinFilter) {
  // Checked before the file is opened, since the load ends in texture calls. Returns 1 on success
  // and 0 otherwise, with the reason left in ulGetError.
  if (!HasGLContext()) {
    ulSetError(UL_FATAL, "FNT font loader called without a valid OpenGL context.");
    return 0;
  }
  std::ifstream in(szPath ? szPath : "", std::ios::binary);
  if (!in) {
    ulSetError(UL_WARNING, "fntLoadTXF: Failed to open '%s' for reading.", szPath ? szPath : "");
    return 0;
  }
  unsigned char magic[4];
  if (!in.read(reinterpret_cast<char*>(magic), 4)) {
    ulSetError(UL_WARNING, "fntLoadTXF: '%s' an empty file!", szPath);
    return 0;
  }
  if (magic[0] != 0xFF || magic[1] != 't' || magic[2] != 'x' || magic[3] != 'f') {
    ulSetError(UL_WARNING, "fntLoadTXF: '%s' is not a 'txf' font file.", szPath);
    return 0;
  }
  std::uint32_t h[7] = {};
  in.read(reinterpret_cast<char*>(h), sizeof(h));
  // The file keeps its writer's byte order. If the first word doesn't read as kByteOrder, the
  // remaining words and the 16-bit glyph fields are swapped.
  const bool bSwapped = h[0] != QvTXF::kByteOrder;
  if (bSwapped)
    for (int i = 1; i < 7; ++i) h[i] = Swap32(h[i]);
  const std::uint32_t nFormat = h[1], W = h[2], H = h[3], A = h[4], nGlyphs = h[6];
  // Also catches a header cut short. The zero checks protect the divisions below, and the side
  // limit keeps the bitmap within 8192 x 8192 bytes, 64 MiB.
  if (!in || W == 0 || H == 0 || A == 0 || W > 8192 || H > 8192) {
    ulSetError(UL_WARNING, "fntLoadTXF: Premature EOF in '%s'.", szPath);
    return 0;
  }
  for (std::uint32_t g = 0; g < nGlyphs && in; ++g) {
    unsigned char r[12];
    // A short read leaves the stream failed, so the bitmap read below fails too and reports the
    // early end. Glyphs set so far stay.
    if (!in.read(reinterpret_cast<char*>(r), 12)) break;
    std::uint16_t code, x16, y16;
    // Copied out byte by byte, so the 16-bit fields need no alignment. In the 12-byte record the
    // code is at 0, x at 8 and y at 10.
    std::memcpy(&code, r, 2);
    std::memcpy(&x16, r + 8, 2);
    std::memcpy(&y16, r + 10, 2);
    if (bSwapped) {
      code = Swap16(code);
      x16 = Swap16(x16);
      y16 = Swap16(y16);
    }
    // Width and height are unsigned bytes, but offsets and advance are signed: 0xFF as an offset
    // means -1, a glyph that starts left of the pen.
    const float w = r[2], hh = r[3], xoff = static_cast<std::int8_t>(r[4]), yoff = static_cast<std::int8_t>(r[5]);
    const float adv = static_cast<std::int8_t>(r[6]);
    const float x = static_cast<std::int16_t>(x16), y = static_cast<std::int16_t>(y16);
    const float fW = static_cast<float>(W), fH = static_cast<float>(H), fA = static_cast<float>(A);
    // Half a texel is added to each texture edge: with x = 10, w = 8 and W = 256 they are 10.5/256
    // and 18.5/256. Dividing by A makes sizes relative to the text size, so an advance of 12 with
    // A = 16 becomes 0.75.
    SetGlyph(static_cast<char>(code & 0xFF), adv / fA, x / fW + 0.5f / fW, (x + w) / fW + 0.5f / fW,
             y / fH + 0.5f / fH, (y + hh) / fH + 0.5f / fH, xoff / fA, (xoff + w) / fA, yoff / fA, (yoff + hh) / fA);
  }
  // Drops any space glyph of the font, so that Lookup answers 2 and a space is always half the
  // text size wide.
  m_abExists[static_cast<unsigned char>(' ')] = 0;
  std::vector<unsigned char> vBytes(static_cast<std::size_t>(W) * H);
  if (nFormat == 1) {
    const std::size_t nRow = (W + 7) / 8;
    std::vector<unsigned char> vBits(nRow * H);
    if (!in.read(reinterpret_cast<char*>(vBits.data()), static_cast<std::streamsize>(vBits.size()))) {
      ulSetError(UL_WARNING, "fntLoadTXF: Premature EOF in '%s'.", szPath);
      return 0;
    }
    // One bit a texel, lowest bit first, with rows padded to bytes: column 10 is byte 1, mask 4.
    // Each bit spreads to 0 or 255, the form that format 0 stores directly.
    for (std::uint32_t yy = 0; yy < H; ++yy)
      for (std::uint32_t xx = 0; xx < W; ++xx)
        vBytes[yy * W + xx] = (vBits[yy * nRow + xx / 8] & (1u << (xx % 8))) ? 255 : 0;
  } else if (nFormat == 0) {
    if (!in.read(reinterpret_cast<char*>(vBytes.data()), static_cast<std::streamsize>(vBytes.size()))) {
      ulSetError(UL_WARNING, "fntLoadTXF: Premature EOF in '%s'.", szPath);
      return 0;
    }
  } else {
    ulSetError(UL_WARNING, "fntLoadTXF: Unrecognised format type in '%s'.", szPath);
    return 0;
  }
  m_bFixedPitch = 0;
  return Upload(vBytes.data(), static_cast<int>(W), static_cast<int>(H), eMagFilter, eMinFilter, szPath) ? 1 : 0;
}

int QvGLFontTexture::LoadTXF(const QvTXF& txf, int eMagFilter, int eMinFilter) {
  if (!HasGLContext()) {
    ulSetError(UL_FATAL, "FNT font loader called without a valid OpenGL context.");
    return 0;
  }
  const float fW = static_cast<float>(txf.m_nWidth), fH = static_cast<float>(txf.m_nHeight);
  // An ascent of 0 counts as 1, which keeps the divisions below finite.
  const float fA = static_cast<float>(std::max<std::uint32_t>(1, txf.m_nMaxAscent));
  // The object's bitmap is read as one byte a texel and must cover the whole map, or Upload would
  // read past its end. This refusal logs nothing.
  if (txf.m_nWidth == 0 || txf.m_nHeight == 0 || txf.m_vBitmap.size() < std::size_t(txf.m_nWidth) * txf.m_nHeight)
    return 0;
  for (const TXF_GlyphRecord& r : txf.m_vGlyphs) {
    const float w = r.m_nWidth, h = r.m_nHeight, x = r.m_nX, y = r.m_nY;
    SetGlyph(static_cast<char>(r.m_nCode & 0xFF), r.m_nAdvance / fA, x / fW + 0.5f / fW, (x + w) / fW + 0.5f / fW,
             y / fH + 0.5f / fH, (y + h) / fH + 0.5f / fH, r.m_nXOffset / fA, (r.m_nXOffset + w) / fA,
             r.m_nYOffset / fA, (r.m_nYOffset + h) / fA);
  }
  m_abExists[static_cast<unsigned char>(' ')] = 0;
  m_bFixedPitch = 0;
  return Upload(txf.m_vBitmap.data(), static_cast<int>(txf.m_nWidth), static_cast<int>(txf.m_nHeight), eMagFilter,
                eMinFilter, "TXF object")
             ? 1
             : 0;
}

// A texture whose sides are not powers of two is reported and left out: the glyphs stay, the
// font draws nothing.
bool QvGLFontTexture::Upload(const unsigned char* pBytes, int nW, int nH, int eMagFilter, int eMinFilter,
                             const char* szName) {
  if (!PowerOfTwo(nW) || !PowerOfTwo(nH)) {
    ulSetError(UL_FATAL, "TXFloader: TXF Map is not a power-of-two in size! (%s)", szName ? szName : "");
    return false;
  }
  std::vector<unsigned char> vLevel(static_cast<std::size_t>(nW) * nH * 2);
  // Each value goes into both luminance and alpha, so blending and the alpha test can cut out the
  // glyph's shape.
  for (std::size_t i = 0; i < static_cast<std::size_t>(nW) * nH; ++i) vLevel[2 * i] = vLevel[2 * i + 1] = pBytes[i];
  // A second load reuses the texture name and replaces its image, so no name is lost.
  if (m_nTexName == 0) glGenTextures(1, &m_nTexName);
  glBindTexture(GL_TEXTURE_2D, m_nTexName);
  // Rows hold two bytes a texel, so a level one texel wide has 2-byte rows; GL's default alignment
  // of 4 would expect padding there.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  int w = nW, h = nH;
  // Builds the full mipmap chain, since a mipmap filter on an incomplete one would leave the
  // texture unused. A 256 x 64 map gets levels 0 to 8, and its height stays 1 from level 6 on.
  for (int level = 0;; ++level) {
    glTexImage2D(GL_TEXTURE_2D, level, GL_LUMINANCE_ALPHA, w, h, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE,
                 vLevel.data());
    if ((nW >> (level + 1)) == 0 && (nH >> (level + 1)) == 0) break;
    const int w2 = std::max(1, w / 2), h2 = std::max(1, h / 2);
    std::vector<unsigned char> vNext(static_cast<std::size_t>(w2) * h2 * 2);
    for (int y = 0; y < h2; ++y)
      for (int x = 0; x < w2; ++x)
        for (int ch = 0; ch < 2; ++ch) {
          // Averages a block of 2 x 2 texels. The modulo matters once a side has shrunk to 1:
          // texel 1 wraps to 0, so the same row or column is read twice instead of one outside the
          // level.
          const int x0 = (2 * x) % w, x1 = (2 * x + 1) % w, y0 = (2 * y) % h, y1 = (2 * y + 1) % h;
          const int s = vLevel[(y0 * w + x0) * 2 + ch] + vLevel[(y1 * w + x0) * 2 + ch] +
                        vLevel[(y0 * w + x1) * 2 + ch] + vLevel[(y1 * w + x1) * 2 + ch];
          vNext[(static_cast<std::size_t>(y) * w2 + x) * 2 + ch] = static_cast<unsigned char>(s / 4);
        }
    vLevel.swap(vNext);
    w = w2;
    h = h2;
  }
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, eMagFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, eMinFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
  // Leaves texture 0 bound, not the one bound before the load, so a caller in the middle of
  // drawing has to bind its own again.
  glBindTexture(GL_TEXTURE_2D, 0);
  return true;
}
