// QvFilter: a 3 x 3 integer convolution filter over packed 8-bit colours, with the eight kernels
// the textures' filter command offers. Textures apply it to their pixels (QvGLTexture::ApplyFilter).
#pragma once

#include <cstdint>

// The predefined kernels.
enum rxFilterType : int {
  RX_FILTER_MEAN = 0,
  RX_FILTER_WEIGHTED_MEAN = 1,
  RX_FILTER_EMBOSS = 2,
  RX_FILTER_SHARPEN_4 = 3,
  RX_FILTER_SHARPEN_8 = 4,
  RX_FILTER_EDGE_ROWS = 5,
  RX_FILTER_EDGE_COLUMNS = 6,
  RX_FILTER_LAPLACIAN = 7,
  RX_FILTER_COUNT = 8
};

// A plain value: nine weights indexed [column offset][row offset] within the 3 x 3 block, a divisor
// and an offset. The default filter has zero weights, divisor 1 and offset 0.
class QvFilter {
public:
  QvFilter() = default;

  // The nine weights row by row (each row from column offset 0 to 2), the divisor and the offset,
  // each kept as a signed 16-bit integer. A divisor of 0 divides as 1.
  void Set(int k00, int k10, int k20, int k01, int k11, int k21, int k02, int k12, int k22, int iDivisor, int iOffset);
  // The kernel of the kind; any other value leaves the filter as it is.
  void SetToPredefined(rxFilterType eFilter);
  // The filtered colour of a block of packed colours (red in the low byte) indexed [column][row]:
  // each channel's weighted sum divided (truncating toward zero), offset, and clamped to 0..255.
  std::uint32_t GetFilteredPixel(const std::uint32_t aBlock[3][3]) const;

  std::int16_t m_iKernel[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
  std::int16_t m_iDivisor = 1;
  std::int16_t m_iOffset = 0;
};
