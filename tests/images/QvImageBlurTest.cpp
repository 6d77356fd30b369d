// The picture made smaller: the image item's blur and resize against the image library's own.
#define cimg_display 0
#include <CImg.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "basics/QvScopedValue.h"
#include "images/QvBlurMemo.h"
#include "images/QvImageStl.h"

namespace {
const qvImage kBitmap = static_cast<qvImage>(QvImageStl::kImageBitmap);
}  // namespace

// A picture made smaller is blurred and averaged as the image library's own blur and
// moving-average resize make it, without the blur at the source's size; at its own size it is the
// blur alone.
TEST(ImageBlurResize, SmallerPicturesAreTheImageLibrarysBlurAndAverage) {
  const struct {
    unsigned nW, nH, nC, nToW, nToH;
    float fSigma;
  } aCases[] = {
      {1280, 720, 3, 223, 125, 2.0f},  // a slide's frame into its preview
      {256, 256, 4, 32, 32, 3.0f},     // an icon
      {200, 100, 3, 50, 50, 20.0f},    // a blur wider than the picture's half
      {97, 61, 1, 96, 3, 1.5f},        // one axis kept almost, the other to a few rows
      {40, 30, 2, 40, 30, 1.0f},       // same size: the blur alone
  };
  for (const auto& c : aCases) {
    QvImageStl image(kBitmap, c.nW, c.nH, static_cast<int>(c.nC));
    cimg_library::CImg<float> reference(c.nW, c.nH, 1, c.nC);
    for (unsigned y = 0; y < c.nH; ++y)
      for (unsigned x = 0; x < c.nW; ++x) {
        double rgba[4];
        for (unsigned k = 0; k < 4; ++k)
          rgba[k] = 0.5 + 0.3 * std::sin(0.05 * x * (k + 1) + 0.11 * y) + 0.2 * (((x * 7919 + y * 104729 + k * 31) % 97) / 97.0 - 0.5);
        image.Set_cPixel(rgba, x + 1, y + 1);
        for (unsigned k = 0; k < c.nC; ++k) reference(x, y, 0, k) = static_cast<float>(rgba[k]);
      }
    // What the picture holds, as the library would be given it.
    for (unsigned y = 0; y < c.nH; ++y)
      for (unsigned x = 0; x < c.nW; ++x) {
        double rgba[4];
        image.Get_cPixel(x + 1, y + 1, rgba);
        for (unsigned k = 0; k < c.nC; ++k) reference(x, y, 0, k) = static_cast<float>(rgba[k]);
      }
    reference.blur(c.fSigma, c.fSigma, c.fSigma, true, true).resize(static_cast<int>(c.nToW), static_cast<int>(c.nToH), 1,
                                                                 static_cast<int>(c.nC), 3);
    ASSERT_TRUE(image.Blur_And_Resize(c.fSigma, c.nToW, c.nToH));
    ASSERT_EQ(image.Get_nNx(), c.nToW);
    ASSERT_EQ(image.Get_nNy(), c.nToH);
    double fWorst = 0.0;
    for (unsigned y = 0; y < c.nToH; ++y)
      for (unsigned x = 0; x < c.nToW; ++x) {
        double rgba[4];
        image.Get_cPixel(x + 1, y + 1, rgba);
        for (unsigned k = 0; k < c.nC; ++k) fWorst = std::max(fWorst, std::abs(rgba[k] - reference(x, y, 0, k)));
      }
    // The library blurs with a recursive filter that approximates the Gaussian this one samples:
    // the two agree within a couple of levels of 255 on a noisy picture.
    EXPECT_LT(fWorst, 2.5 / 255) << fWorst << " " << c.nW << "x" << c.nH << " to " << c.nToW << "x" << c.nToH;
  }
}


// A large picture is shared out among threads by rows: every row of every plane is made once, by
// the same sums, whatever the number of threads (one, a few, more than there are output rows).
TEST(ImageBlurResize, TheResultIsTheSameWithAnyNumberOfThreads) {
  const struct {
    unsigned nW, nH, nC, nToW, nToH;
  } aCases[] = {
      {1280, 720, 3, 223, 125},  // a slide's frame into its preview
      {1001, 37, 4, 100, 5},     // rows that do not divide among the threads
  };
  for (const auto& c : aCases) {
    std::vector<std::vector<double>> vvfResults;
    for (const unsigned nThreads : {1u, 3u, 7u, 64u}) {
      const QvScopedValue<unsigned> threads(QvImageStl::m_nBlurThreads, nThreads);
      // Each run blurs: the result of the run before would otherwise be found for the same input.
      QvBlurMemo::Clear();
      QvImageStl image(kBitmap, c.nW, c.nH, static_cast<int>(c.nC));
      for (unsigned y = 0; y < c.nH; ++y)
        for (unsigned x = 0; x < c.nW; ++x) {
          double rgba[4];
          for (unsigned k = 0; k < 4; ++k) rgba[k] = ((x * 7919 + y * 104729 + k * 31) % 251) / 250.0;
          image.Set_cPixel(rgba, x + 1, y + 1);
        }
      ASSERT_TRUE(image.Blur_And_Resize(2.0f, c.nToW, c.nToH));
      std::vector<double> vf;
      for (unsigned y = 0; y < c.nToH; ++y)
        for (unsigned x = 0; x < c.nToW; ++x) {
          double rgba[4];
          image.Get_cPixel(x + 1, y + 1, rgba);
          vf.insert(vf.end(), rgba, rgba + c.nC);
        }
      vvfResults.push_back(std::move(vf));
    }
    for (std::size_t i = 1; i < vvfResults.size(); ++i)
      EXPECT_EQ(vvfResults[i], vvfResults[0]) << c.nW << "x" << c.nH << ", run " << i;
  }
}
