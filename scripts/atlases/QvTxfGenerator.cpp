// The texture fonts of the resources folder, drawn at build time from the DejaVu faces and written
// as TXF files: five text faces (printable ASCII, packed in rows) and the icon atlases (a grid of
// symbol glyphs, one a cell from the space character on, as glyph sheets are laid out; the masks
// hold the same glyphs at full coverage).
//   QvTxfGenerator <folder with the faces> <output folder>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "geometry/QvTXF.h"

namespace {

const unsigned char kMagic[4] = {0xFF, 't', 'x', 'f'};

// Pixel width 0 lets FreeType derive the width from the height. On success the caller owns the
// face and must release it with FT_Done_Face. On a failed open the path goes to stderr, so the
// callers return without a message of their own.
bool Face(FT_Library library, const std::string& szPath, int nPixels, FT_Face* pFace) {
  if (FT_New_Face(library, szPath.c_str(), 0, pFace) != 0) {
    std::fprintf(stderr, "QvTxfGenerator: cannot open %s\n", szPath.c_str());
    return false;
  }
  FT_Set_Pixel_Sizes(*pFace, 0, static_cast<FT_UInt>(nPixels));
  return true;
}

// Coverage of the rendered glyph into the TXF bitmap with its box's lower-left corner at (x, y).
void Blit(QvTXF& txf, const FT_Bitmap& bm, int x, int y, bool bMask) {
  for (unsigned r = 0; r < bm.rows; ++r)
    for (unsigned c = 0; c < bm.width; ++c) {
      // FreeType's rows run from the top down, the TXF bitmap's from the bottom up, so the rows
      // are turned over. A glyph of 10 rows placed at y 5 puts its row 0 at 14 and its row 9 at 5.
      const int tx = x + static_cast<int>(c), ty = y + static_cast<int>(bm.rows - 1 - r);
      // Texels past the texture's edge are dropped, which keeps the index into m_vBitmap in range.
      if (tx < 0 || ty < 0 || tx >= static_cast<int>(txf.m_nWidth) || ty >= static_cast<int>(txf.m_nHeight)) continue;
      // The pitch is the byte length of a row and can be more than the width, so rows are stepped
      // by it.
      unsigned char v = bm.buffer[r * static_cast<unsigned>(bm.pitch) + c];
      // A mask has no soft edge: partly covered texels become full.
      if (bMask && v > 0) v = 255;
      txf.m_vBitmap[static_cast<std::size_t>(ty) * txf.m_nWidth + tx] = v;
    }
}

// Glyphs are packed left to right in rows that go down from the top of a 256 x 256 texture. The
// record of code c is at index c - 32, which gives the 95 records asked of Init.
bool TextFont(FT_Library library, const std::string& szFace, const std::string& szOut) {
  FT_Face face = nullptr;
  if (!Face(library, szFace, 24, &face)) return false;
  // FreeType gives these metrics in 64ths of a pixel, hence the shift by 6. The descender is
  // negative below the baseline and is turned positive here: -370 shifts to -6 and becomes 6,
  // rounded away from the baseline.
  const int nAscent = static_cast<int>(face->size->metrics.ascender >> 6);
  const int nDescent = static_cast<int>(-(face->size->metrics.descender >> 6));
  QvTXF txf;
  txf.Init(kMagic, 0, 256, 256, static_cast<unsigned>(nAscent), static_cast<unsigned>(nDescent), 95);
  const int nRow = nAscent + nDescent + 2;
  int x = 1, yTop = 255;
  for (int code = 32; code < 127; ++code) {
    // A glyph that fails to load is skipped, but the later ones keep their own indices.
    if (FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot g = face->glyph;
    const int w = static_cast<int>(g->bitmap.width), h = static_cast<int>(g->bitmap.rows);
    // One free column must remain at the right edge: a glyph 20 wide still fits at x 235 (235 + 20
    // + 1 = 256) and wraps at 236.
    if (x + w + 1 > 256) {
      x = 1;
      yTop -= nRow;
    }
    const int y = yTop - nAscent - nDescent;  // the row's bottom, below the deepest descender
    TXF_GlyphRecord& r = txf.m_vGlyphs[static_cast<std::size_t>(code - 32)];
    r.m_nCode = static_cast<std::uint16_t>(code);
    r.m_nWidth = static_cast<std::uint8_t>(w);
    r.m_nHeight = static_cast<std::uint8_t>(h);
    r.m_nXOffset = static_cast<std::int8_t>(g->bitmap_left);
    // Distance from the baseline up to the box's bottom: a glyph with top 13 and height 18 reaches
    // 5 below it and gets -5.
    r.m_nYOffset = static_cast<std::int8_t>(g->bitmap_top - h);
    r.m_nAdvance = static_cast<std::int8_t>(g->advance.x >> 6);
    // The baseline is nDescent above the row's bottom, so with nDescent 6 and an offset of -5 the
    // box starts 1 above that bottom. Every glyph of a row thus shares one baseline.
    const int yBox = y + nDescent + (g->bitmap_top - h);
    r.m_nX = static_cast<std::int16_t>(x);
    r.m_nY = static_cast<std::int16_t>(yBox);
    Blit(txf, g->bitmap, x, yBox, false);
    x += w + 2;
  }
  FT_Done_Face(face);
  return txf.Save(szOut.c_str());
}

// Symbols of the DejaVu face for the icon cells.
const unsigned s_anSymbols[] = {0x25B6, 0x25C0, 0x25A0, 0x25CF, 0x2605, 0x2606, 0x266A, 0x266B, 0x2190, 0x2191,
                                0x2192, 0x2193, 0x2713, 0x2717, 0x2795, 0x2796, 0x25B2, 0x25BC, 0x2630, 0x2699,
                                0x270E, 0x2702, 0x2709, 0x231A, 0x2328, 0x2318, 0x21BB, 0x21BA, 0x2302, 0x26A0,
                                0x2139, 0x2753};

// Draws N x N cells of 64 pixels, each symbol rendered at a size of 48 to leave a margin. TXF
// codes count on from 32 by cell and are unrelated to the symbols' Unicode values.
bool IconFont(FT_Library library, const std::string& szFace, const std::string& szOut, int N, bool bMask) {
  const int C = 64;
  FT_Face face = nullptr;
  if (!Face(library, szFace, C * 3 / 4, &face)) return false;
  QvTXF txf;
  const unsigned W = static_cast<unsigned>(N * C);
  txf.Init(kMagic, 0, W, W, C, 0, static_cast<unsigned>(N * N));
  const int nSymbols = static_cast<int>(sizeof(s_anSymbols) / sizeof(s_anSymbols[0]));
  for (int gy = 0; gy < N; ++gy)
    for (int gx = 0; gx < N; ++gx) {
      const int k = gy * N + gx;
      TXF_GlyphRecord& r = txf.m_vGlyphs[static_cast<std::size_t>(k)];
      r.m_nCode = static_cast<std::uint16_t>(32 + k);
      // The record spans the whole cell, not the symbol's own box, so that icons of different
      // shapes take equal room.
      r.m_nWidth = r.m_nHeight = static_cast<std::uint8_t>(C);
      r.m_nAdvance = static_cast<std::int8_t>(C);
      r.m_nX = static_cast<std::int16_t>(gx * C);
      // Cell row 0 is the top one while y grows upward: with N 4 it starts at y 192, and the last
      // row at 0.
      r.m_nY = static_cast<std::int16_t>((N - 1 - gy) * C);
      // The 32 symbols repeat in a larger grid: cell 32 of the 8 x 8 one shows the first again.
      // The record is filled before this, so a failed load still leaves a valid cell with nothing
      // drawn in it.
      if (FT_Load_Char(face, s_anSymbols[k % nSymbols], FT_LOAD_RENDER) != 0) continue;
      const FT_Bitmap& bm = face->glyph->bitmap;
      // Centres the symbol by its rendered box: one 40 wide gets 12 free columns on each side.
      const int x = gx * C + (C - static_cast<int>(bm.width)) / 2;
      const int y = (N - 1 - gy) * C + (C - static_cast<int>(bm.rows)) / 2;
      Blit(txf, bm, x, y, bMask);
    }
  FT_Done_Face(face);
  return txf.Save(szOut.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: QvTxfGenerator <faces folder> <output folder>\n");
    return 2;
  }
  const std::string szFaces = std::string(argv[1]) + "/", szOut = std::string(argv[2]) + "/";
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return 1;
  const std::string szSans = szFaces + "DejaVuSans.ttf";
  bool bOk = TextFont(library, szSans, szOut + "if_helvetica.txf");
  // The call stands before && bOk so that it runs even after an earlier failure. One run thus
  // tries every file, and a single failure still makes the exit code 1.
  bOk = TextFont(library, szFaces + "DejaVuSans-Bold.ttf", szOut + "if_helvetica_bold.txf") && bOk;
  bOk = TextFont(library, szFaces + "DejaVuSans-BoldOblique.ttf", szOut + "if_helvetica_boldoblique.txf") && bOk;
  bOk = TextFont(library, szFaces + "DejaVuSans-Oblique.ttf", szOut + "if_helvetica_oblique.txf") && bOk;
  bOk = TextFont(library, szFaces + "DejaVuSansMono.ttf", szOut + "if_courier.txf") && bOk;
  const struct {
    const char* szName;
    int N;
    bool bMask;
  } aIcons[] = {{"txf_icons_main_4.txf", 4, false},      {"txf_icons_main_8.txf", 8, false},
                {"txf_icons_dial_4.txf", 4, false},      {"txf_icons_message_4.txf", 4, false},
                {"txf_icons_main_mask_4.txf", 4, true},  {"txf_icons_main_mask_8.txf", 8, true},
                {"txf_icons_dial_mask_4.txf", 4, true},  {"txf_icons_test_4.txf", 4, false}};
  for (const auto& k : aIcons) bOk = IconFont(library, szSans, szOut + k.szName, k.N, k.bMask) && bOk;
  FT_Done_FreeType(library);
  return bOk ? 0 : 1;
}
