/*
 * Makes damaged copies of a built module and works out for each the exact refusal text to expect.
 * The module is read into memory once and its segments are listed by readelf; each case then
 * alters or cuts its own copy of those bytes, writes it to the folder and records the path with
 * the text. Texts that name a segment are computed from that list, so they follow the module as it
 * is built. The folder must exist beforehand.
 */
#include "support/QvDamagedModule.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "support/QvRunProgram.h"

namespace fs = std::filesystem;

namespace {

std::string Bytes(const fs::path& fsFile) {
  std::ifstream in(fsFile, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Write(const fs::path& fsFile, const std::string& szBytes) {
  std::ofstream(fsFile, std::ios::binary | std::ios::trunc) << szBytes;
}

// The first segment, in the headers' order, whose bytes run past nSize: what the reason names.
std::string PastTheEnd(const std::vector<qvElfSegment>& vSegments, std::uint64_t nSize) {
  for (std::size_t zi = 0; zi < vSegments.size(); ++zi) {
    const std::uint64_t nEnd = vSegments[zi].nOffset + vSegments[zi].nFileSize;
    // A segment without bytes in the file cannot be cut, and one that ends exactly at nSize is
    // still whole. With nSize 4096, a segment at 4096 of 1280 bytes runs to byte 5376 and is
    // named.
    if (vSegments[zi].nFileSize && nEnd > nSize)
      return "its segment " + std::to_string(zi) + " runs to byte " + std::to_string(nEnd) + ", past its end at " +
             std::to_string(nSize) + " bytes";
  }
  return "(no segment runs past byte " + std::to_string(nSize) + ")";
}

}  // namespace

std::vector<qvElfSegment> QvReadElfSegments(const fs::path& fsFile) {
  int iStatus = -1;
  std::istringstream lines(QvRunProgram({"/usr/bin/readelf", "-lW", fsFile.string()}, &iStatus, false));
  std::vector<qvElfSegment> vSegments;
  // "  LOAD  0x000000 0x... 0x... 0x001a38 0x001a38 R 0x1000": the type, then the offset, the two
  // addresses and the size in the file.
  for (std::string szLine; std::getline(lines, szLine);) {
    std::istringstream fields(szLine);
    std::string szType, szOffset, szVirtual, szPhysical, szFileSize;
    if (!(fields >> szType >> szOffset >> szVirtual >> szPhysical >> szFileSize)) continue;
    // Keeps the header rows only: the column titles have no 0x offset, and the section mapping
    // lines start with a digit. A row's place in the vector is the segment number that PastTheEnd
    // prints.
    if (szType.empty() || szType[0] < 'A' || szType[0] > 'Z' || szOffset.rfind("0x", 0) != 0) continue;
    vSegments.push_back({std::stoull(szOffset, nullptr, 16), std::stoull(szFileSize, nullptr, 16)});
  }
  // A failed run gives no segments at all, even if some lines were parsed.
  return iStatus == 0 ? vSegments : std::vector<qvElfSegment>();
}

std::vector<qvDamagedModule> QvMakeDamagedModules(const fs::path& fsModule, const std::string& szEntry,
                                                  const fs::path& fsFolder) {
  const std::string szWhole = Bytes(fsModule);
  const std::vector<qvElfSegment> vSegments = QvReadElfSegments(fsModule);
  std::vector<qvDamagedModule> vCopies;
  const auto add = [&](const char* szCase, const std::string& szBytes, const std::string& szDamage) {
    const fs::path fsCopy = fsFolder / (std::string(szCase) + "-" + fsModule.filename().string());
    Write(fsCopy, szBytes);
    vCopies.push_back({szCase, fsCopy, fsCopy.string() + " is damaged: " + szDamage});
  };
  add("first-4k", szWhole.substr(0, 4096), PastTheEnd(vSegments, 4096));
  std::uint64_t nLastStart = 0, nLastEnd = 0;
  // The last segment is the one that ends furthest in the file, not the last one listed; of two
  // with the same end the first stays.
  for (const qvElfSegment& segment : vSegments)
    if (segment.nFileSize && segment.nOffset + segment.nFileSize > nLastEnd) {
      nLastStart = segment.nOffset;
      nLastEnd = segment.nOffset + segment.nFileSize;
    }
  // Halfway through that segment: from 8192 to 12288 the cut is at 10240. The reason may still
  // name an earlier header whose bytes also cross the cut.
  const std::uint64_t nInside = nLastStart + (nLastEnd - nLastStart) / 2;
  add("cut-in-segment", szWhole.substr(0, nInside), PastTheEnd(vSegments, nInside));
  std::string szBytes = szWhole;
  szBytes[0] = 'X';
  add("bad-magic", szBytes, "it is not an ELF file");
  szBytes = szWhole;
  szBytes[4] = 1;  // ELFCLASS32
  add("wrong-class", szBytes, "it is a 32-bit ELF file, the program is 64-bit");
  // e_phoff, 8 bytes at 32 of a 64-bit header, in the file's own (the machine's) byte order.
  szBytes = szWhole;
  // The offset itself still lies in the file, but a 64-bit program header takes 56 bytes, so even
  // a single one crosses the end.
  const std::uint64_t nPastEnd = szWhole.size() - 8;
  std::memcpy(&szBytes[32], &nPastEnd, sizeof nPastEnd);
  add("headers-past-end", szBytes, "its program headers run past its end at " + std::to_string(szWhole.size()) + " bytes");
  add("empty", std::string(), "it is empty");
  szBytes = szWhole;
  std::string szRenamed = szEntry;
  // Only the last letter changes and the length stays, so no offset in the file moves.
  szRenamed.back() = szRenamed.back() == 'z' ? 'y' : 'z';
  // The search includes the terminating zero, so a longer name that merely begins with szEntry is
  // left alone.
  for (std::size_t zi = szBytes.find(szEntry + '\0'); zi != std::string::npos; zi = szBytes.find(szEntry + '\0', zi + 1))
    szBytes.replace(zi, szEntry.size(), szRenamed);
  // Written without add, because this reason does not have the "is damaged" form.
  const fs::path fsRenamed = fsFolder / ("renamed-entry-" + fsModule.filename().string());
  Write(fsRenamed, szBytes);
  vCopies.push_back({"renamed-entry", fsRenamed, fsRenamed.string() + " has no " + szEntry});
  return vCopies;
}
