// The blur's kept results: found only for the very input they came from, the same samples as a
// blur made afresh, and within their bounds.
#include "images/QvBlurMemo.h"

#include "images/QvImageStl.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

namespace {

const qvImage kMemoBitmap = static_cast<qvImage>(QvImageStl::kImageBitmap);

struct QvBlurInput {
  unsigned nW, nH, nC, nToW, nToH;
  float fSigma;
};

// A picture of noisy samples in 0..1, planes of rows.
std::vector<float> NoisySamples(const QvBlurInput& in, unsigned nSeed) {
  std::vector<float> vf(static_cast<std::size_t>(in.nW) * in.nH * in.nC);
  for (std::size_t i = 0; i < vf.size(); ++i) vf[i] = static_cast<float>(((i * 7919 + nSeed * 104729) % 251) / 250.0);
  return vf;
}

// The blurred samples of the picture, as bytes.
std::vector<unsigned char> Blurred(const QvBlurInput& in, const std::vector<float>& vfSamples) {
  QvImageStl image(kMemoBitmap, in.nW, in.nH, static_cast<int>(in.nC));
  // Planes of rows: sample (x, y) of plane c, as Set_cPixel writes it for one or three planes.
  const std::size_t nPlane = static_cast<std::size_t>(in.nW) * in.nH;
  for (unsigned y = 0; y < in.nH; ++y)
    for (unsigned x = 0; x < in.nW; ++x) {
      double rgba[4] = {0.0, 0.0, 0.0, 1.0};
      for (unsigned c = 0; c < in.nC; ++c) rgba[c] = vfSamples[c * nPlane + static_cast<std::size_t>(y) * in.nW + x];
      image.Set_cPixel(rgba, x + 1, y + 1);
    }
  EXPECT_EQ(0, std::memcmp(image.Get_pfSamples(), vfSamples.data(), vfSamples.size() * sizeof(float)));
  EXPECT_TRUE(image.Blur_And_Resize(in.fSigma, in.nToW, in.nToH));
  EXPECT_EQ(image.Get_nNx(), in.nToW);
  EXPECT_EQ(image.Get_nNy(), in.nToH);
  const auto* puc = reinterpret_cast<const unsigned char*>(image.Get_pfSamples());
  return std::vector<unsigned char>(puc, puc + static_cast<std::size_t>(in.nToW) * in.nToH * in.nC * sizeof(float));
}

const QvBlurInput kPreview{320, 180, 3, 56, 31, 2.0f};

}  // namespace

// A picture blurred again is found, and is the same bytes as when it was blurred the first time
// and as when it is blurred with nothing kept.
TEST(BlurMemo, TheSamePictureAgainIsFoundAndIsTheSameBytes) {
  QvBlurMemo::Clear();
  const std::vector<float> vfSamples = NoisySamples(kPreview, 1);
  const std::vector<unsigned char> vFirst = Blurred(kPreview, vfSamples);
  EXPECT_EQ(QvBlurMemo::Get_nHits(), 0u);
  const std::vector<unsigned char> vAgain = Blurred(kPreview, vfSamples);
  EXPECT_EQ(QvBlurMemo::Get_nHits(), 1u);
  EXPECT_EQ(vAgain, vFirst);
  QvBlurMemo::Clear();
  EXPECT_EQ(Blurred(kPreview, vfSamples), vFirst) << "made afresh";
}

// Any change to the input, even one sample's bits, is another picture: it is blurred, not found,
// and is what a blur with nothing kept makes of it.
TEST(BlurMemo, AChangedInputIsBlurredAfresh) {
  const struct {
    const char* szWhat;
    QvBlurInput in;
    std::function<void(std::vector<float>&)> fnChange;
  } aCases[] = {
      {"the last sample of the last plane", kPreview, [](std::vector<float>& vf) { vf.back() += 1.0f / 255; }},
      {"one sample in the middle, by its least bit", kPreview,
       [](std::vector<float>& vf) { vf[vf.size() / 2] = std::nextafter(vf[vf.size() / 2], 2.0f); }},
      {"a zero made a negative zero", kPreview, [](std::vector<float>& vf) { vf[7] = 0.0f; }},
      {"the sigma by its least bit", {320, 180, 3, 56, 31, std::nextafter(2.0f, 3.0f)}, nullptr},
      {"the output a column narrower", {320, 180, 3, 55, 31, 2.0f}, nullptr},
      {"the same samples as 180 x 320", {180, 320, 3, 56, 31, 2.0f}, nullptr},
      {"the same samples as one plane three times as tall", {320, 540, 1, 56, 31, 2.0f}, nullptr},
  };
  for (const auto& c : aCases) {
    QvBlurMemo::Clear();
    std::vector<float> vfBase = NoisySamples(kPreview, 2);
    vfBase[7] = -0.0f;
    Blurred(kPreview, vfBase);
    std::vector<float> vfChanged = vfBase;
    if (c.fnChange) c.fnChange(vfChanged);
    const std::vector<unsigned char> vMemo = Blurred(c.in, vfChanged);
    EXPECT_EQ(QvBlurMemo::Get_nHits(), 0u) << c.szWhat;
    QvBlurMemo::Clear();
    EXPECT_EQ(vMemo, Blurred(c.in, vfChanged)) << c.szWhat;
  }
}

// The memo keeps at most its entries and bytes, dropping the least recently used; a picture larger
// than the bound alone is blurred every time and not kept.
TEST(BlurMemo, KeepsWithinItsBoundsAndDropsTheLeastRecentlyUsed) {
  QvBlurMemo::Clear();
  const QvBlurInput in{64, 48, 3, 16, 12, 2.0f};
  for (unsigned nSeed = 0; nSeed < QvBlurMemo::kMaxEntries + 2; ++nSeed) {
    Blurred(in, NoisySamples(in, nSeed));
    if (nSeed == 0) continue;
    // The first picture used again each time stays the most recently used but one.
    Blurred(in, NoisySamples(in, 0));
  }
  EXPECT_EQ(QvBlurMemo::Get_nHits(), QvBlurMemo::kMaxEntries + 1);
  const std::size_t nEntry = (64 * 48 + 16 * 12) * 3 * sizeof(float);
  EXPECT_EQ(QvBlurMemo::Get_nBytes(), QvBlurMemo::kMaxEntries * nEntry);
  Blurred(in, NoisySamples(in, 1));
  EXPECT_EQ(QvBlurMemo::Get_nHits(), QvBlurMemo::kMaxEntries + 1) << "the oldest was dropped";
  Blurred(in, NoisySamples(in, QvBlurMemo::kMaxEntries + 1));
  EXPECT_EQ(QvBlurMemo::Get_nHits(), QvBlurMemo::kMaxEntries + 2) << "the newest is kept";

  // 4096 x 1024 x 3 samples are 48 MB alone.
  QvBlurMemo::Clear();
  const QvBlurInput large{4096, 1024, 3, 64, 16, 2.0f};
  const std::vector<float> vfLarge = NoisySamples(large, 3);
  Blurred(large, vfLarge);
  Blurred(large, vfLarge);
  EXPECT_EQ(QvBlurMemo::Get_nHits(), 0u);
  EXPECT_EQ(QvBlurMemo::Get_nBytes(), 0u);
}

// Pictures blurred on several threads at once, the same ones and others, each find or keep theirs
// and get what a blur with nothing kept makes of them.
TEST(BlurMemo, BlursOnSeveralThreadsAtOnceGetTheirOwnPictures) {
  const QvBlurInput in{96, 64, 3, 24, 16, 2.0f};
  QvBlurMemo::Clear();
  std::vector<std::vector<float>> vvfPictures;
  std::vector<std::vector<unsigned char>> vvExpected;
  for (unsigned nSeed = 0; nSeed < QvBlurMemo::kMaxEntries + 3; ++nSeed) {
    vvfPictures.push_back(NoisySamples(in, nSeed));
    vvExpected.push_back(Blurred(in, vvfPictures.back()));
    QvBlurMemo::Clear();
  }
  std::atomic<unsigned> nWrong{0};
  std::vector<std::thread> vThreads;
  for (unsigned t = 0; t < 4; ++t)
    vThreads.emplace_back([&, t] {
      for (unsigned k = 0; k < 40; ++k) {
        const std::size_t i = (t * 7 + k * 3) % vvfPictures.size();
        if (Blurred(in, vvfPictures[i]) != vvExpected[i]) ++nWrong;
      }
    });
  for (std::thread& thread : vThreads) thread.join();
  EXPECT_EQ(nWrong.load(), 0u);
  EXPECT_GT(QvBlurMemo::Get_nHits(), 0u);
  EXPECT_LE(QvBlurMemo::Get_nBytes(), QvBlurMemo::kMaxEntries * (96 * 64 + 24 * 16) * 3 * sizeof(float));
}
