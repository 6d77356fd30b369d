#include "images/QvBlurMemo.h"

#include "basics/QvSystemLog.h"

#include <cstring>
#include <iterator>
#include <list>
#include <mutex>
#include <new>
#include <string>

namespace {

struct QvBlurEntry {
  QvBlurMemo::qvKey key;
  std::vector<float> vfSrc, vfOut;
  std::size_t Get_nBytes() const { return (vfSrc.size() + vfOut.size()) * sizeof(float); }
};

// The entries, most recently used first.
struct QvBlurEntries {
  std::mutex mutex;
  std::list<QvBlurEntry> lEntries;
  std::size_t nBytes = 0, nHits = 0;
};

QvBlurEntries& Entries() {
  static QvBlurEntries s_entries;
  return s_entries;
}

// The sigma by its bits: a sigma of another sign or a NaN of other bits is another input.
bool SameKey(const QvBlurMemo::qvKey& a, const QvBlurMemo::qvKey& b) {
  return a.nW == b.nW && a.nH == b.nH && a.nC == b.nC && a.nNx == b.nNx && a.nNy == b.nNy &&
         std::memcmp(&a.fSigma, &b.fSigma, sizeof(float)) == 0;
}

// Byte for byte: -0 and 0 are different samples here, and the same NaN's bits the same.
bool SameSamples(const std::vector<float>& a, const std::vector<float>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0);
}

bool FindKept(const QvBlurMemo::qvKey& key, const std::vector<float>& vfSrc, std::vector<float>& vfOut) {
  QvBlurEntries& entries = Entries();
  const std::lock_guard<std::mutex> lock(entries.mutex);
  for (auto it = entries.lEntries.begin(); it != entries.lEntries.end(); ++it) {
    if (!SameKey(it->key, key) || !SameSamples(it->vfSrc, vfSrc)) continue;
    vfOut = it->vfOut;
    entries.lEntries.splice(entries.lEntries.begin(), entries.lEntries, it);
    ++entries.nHits;
    return true;
  }
  return false;
}

std::wstring Size(unsigned nW, unsigned nH) { return std::to_wstring(nW) + L" x " + std::to_wstring(nH); }

}  // namespace

bool QvBlurMemo::Find(const qvKey& key, const std::vector<float>& vfSrc, std::vector<float>& vfOut) {
  if (!FindKept(key, vfSrc, vfOut)) return false;
  // Said in the log, so that the running program shows which saves took their previews from here.
  QvSystemLog::Info(L"Blur of a " + Size(key.nW, key.nH) + L" picture to " + Size(key.nNx, key.nNy) +
                    L": the result kept from the same picture is used");
  return true;
}

void QvBlurMemo::Keep(const qvKey& key, std::vector<float>&& vfSrc, const std::vector<float>& vfOut) {
  const std::size_t nBytes = (vfSrc.size() + vfOut.size()) * sizeof(float);
  if (nBytes > kMaxBytes) return;
  std::list<QvBlurEntry> lNew;
  try {
    lNew.push_back(QvBlurEntry{key, std::move(vfSrc), vfOut});
  } catch (const std::bad_alloc&) {
    return;
  }
  const std::vector<float>& vfKept = lNew.front().vfSrc;
  QvBlurEntries& entries = Entries();
  // The entries dropped go after the lock: a picture's memory is given back outside it.
  std::list<QvBlurEntry> lDropped;
  const std::lock_guard<std::mutex> lock(entries.mutex);
  // Another thread may have kept the same input meanwhile: one entry for it is enough.
  for (const QvBlurEntry& entry : entries.lEntries)
    if (SameKey(entry.key, key) && SameSamples(entry.vfSrc, vfKept)) return;
  while (!entries.lEntries.empty() && (entries.lEntries.size() >= kMaxEntries || entries.nBytes + nBytes > kMaxBytes)) {
    entries.nBytes -= entries.lEntries.back().Get_nBytes();
    lDropped.splice(lDropped.begin(), entries.lEntries, std::prev(entries.lEntries.end()));
  }
  entries.lEntries.splice(entries.lEntries.begin(), lNew);
  entries.nBytes += nBytes;
}

void QvBlurMemo::Clear() {
  QvBlurEntries& entries = Entries();
  const std::lock_guard<std::mutex> lock(entries.mutex);
  entries.lEntries.clear();
  entries.nBytes = 0;
  entries.nHits = 0;
}

std::size_t QvBlurMemo::Get_nHits() {
  QvBlurEntries& entries = Entries();
  const std::lock_guard<std::mutex> lock(entries.mutex);
  return entries.nHits;
}

std::size_t QvBlurMemo::Get_nBytes() {
  QvBlurEntries& entries = Entries();
  const std::lock_guard<std::mutex> lock(entries.mutex);
  return entries.nBytes;
}
