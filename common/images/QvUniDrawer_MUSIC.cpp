/*
 * Answers two lookups from constant tables and keeps no state, so calls may come in any order.
 */
#include "images/QvUniDrawer_MUSIC.h"

#include <algorithm>

namespace {

constexpr unsigned kBlackKeyMask = 0x54A;
constexpr int kSectionCount = 7;
// Intro, Verse, Pre-Chorus, Chorus, Bridge, Solo, Outro.
const float kSectionColors[kSectionCount][3] = {{0.9f, 0.9f, 0.9f}, {0.0f, 0.0f, 0.8f}, {0.96f, 0.58f, 0.11f},
                                                {0.8f, 0.0f, 0.0f}, {0.9f, 0.0f, 0.9f}, {0.4f, 0.17f, 0.56f},
                                                {0.0f, 0.0f, 0.0f}};
constexpr float kDarkerStep = 0.4f;

}  // namespace

bool QvUniDrawerMusic::Get_bSharp(int eNote) {
  // The % of C++ keeps the dividend's sign, so 12 is added before the second one: note -2 gives
  // 10, a black key.
  const int k = ((eNote % 12) + 12) % 12;
  return (kBlackKeyMask >> k) & 1u;
}

bool QvUniDrawerMusic::Get_cSectionColor(int eSection, double* pfColor, double* pfDarker) {
  if (eSection < 0 || eSection >= kSectionCount) return false;
  for (int c = 0; c < 3; ++c) {
    if (pfColor) pfColor[c] = kSectionColors[eSection][c];
    // The Chorus red of 0.8 darkens to 0.4, while its zeros are held at 0.
    if (pfDarker) pfDarker[c] = std::min(1.0f, std::max(0.0f, kSectionColors[eSection][c] - kDarkerStep));
  }
  return true;
}
