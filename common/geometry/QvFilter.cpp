// The convolution filter and its table of predefined kernels.
#include "geometry/QvFilter.h"

#include "basics/QvColorRgba.h"

#include <algorithm>

namespace {

// Rows from row offset 0 to 2, each from column offset 0 to 2, then divisor and offset.
struct QvFilterPreset {
  int m_aiWeights[9];
  int m_iDivisor;
  int m_iOffset;
};
const QvFilterPreset s_aPresets[RX_FILTER_COUNT] = {
    {{1, 1, 1, 1, 1, 1, 1, 1, 1}, 9, 0},
    {{1, 2, 1, 2, 2, 2, 1, 2, 1}, 14, 0},
    {{-1, 0, 0, 0, 0, 0, 0, 0, 1}, 1, 128},
    {{0, -1, 0, -1, 5, -1, 0, -1, 0}, 1, 0},
    {{-1, -1, -1, -1, 9, -1, -1, -1, -1}, 1, 0},
    {{0, -1, 0, 0, 2, 0, 0, -1, 0}, 1, 0},
    {{0, 0, 0, -1, 2, -1, 0, 0, 0}, 1, 0},
    {{0, -1, 0, -1, 4, -1, 0, -1, 0}, 1, 0},
};

}  // namespace

void QvFilter::Set(int k00, int k10, int k20, int k01, int k11, int k21, int k02, int k12, int k22, int iDivisor,
                   int iOffset) {
  const int aiRowByRow[9] = {k00, k10, k20, k01, k11, k21, k02, k12, k22};
  for (int zi = 0; zi < 9; ++zi) m_iKernel[zi % 3][zi / 3] = static_cast<std::int16_t>(aiRowByRow[zi]);
  m_iDivisor = static_cast<std::int16_t>(iDivisor);
  m_iOffset = static_cast<std::int16_t>(iOffset);
}

void QvFilter::SetToPredefined(rxFilterType eFilter) {
  if (eFilter < 0 || eFilter >= RX_FILTER_COUNT) return;
  const QvFilterPreset& preset = s_aPresets[eFilter];
  const int* k = preset.m_aiWeights;
  Set(k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7], k[8], preset.m_iDivisor, preset.m_iOffset);
}

std::uint32_t QvFilter::GetFilteredPixel(const std::uint32_t aBlock[3][3]) const {
  // Sums beyond a byte are clamped, not wrapped: a sharpened white stays white and an edge below
  // black stays black. A divisor of 0 (only Set can give one) divides as 1.
  const int iDivisor = m_iDivisor == 0 ? 1 : m_iDivisor;
  int aiChannel[3] = {0, 0, 0};
  for (int c = 0; c < 3; ++c) {
    long nSum = 0;
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b) nSum += static_cast<long>(m_iKernel[a][b]) * ((aBlock[a][b] >> (8 * c)) & 0xFFu);
    const long nValue = nSum / iDivisor + m_iOffset;
    aiChannel[c] = static_cast<int>(std::clamp(nValue, 0L, 255L));
  }
  return QvRgb::Rgb_To_Long(aiChannel[0], aiChannel[1], aiChannel[2]);
}
