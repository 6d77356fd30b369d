// SGI images come from anywhere: any bytes either decode into samples that fill exactly the
// picture's size, each of 0 to 1, or are refused with a reason; never a crash, and never more than
// the pictures' bound whatever the header says.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "images/QvImageSgi.h"
#include "images/QvImageStl.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  const std::string szBytes(reinterpret_cast<const char*>(pData), nSize);
  std::vector<float> vfSamples;
  unsigned nNx = 0, nNy = 0, nChannels = 0;
  std::wstring wszWhy;
  if (QvReadSgiImage(szBytes, &vfSamples, &nNx, &nNy, &nChannels, &wszWhy)) {
    if (nNx == 0 || nNy == 0 || (nChannels != 3 && nChannels != 4)) std::abort();
    if (vfSamples.size() != static_cast<std::size_t>(nNx) * nNy * nChannels || vfSamples.size() > kMaxSamples) std::abort();
    for (const float f : vfSamples)
      if (!(f >= 0.0f && f <= 1.0f)) std::abort();
  } else if (wszWhy.empty()) {
    std::abort();
  }
  return 0;
}
