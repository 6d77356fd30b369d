// A module's headers are read before the loader maps it, from a file that may be cut short or
// damaged: any bytes are either refused with a reason or accepted only when the program headers and
// every segment's bytes lie inside them, which is checked here again field by field.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "basics/QvElfFile.h"

namespace {

std::uint64_t Field(const std::uint8_t* pData, std::size_t zi, std::size_t nBytes) {
  std::uint64_t n = 0;
  std::memcpy(&n, pData + zi, nBytes);  // the machine's byte order, which an accepted file has
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  const std::string szWhy = QvElfFile::Get_szDamage(pData, nSize);
  if (!szWhy.empty()) return 0;
  // Accepted: a 64-bit header, its program headers inside the bytes, each segment's too.
  if (nSize < 64 || std::memcmp(pData, "\x7f" "ELF", 4) != 0 || pData[4] != 2) std::abort();
  const std::uint64_t nPhoff = Field(pData, 32, 8), nPhnum = Field(pData, 56, 2);
  if (Field(pData, 54, 2) != 56 || nPhnum == 0 || nPhoff > nSize || nPhnum * 56 > nSize - nPhoff) std::abort();
  for (std::uint64_t zi = 0; zi < nPhnum; ++zi) {
    const std::uint8_t* pPhdr = pData + nPhoff + zi * 56;
    const std::uint64_t nOffset = Field(pPhdr, 8, 8), nFilesz = Field(pPhdr, 32, 8);
    if (nFilesz && (nOffset > nSize || nFilesz > nSize - nOffset)) std::abort();
  }
  return 0;
}
