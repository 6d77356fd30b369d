// TXF files in and out, glyph sheets in and cut up, and the debug view of a texture font.
#include "geometry/QvTXF.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>

#include "basics/QvSafeWriter.h"
#include "basics/QvUtf8.h"
#include "geometry/GGEO_GL.h"
#include "geometry/QvGLTexture.h"

namespace {

// The first four bytes of a TXF file. Being single bytes, they read the same in either byte order
// and can be checked before the order is known.
const unsigned char kMagic[4] = {0xFF, 't', 'x', 'f'};

// Reverses the four bytes: 0x12345678 becomes 0x78563412.
std::uint32_t Swap32(std::uint32_t v) {
  return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}
// The shifts work on a promoted int, so the cast back is what drops the bits above 16: 0x4100
// becomes 0x0041.
std::uint16_t Swap16(std::uint16_t v) { return static_cast<std::uint16_t>((v >> 8) | (v << 8)); }

// The digit just before ".bmp".
char GridDigit(const std::string& szPath) { return szPath.size() >= 5 ? szPath[szPath.size() - 5] : '\0'; }

// A sheet read as a texture (row 1 at the bottom); false when it cannot be read.
void Outline(float x1, float y1, float x2, float y2, float r, float g, float b, float fWidth) {
  QvGeoGL::Line_GL_2D(r, g, b, 1, x1, y1, x1, y2, fWidth);
  QvGeoGL::Line_GL_2D(r, g, b, 1, x1, y2, x2, y2, fWidth);
  QvGeoGL::Line_GL_2D(r, g, b, 1, x2, y2, x2, y1, fWidth);
  QvGeoGL::Line_GL_2D(r, g, b, 1, x2, y1, x1, y1, fWidth);
}

// The path is UTF-8 and is widened for the image reader. A sheet with a zero side counts as
// unreadable, so callers may divide up its width and height.
bool ReadSheet(const char* szPath, QvGLTexture& sheet) {
  if (!szPath) return false;
  const std::wstring wszPath = QvUtf8::Decode(szPath);
  return sheet.ReadImage(wszPath.c_str(), false, false, false, true) && sheet.Get_nNx() > 0 && sheet.Get_nNy() > 0;
}

}  // namespace

// The padding byte takes part, so two glyphs that would draw alike can still compare unequal.
bool TXF_GlyphRecord::operator==(const TXF_GlyphRecord& k) const {
  return m_nCode == k.m_nCode && m_nWidth == k.m_nWidth && m_nHeight == k.m_nHeight && m_nXOffset == k.m_nXOffset &&
         m_nYOffset == k.m_nYOffset && m_nAdvance == k.m_nAdvance && m_nPadding == k.m_nPadding && m_nX == k.m_nX &&
         m_nY == k.m_nY;
}

QvTXF::QvTXF() : m_nByteOrder(kByteOrder) { std::memcpy(m_acMagic, kMagic, 4); }

bool QvTXF::operator==(const QvTXF& k) const {
  return std::memcmp(m_acMagic, k.m_acMagic, 4) == 0 && m_nByteOrder == k.m_nByteOrder && m_nFormat == k.m_nFormat &&
         m_nWidth == k.m_nWidth && m_nHeight == k.m_nHeight && m_nMaxAscent == k.m_nMaxAscent &&
         m_nMaxDescent == k.m_nMaxDescent && m_nGlyphs == k.m_nGlyphs && m_vGlyphs == k.m_vGlyphs &&
         m_vBitmap == k.m_vBitmap;
}

// pMagic must point to four readable bytes. Earlier glyphs and texels are discarded: all records
// start zeroed and the bitmap black. The size is widened before multiplying so that it does not
// wrap at 32 bits.
bool QvTXF::Init(const unsigned char* pMagic, std::uint32_t nFormat, std::uint32_t nWidth, std::uint32_t nHeight,
                 std::uint32_t nAscent, std::uint32_t nDescent, std::uint32_t nGlyphs) {
  std::memcpy(m_acMagic, pMagic, 4);
  m_nFormat = nFormat;
  m_nWidth = nWidth;
  m_nHeight = nHeight;
  m_nMaxAscent = nAscent;
  m_nMaxDescent = nDescent;
  m_nGlyphs = nGlyphs;
  m_vGlyphs.assign(nGlyphs, TXF_GlyphRecord());
  m_vBitmap.assign(static_cast<std::size_t>(nWidth) * nHeight, 0);
  return true;
}

bool QvTXF::Load(const char* szPath) {
  std::ifstream in(szPath ? szPath : "", std::ios::binary);
  unsigned char magic[4];
  if (!in || !in.read(reinterpret_cast<char*>(magic), 4) || std::memcmp(magic, kMagic, 4) != 0) return false;
  // Seven words follow the magic: byte order, format, width, height, ascent, descent and glyph
  // count, the same order Save writes.
  std::uint32_t h[7];
  if (!in.read(reinterpret_cast<char*>(h), sizeof(h))) return false;
  // Only the other six words are swapped below; the byte-order word has done its work once it is
  // compared.
  const bool bSwapped = h[0] != kByteOrder;
  if (bSwapped)
    for (int i = 1; i < 7; ++i) h[i] = Swap32(h[i]);
  // A font without glyphs, a bit-packed one or one larger than any texture is not ours to hold.
  if (h[1] != 0 || h[6] == 0 || h[2] == 0 || h[3] == 0 || h[2] > 8192 || h[3] > 8192 || h[6] > 65536) return false;
  // The glyphs and the bitmap must be in the file before room is made for them: a header of a
  // few bytes must not make the reader hold 64 MB.
  const std::streamoff nAt = in.tellg();
  in.seekg(0, std::ios::end);
  const std::streamoff nEnd = in.tellg();
  in.seekg(nAt);
  // Twelve bytes a glyph plus one a texel: 64 glyphs on a 256 x 256 bitmap need 768 + 65536 =
  // 66304 bytes after the header. Extra bytes at the end are accepted.
  if (!in || nEnd - nAt < std::streamoff(12) * h[6] + std::streamoff(h[2]) * h[3]) return false;
  // Everything is read into a local font and moved over at the end, so a read that fails halfway
  // leaves this object untouched.
  QvTXF k;
  k.Init(magic, h[1], h[2], h[3], h[4], h[5], h[6]);
  for (TXF_GlyphRecord& r : k.m_vGlyphs) {
    // The record is taken apart byte by byte, so the file layout does not depend on how the
    // compiler lays out the struct: code at 0, six single bytes at 2 to 7, x at 8, y at 10.
    unsigned char b[12];
    if (!in.read(reinterpret_cast<char*>(b), 12)) return false;
    std::uint16_t code, x, y;
    std::memcpy(&code, b, 2);
    std::memcpy(&x, b + 8, 2);
    std::memcpy(&y, b + 10, 2);
    // Only the three two-byte fields depend on byte order.
    if (bSwapped) {
      code = Swap16(code);
      x = Swap16(x);
      y = Swap16(y);
    }
    r.m_nCode = code;
    r.m_nWidth = b[2];
    r.m_nHeight = b[3];
    // Offsets and advance are signed: a stored 0xFF means -1.
    r.m_nXOffset = static_cast<std::int8_t>(b[4]);
    r.m_nYOffset = static_cast<std::int8_t>(b[5]);
    r.m_nAdvance = static_cast<std::int8_t>(b[6]);
    r.m_nPadding = b[7];
    r.m_nX = static_cast<std::int16_t>(x);
    r.m_nY = static_cast<std::int16_t>(y);
  }
  if (!in.read(reinterpret_cast<char*>(k.m_vBitmap.data()), static_cast<std::streamsize>(k.m_vBitmap.size())))
    return false;
  // The values are now in this machine's order whatever the file used, so a later Save writes them
  // with the matching byte-order word.
  k.m_nByteOrder = kByteOrder;
  *this = std::move(k);
  return true;
}

bool QvTXF::Save(const char* szPath) const {
  if (!szPath || !*szPath) return false;
  QvSafeWriter writer{std::filesystem::path(szPath)};
  {
    // The inner block closes the stream before Finish runs, so the file is complete and no longer
    // open when the writer takes over.
    std::ofstream out(writer.Get_wfsWritePath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(m_acMagic), 4);
    // The glyph count comes from the vector, not from m_nGlyphs, so the header agrees with the
    // records that follow even if the two differ.
    const std::uint32_t h[7] = {kByteOrder, m_nFormat, m_nWidth, m_nHeight, m_nMaxAscent, m_nMaxDescent,
                                static_cast<std::uint32_t>(m_vGlyphs.size())};
    out.write(reinterpret_cast<const char*>(h), sizeof(h));
    for (const TXF_GlyphRecord& r : m_vGlyphs) {
      unsigned char b[12];
      std::memcpy(b, &r.m_nCode, 2);
      b[2] = r.m_nWidth;
      b[3] = r.m_nHeight;
      b[4] = static_cast<unsigned char>(r.m_nXOffset);
      b[5] = static_cast<unsigned char>(r.m_nYOffset);
      b[6] = static_cast<unsigned char>(r.m_nAdvance);
      b[7] = r.m_nPadding;
      std::memcpy(b + 8, &r.m_nX, 2);
      std::memcpy(b + 10, &r.m_nY, 2);
      out.write(reinterpret_cast<const char*>(b), 12);
    }
    // Only format 0 has one byte a texel, the layout m_vBitmap holds; for another format no bitmap
    // is written.
    if (m_nFormat == 0) out.write(reinterpret_cast<const char*>(m_vBitmap.data()), static_cast<std::streamsize>(m_vBitmap.size()));
    // Flushing pushes the buffered bytes out first, so that a full disk or similar failure is
    // already in the stream state when success is recorded.
    out.flush();
    writer.m_bSuccess = static_cast<bool>(out);
  }
  return writer.Finish();
}

bool QvTXF::LoadBMP(const char* szPath, bool /*bUnused*/) {
  QvGLTexture sheet;
  if (!ReadSheet(szPath, sheet)) return false;
  const unsigned W = sheet.Get_nNx(), H = sheet.Get_nNy();
  const char d = GridDigit(szPath);
  const unsigned N = d == '8' ? 8 : d == '2' ? 2 : 4;
  const unsigned C = d == '8' ? W / 8 : d == '2' ? W / 2 : d == '4' ? W / 4 : W / 8;
  // The cell's size and place must fit the glyph record's bytes and shorts.
  if (C == 0 || C > 255 || W > 32767 || H > 32767) return false;
  QvTXF k;
  k.Init(kMagic, 0, W, H, C, 0, N * N);
  for (unsigned r = 0; r < H; ++r)
    for (unsigned x = 1; x <= W; ++x) {
      double rgba[4] = {0, 0, 0, 1};
      sheet.Get_cPixel(x, r + 1, rgba);
      // The texture counts columns and rows from 1 and the bitmap from 0, both from the bottom up,
      // so no flip is needed. The grey value is the mean of red, green and blue, cut to a whole
      // number: 0.5 gives 127, 1 gives 255.
      k.m_vBitmap[static_cast<std::size_t>(r) * W + (x - 1)] =
          static_cast<unsigned char>(std::clamp(static_cast<int>(static_cast<float>((rgba[0] + rgba[1] + rgba[2]) / 3 * 255)), 0, 255));
    }
  for (unsigned gy = 0; gy < N; ++gy)
    for (unsigned gx = 0; gx < N; ++gx) {
      TXF_GlyphRecord& g = k.m_vGlyphs[gy * N + gx];
      // Codes run from the space along each row, beginning with the top one, while bitmap rows
      // count from the bottom, hence the turned y. With N = 8 and C = 32, 'A' (65) is cell 33: gy
      // 4, gx 1, so x = 32 and y = (7 - 4) * 32 = 96.
      g.m_nCode = static_cast<std::uint16_t>(32 + gy * N + gx);
      g.m_nWidth = g.m_nHeight = static_cast<std::uint8_t>(C);
      g.m_nAdvance = static_cast<std::int8_t>(C);
      g.m_nX = static_cast<std::int16_t>(gx * C);
      g.m_nY = static_cast<std::int16_t>((N - 1 - gy) * C);
    }
  *this = std::move(k);
  return true;
}

bool QvTXF::SplitBMP(const char* szPath) {
  QvGLTexture sheet;
  if (!ReadSheet(szPath, sheet)) return false;
  const unsigned W = sheet.Get_nNx(), H = sheet.Get_nNy();
  if (W % 8 != 0 || H % 8 != 0) return false;
  const char d = GridDigit(szPath);
  const unsigned N = d == '2' ? 2 : d == '4' ? 4 : 8;
  // T is a cell's width and also both sides of the image written; R is its height in the sheet.
  // With R below T the lower rows of the image are not filled, with R above T the cell's lowest
  // rows are left out.
  const unsigned T = W / N, R = H / N;
  std::string szBase(szPath, std::strlen(szPath) - 4);
  // Only ASCII capitals change, so the multi-byte characters of a UTF-8 name stay intact for the
  // decoding below.
  std::transform(szBase.begin(), szBase.end(), szBase.begin(),
                 [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
  bool bAll = true;
  for (unsigned gy = 0; gy < N; ++gy)
    for (unsigned gx = 0; gx < N; ++gx) {
      QvGLTexture cell;
      if (!cell.InitTex(L"cell", true, T, T, 3, QV_TEXFUNCTION_MODULATE, false, true, false, 0, 1.0f)) return false;
      // Rows counted from the top of the sheet, as the cells are numbered.
      for (unsigned y = 1; y <= R && y <= T; ++y)
        for (unsigned x = 1; x <= T; ++x) {
          double rgba[4] = {0, 0, 0, 1};
          // y counts down from the cell's top while texture rows count up from 1, so both sides
          // are turned: the first row of the first cell is sheet row H and lands in cell row T.
          sheet.Get_cPixel(gx * T + x, H + 1 - (gy * R + y), rgba);
          cell.Set_cPixel(rgba, x, T + 1 - y);
        }
      char szSuffix[16];
      // Cells are numbered along the rows: on an 8 x 8 sheet, gy 1 and gx 2 give "_10.bmp".
      std::snprintf(szSuffix, sizeof(szSuffix), "_%02u.bmp", gy * N + gx);
      const std::wstring wszOut = QvUtf8::Decode(szBase + szSuffix);
      // The write stands before bAll, so one failed cell does not keep the later ones from being
      // written.
      bAll = cell.WriteImage(wszOut.c_str(), QV_IMAGE_BITMAP, 0.5f) && bAll;
    }
  return bAll;
}

void QvTXF::Draw(float x1, float y1, float x2, float y2) const {
  // An empty rectangle shows nothing, and a zero width or height would be divided by below.
  if (x2 == x1 || y2 == y1 || m_nWidth == 0 || m_nHeight == 0) return;
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glShadeModel(GL_FLAT);
  glDisable(GL_LIGHTING);
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  glEnable(GL_COLOR_MATERIAL);
  // Size of one texel on the screen: 256 texels across 512 units give dx = 2. Glyph places and
  // offsets are in texels and are scaled by the same factors, which keeps the boxes on their
  // glyphs.
  const float dx = (x2 - x1) / static_cast<float>(m_nWidth), dy = (y2 - y1) / static_cast<float>(m_nHeight);
  Outline(x1, y1, x2, y2, 0, 1, 1, 3);
  // One quad a texel, so the cost grows with the bitmap's area: a 256 x 256 font draws 65536
  // quads.
  for (unsigned i = 0; i < m_nHeight; ++i)
    for (unsigned j = 0; j < m_nWidth; ++j) {
      const float v = m_vBitmap[static_cast<std::size_t>(i) * m_nWidth + j] / 255.0f;
      QvGeoGL::FlatQuad_GL_2D(v, v, v, 1, x1 + j * dx, y1 + i * dy, x1 + (j + 1) * dx, y1 + (i + 1) * dy);
    }
  for (const TXF_GlyphRecord& g : m_vGlyphs) {
    const float bx = x1 + g.m_nX * dx, by = y1 + g.m_nY * dy;
    Outline(bx, by, bx + g.m_nWidth * dx, by + g.m_nHeight * dy, 1, 0, 0, 1);
    // A small cross marks the glyph's box corner moved by its offsets; each arm is a quarter of
    // the glyph's width.
    const float cx = bx + g.m_nXOffset * dx, cy = by + g.m_nYOffset * dy, arm = g.m_nWidth * dx / 4;
    QvGeoGL::Line_GL_2D(0.5f, 0.5f, 1, 1, cx - arm, cy, cx + arm, cy, 1);
    QvGeoGL::Line_GL_2D(0.5f, 0.5f, 1, 1, cx, cy - arm, cx, cy + arm, 1);
  }
  glDisable(GL_COLOR_MATERIAL);
  // Gives back the caller's GL state before the host draws any text.
  glPopAttrib();
  const boost::shared_ptr<QvGeoDrawHost> spHost = QvGeoDrawHost::Get_spGeoDrawHost();
  const double green[3] = {0, 1, 0};
  std::wstring wszAll;
  for (const TXF_GlyphRecord& g : m_vGlyphs) {
    // Only the low byte of the code is shown, so codes that differ by 256 get the same label.
    const std::wstring wsz(1, static_cast<wchar_t>(g.m_nCode & 0xFF));
    spHost->DrawText_GL(wsz, x1 + g.m_nX * dx, y1 + g.m_nY * dy, green, 1.0f, 11.0f);
    wszAll += wsz;
  }
  spHost->DrawText_GL(wszAll, x1, y1 - 0.12 * (y2 - y1), green, 1.0f, 11.0f);
}
