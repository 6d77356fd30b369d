// The last few pictures made smaller by the blur, each kept with the exact samples it came from: a
// save after Undo or Redo makes again the previews and icons it made before, and takes them from
// here instead of blurring again.
#pragma once

#include <cstddef>
#include <vector>

// The blur's results by their whole input: the source's size, planes, samples (compared byte for
// byte), the sigma's bits and the output size. Only an identical input finds an entry, so a result
// is the same whether it was found or made. Any thread; the entries are guarded by one lock.
class QvBlurMemo {
public:
  struct qvKey {
    unsigned nW, nH;
    std::size_t nC;
    unsigned nNx, nNy;
    float fSigma;
  };
  // At most this many entries and this many bytes of samples (sources and results) are kept; the
  // least recently used goes first, and a picture larger than the bound alone is never kept.
  static constexpr std::size_t kMaxEntries = 8;
  static constexpr std::size_t kMaxBytes = std::size_t(48) << 20;

  // The result kept for this input into vfOut; false (vfOut untouched) when none is.
  static bool Find(const qvKey& key, const std::vector<float>& vfSrc, std::vector<float>& vfOut);
  // Keeps the input's samples (taken, not copied) and a copy of its result; nothing when memory for
  // it cannot be had.
  static void Keep(const qvKey& key, std::vector<float>&& vfSrc, const std::vector<float>& vfOut);
  static void Clear();
  static std::size_t Get_nHits();
  static std::size_t Get_nBytes();
};
