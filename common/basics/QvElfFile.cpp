/*
 * Checks a shared library's ELF headers step by step and returns the first problem found as a
 * phrase, or an empty string. The core check reads through a callback, so a file on disk and a
 * block in memory share the same logic. The identification bytes come first, because they settle
 * the class, which picks the field layout, and the byte order, on which every later field read
 * depends. Only then are the program headers located, loaded as one table and each compared with
 * the file's size.
 */
#include "basics/QvElfFile.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

namespace {

// The ELF format's own numbers (its specification's names), for the two classes.
constexpr unsigned char kElfClass32 = 1, kElfClass64 = 2;
constexpr unsigned char kElfDataLsb = 1, kElfDataMsb = 2;
constexpr std::uint16_t kElfTypeShared = 3;
constexpr std::uint16_t kElfManyHeaders = 0xffff;  // PN_XNUM: the count lies in a section header
constexpr std::size_t kIdentBytes = 16;

// Where the fields this check reads lie in each class's file header and program header.
struct qvElfLayout {
  // The offsets up to nPhnum count from the start of the file header; nOffset and nFilesz count
  // from the start of one program header. nWordBytes is the width of those last two fields.
  std::size_t nHeaderBytes;
  std::size_t nPhoff, nPhoffBytes;
  std::size_t nPhentsize, nPhnum;
  std::size_t nPhdrBytes;
  std::size_t nOffset, nFilesz, nWordBytes;
};
constexpr qvElfLayout kLayout32 = {52, 28, 4, 42, 44, 32, 4, 16, 4};
constexpr qvElfLayout kLayout64 = {64, 32, 8, 54, 56, 56, 8, 32, 8};

// The pointer size stands for the class of the running process, since a process can load only
// libraries of its own class.
constexpr unsigned char kOwnClass = sizeof(void*) == 8 ? kElfClass64 : kElfClass32;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
constexpr unsigned char kOwnData = kElfDataMsb;
#else
constexpr unsigned char kOwnData = kElfDataLsb;
#endif
// The processor the program was built for (e_machine); 0 where this list does not know it, and the
// loader alone then checks it.
#if defined(__x86_64__) || defined(__i386__)
constexpr std::uint16_t kOwnMachine = sizeof(void*) == 8 ? 62 : 3;
#elif defined(__aarch64__)
constexpr std::uint16_t kOwnMachine = 183;
#elif defined(__arm__)
constexpr std::uint16_t kOwnMachine = 40;
#elif defined(__riscv)
constexpr std::uint16_t kOwnMachine = 243;
#elif defined(__powerpc64__)
constexpr std::uint16_t kOwnMachine = 21;
#else
constexpr std::uint16_t kOwnMachine = 0;
#endif

// A field of nBytes at zi of a header read in the file's byte order, which is the program's.
std::uint64_t Field(const unsigned char* pHeader, std::size_t zi, std::size_t nBytes) {
  // memcpy is used because a field may lie at an unaligned address. Any width other than 2 or 4 is
  // read as 8 bytes, so callers pass only 2, 4 or 8.
  if (nBytes == 2) {
    std::uint16_t n;
    std::memcpy(&n, pHeader + zi, 2);
    return n;
  }
  if (nBytes == 4) {
    std::uint32_t n;
    std::memcpy(&n, pHeader + zi, 4);
    return n;
  }
  std::uint64_t n;
  std::memcpy(&n, pHeader + zi, 8);
  return n;
}

std::string Bytes(std::uint64_t n) { return std::to_string(n) + (n == 1 ? " byte" : " bytes"); }

// Empty when the identification suits this process; else why not.
std::string IdentDamage(const unsigned char* pIdent) {
  // The literal is split because E is a hex digit and would otherwise be taken into the \x7f
  // escape.
  if (std::memcmp(pIdent, "\x7f" "ELF", 4) != 0) return "it is not an ELF file";
  const unsigned char cClass = pIdent[4], cData = pIdent[5];
  if (cClass != kElfClass32 && cClass != kElfClass64) return "its ELF class is unknown";
  if (cClass != kOwnClass)
    return std::string("it is a ") + (cClass == kElfClass32 ? "32" : "64") + "-bit ELF file, the program is " +
           (kOwnClass == kElfClass32 ? "32" : "64") + "-bit";
  if (cData != kElfDataLsb && cData != kElfDataMsb) return "its byte order is unknown";
  // Field copies bytes without swapping them, so a file of the other byte order has to be refused
  // before any field is read.
  if (cData != kOwnData) return "its byte order is not the program's";
  if (pIdent[6] != 1) return "its ELF version is unknown";
  return std::string();
}

// Empty when segment zi's header (nPhdrBytes at pPhdr) places its bytes inside the file.
std::string SegmentDamage(const unsigned char* pPhdr, const qvElfLayout& layout, std::uint64_t nFileSize,
                          std::uint64_t zi) {
  const std::uint64_t nOffset = Field(pPhdr, layout.nOffset, layout.nWordBytes);
  const std::uint64_t nFilesz = Field(pPhdr, layout.nFilesz, layout.nWordBytes);
  // A segment without file bytes, such as one of zeroed data only, needs nothing from the file, so
  // its offset is not looked at.
  if (nFilesz == 0) return std::string();
  // Comparing with the remaining size avoids adding two values from the file, whose sum could wrap
  // and look small.
  if (nOffset <= nFileSize && nFilesz <= nFileSize - nOffset) return std::string();
  // Zero marks a sum that would overflow. In a file of 1000 bytes, offset 800 with 300 bytes
  // fails, as 300 > 200, and is reported as running to byte 1100.
  const std::uint64_t nEnd = nOffset > std::numeric_limits<std::uint64_t>::max() - nFilesz ? 0 : nOffset + nFilesz;
  return "its segment " + std::to_string(zi) + " runs " +
         (nEnd ? "to byte " + std::to_string(nEnd) : std::string("past any file")) + ", past its end at " +
         Bytes(nFileSize);
}

}  // namespace

namespace QvElfFile {

std::string Get_szDamage(std::uint64_t nFileSize, const qvReadAt& fnReadAt) {
  // 64 bytes hold the larger of the two file headers.
  unsigned char aHeader[64] = {};
  if (nFileSize < kIdentBytes || !fnReadAt(0, aHeader, kIdentBytes))
    return nFileSize == 0 ? "it is empty" : "it is shorter than an ELF header (" + Bytes(nFileSize) + ")";
  if (std::string szWhy = IdentDamage(aHeader); !szWhy.empty()) return szWhy;
  const qvElfLayout& layout = aHeader[4] == kElfClass64 ? kLayout64 : kLayout32;
  // The first 16 bytes are already in place, so only the rest is read: 36 bytes for the 32-bit
  // class, 48 for the 64-bit one.
  if (nFileSize < layout.nHeaderBytes ||
      !fnReadAt(kIdentBytes, aHeader + kIdentBytes, layout.nHeaderBytes - kIdentBytes))
    return "it is shorter than an ELF header (" + Bytes(nFileSize) + ")";
  // The type at 16 and the machine at 18 sit at the same offsets in both classes, so they need no
  // layout entry.
  if (Field(aHeader, 16, 2) != kElfTypeShared) return "it is no shared library";
  if (kOwnMachine && Field(aHeader, 18, 2) != kOwnMachine) return "it is built for another processor";
  const std::uint64_t nPhoff = Field(aHeader, layout.nPhoff, layout.nPhoffBytes);
  const std::uint64_t nPhentsize = Field(aHeader, layout.nPhentsize, 2);
  const std::uint64_t nPhnum = Field(aHeader, layout.nPhnum, 2);
  if (nPhnum == 0) return "it has no program headers";
  if (nPhnum == kElfManyHeaders) return "it has more program headers than a library has";
  // The size must match exactly, since SegmentDamage reads each header at the layout's fixed
  // offsets.
  if (nPhentsize != layout.nPhdrBytes) return "its program headers are of an unknown size";
  // At most 65534 headers of 56 bytes: the product cannot overflow.
  const std::uint64_t nTable = nPhnum * nPhentsize;
  if (nPhoff > nFileSize || nTable > nFileSize - nPhoff)
    return "its program headers run past its end at " + Bytes(nFileSize);
  // The table is allocated only after it is known to fit in the file, so a false count cannot ask
  // for more memory than the file's size.
  std::vector<unsigned char> vTable(static_cast<std::size_t>(nTable));
  if (!fnReadAt(nPhoff, vTable.data(), vTable.size())) return "its program headers cannot be read";
  for (std::uint64_t zi = 0; zi < nPhnum; ++zi)
    if (std::string szWhy = SegmentDamage(vTable.data() + zi * nPhentsize, layout, nFileSize, zi); !szWhy.empty())
      return szWhy;
  return std::string();
}

std::string Get_szDamage(const void* pBytes, std::size_t nBytes) {
  const unsigned char* const pFile = static_cast<const unsigned char*>(pBytes);
  return Get_szDamage(nBytes, [pFile, nBytes](std::uint64_t nOffset, void* pBuffer, std::size_t nWanted) {
    // The offset is compared first, so the subtraction cannot wrap.
    if (nOffset > nBytes || nWanted > nBytes - nOffset) return false;
    if (nWanted) std::memcpy(pBuffer, pFile + nOffset, nWanted);
    return true;
  });
}

std::string Get_szFileDamage(const std::string& szPath) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(szPath, ec)) return std::string();
  const std::uintmax_t nSize = std::filesystem::file_size(szPath, ec);
  std::ifstream file(szPath, std::ios::binary);
  // An error from file_size is caught here, before nSize, which then holds no real size, is used.
  if (ec || !file) return std::string();
  return Get_szDamage(nSize, [&file](std::uint64_t nOffset, void* pBuffer, std::size_t nBytes) {
    // An earlier short read leaves the stream in a failed state, in which seeking and reading
    // would do nothing.
    file.clear();
    file.seekg(static_cast<std::streamoff>(nOffset));
    file.read(static_cast<char*>(pBuffer), static_cast<std::streamsize>(nBytes));
    return file && static_cast<std::size_t>(file.gcount()) == nBytes;
  });
}

}  // namespace QvElfFile
