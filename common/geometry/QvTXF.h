// QvTXF: a texture font in memory, as its TXF file holds it: a header, one twelve-byte record per
// glyph placing it in one coverage bitmap, and the bitmap (one byte a texel, row 0 at the bottom).
// It reads and writes TXF files, builds a font from a glyph-sheet BMP (an N x N grid of cells,
// one glyph a cell from the space character on) and cuts such a sheet into its cells.
#pragma once

#include <cstdint>
#include <vector>

struct TXF_GlyphRecord {
  std::uint16_t m_nCode = 0;
  std::uint8_t m_nWidth = 0;
  std::uint8_t m_nHeight = 0;
  std::int8_t m_nXOffset = 0;
  std::int8_t m_nYOffset = 0;
  std::int8_t m_nAdvance = 0;
  std::uint8_t m_nPadding = 0;
  std::int16_t m_nX = 0;
  std::int16_t m_nY = 0;
  bool operator==(const TXF_GlyphRecord& k) const;
};

class QvTXF {
public:
  static constexpr std::uint32_t kByteOrder = 0x12345678u;

  QvTXF();
  // Returns true: sets the header and makes room for the glyphs and the W x H bitmap. A font has at
  // least one glyph.
  bool Init(const unsigned char* pMagic, std::uint32_t nFormat, std::uint32_t nWidth, std::uint32_t nHeight,
            std::uint32_t nAscent, std::uint32_t nDescent, std::uint32_t nGlyphs);
  // True when a byte-format file was read whole (the other byte order is swapped). A file that
  // cannot be opened, is not a TXF, declares no glyphs or is cut short gives false and leaves the
  // object as it was.
  bool Load(const char* szPath);
  // Writes the file; false when it could not be written whole (the old file is replaced only then).
  bool Save(const char* szPath) const;
  // A font from a glyph sheet: the digit before ".bmp" (2, 4 or 8) gives the grid. False when the
  // sheet cannot be read or its cells do not fit a glyph record.
  bool LoadBMP(const char* szPath, bool bUnused);
  // The sheet's cells as "<name>_00.bmp", ... (lower-case names) beside it. False when the sheet
  // cannot be read, a side is not a multiple of 8 or a cell cannot be written.
  static bool SplitBMP(const char* szPath);
  // Debug view of the bitmap and the glyph boxes in the rectangle.
  void Draw(float x1, float y1, float x2, float y2) const;

  bool operator==(const QvTXF& k) const;

  unsigned char m_acMagic[4];
  std::uint32_t m_nByteOrder;
  std::uint32_t m_nFormat = 0;
  std::uint32_t m_nWidth = 0;
  std::uint32_t m_nHeight = 0;
  std::uint32_t m_nMaxAscent = 0;
  std::uint32_t m_nMaxDescent = 0;
  std::uint32_t m_nGlyphs = 0;
  std::vector<TXF_GlyphRecord> m_vGlyphs;
  std::vector<unsigned char> m_vBitmap;
};
