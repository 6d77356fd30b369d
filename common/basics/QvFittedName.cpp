#include "basics/QvFittedName.h"

#include <cstdint>

std::string QvFittedName(const std::string& szStem, const std::string& szTail) {
  if (szStem.size() + szTail.size() <= QV_NAME_MAX_BYTES) return szStem + szTail;
  // FNV-1a: a fixed hash, the same in every run and every build.
  std::uint32_t nHash = 2166136261u;
  for (const std::string* psz : {&szStem, &szTail})
    for (const char c : *psz) nHash = (nHash ^ static_cast<unsigned char>(c)) * 16777619u;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string szMark(9, '~');
  for (int zi = 0; zi < 8; ++zi) szMark[static_cast<std::size_t>(8 - zi)] = kHex[(nHash >> (4 * zi)) & 0xF];
  const std::size_t nRoom = szMark.size() + szTail.size() < QV_NAME_MAX_BYTES ? QV_NAME_MAX_BYTES - szMark.size() - szTail.size() : 0;
  std::size_t nKeep = nRoom < szStem.size() ? nRoom : szStem.size();
  // A UTF-8 character is not cut in two: the cut moves back past its continuation bytes.
  while (nKeep > 0 && nKeep < szStem.size() && (static_cast<unsigned char>(szStem[nKeep]) & 0xC0) == 0x80) --nKeep;
  return szStem.substr(0, nKeep) + szMark + szTail;
}
