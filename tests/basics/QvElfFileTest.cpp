// The ELF header reader against readelf's view of a real module of ours: every cut of the file is
// refused exactly while some segment or the program headers run past the cut, naming the first
// such segment; each header field the loader relies on, changed, gives its own reason; and the file
// form passes what it cannot read on to the loader.
#include "basics/QvElfFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/QvDamagedModule.h"
#include "support/QvRunProgram.h"
#include "support/QvTestScratch.h"

namespace fs = std::filesystem;

namespace {

std::string ModuleBytes() {
  std::ifstream in(QV_TEST_MODULE, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// readelf's "Start of program headers: 64 (bytes into file)".
std::uint64_t ProgramHeadersStart() {
  int iStatus = -1;
  const std::string szHeader = QvRunProgram({"/usr/bin/readelf", "-hW", QV_TEST_MODULE}, &iStatus, false);
  // The search text is 25 characters long, so the number is read from just after its colon; stoull
  // skips the spaces and stops at "(bytes". Without the line the answer is 0, which fails the
  // caller's check for 64.
  const std::size_t zi = szHeader.find("Start of program headers:");
  return zi == std::string::npos ? 0 : std::stoull(szHeader.substr(zi + 25));
}

// The length is passed along because ELF bytes contain zeros, which would end a C string early.
std::string Damage(const std::string& szBytes) { return QvElfFile::Get_szDamage(szBytes.data(), szBytes.size()); }

}  // namespace

TEST(QvElfFileTest, ACutFileIsRefusedWhileAnySegmentRunsPastTheCutNamingTheFirst) {
  const std::string szWhole = ModuleBytes();
  const std::vector<qvElfSegment> vSegments = QvReadElfSegments(QV_TEST_MODULE);
  const std::uint64_t nPhoff = ProgramHeadersStart();
  ASSERT_GT(vSegments.size(), 2u);
  ASSERT_EQ(nPhoff, 64u) << "a 64-bit module's program headers follow its header";
  // A program header entry of a 64-bit ELF file takes 56 bytes.
  const std::uint64_t nTableEnd = nPhoff + 56 * vSegments.size();
  EXPECT_EQ(Damage(szWhole), "") << "the whole module";
  // These cuts fall on both sides of each limit: 63 and 64 around the ELF header, nTableEnd - 1
  // and nTableEnd around the program headers. The cut at 1 also checks the singular "byte".
  std::vector<std::uint64_t> vnCuts = {1, 15, 16, 63, 64, nTableEnd - 1, nTableEnd, 4096};
  // Each segment adds its start, one byte short of its end, and its exact end. For an empty
  // segment at offset 0 the middle value wraps to a huge number, which the size check drops along
  // with the zeros.
  for (const qvElfSegment& segment : vSegments)
    for (const std::uint64_t n : {segment.nOffset, segment.nOffset + segment.nFileSize - 1, segment.nOffset + segment.nFileSize})
      if (n > 0 && n <= szWhole.size()) vnCuts.push_back(n);
  for (const std::uint64_t nCut : vnCuts) {
    SCOPED_TRACE(nCut);
    // The limits are tested in the order header, program headers, segments, and the first one
    // broken gives the reason. Segments count in table order, those without file bytes are
    // skipped, and a cut exactly at a segment's end still holds it. If all of them fit, the text
    // stays empty and the cut must be accepted, whatever else it took off.
    std::string szExpected;
    if (nCut < 64)
      szExpected = "it is shorter than an ELF header (" + std::to_string(nCut) + (nCut == 1 ? " byte)" : " bytes)");
    else if (nCut < nTableEnd)
      szExpected = "its program headers run past its end at " + std::to_string(nCut) + " bytes";
    else
      for (std::size_t zi = 0; zi < vSegments.size() && szExpected.empty(); ++zi)
        if (vSegments[zi].nFileSize && vSegments[zi].nOffset + vSegments[zi].nFileSize > nCut)
          szExpected = "its segment " + std::to_string(zi) + " runs to byte " +
                       std::to_string(vSegments[zi].nOffset + vSegments[zi].nFileSize) + ", past its end at " +
                       std::to_string(nCut) + " bytes";
    EXPECT_EQ(Damage(szWhole.substr(0, nCut)), szExpected);
  }
  EXPECT_EQ(Damage(std::string()), "it is empty");
}

TEST(QvElfFileTest, EachHeaderFieldTheLoaderReliesOnGivesItsOwnReason) {
  const std::string szWhole = ModuleBytes();
  ASSERT_GT(szWhole.size(), 4096u);
  // The bytes come out in the program's own order, which is also the module's, so they can be laid
  // straight over its header fields.
  const auto u16 = [](std::uint16_t n) { return std::string(reinterpret_cast<const char*>(&n), 2); };
  const auto u64 = [](std::uint64_t n) { return std::string(reinterpret_cast<const char*>(&n), 8); };
  // Each case overwrites one field at its offset in the 64-bit ELF header. In the last one the
  // offset lies 17 below 2^64, so adding the table's size wraps to a small number that a plain
  // comparison of the sum would accept.
  const struct {
    const char* szCase;
    std::size_t ziAt;
    // One-byte values are built with a count, since a plain "\0" literal would give an empty
    // string and change nothing.
    std::string szBytes;
    std::string szWhy;
  } kCases[] = {
      {"magic", 1, "e", "it is not an ELF file"},
      {"unknown class", 4, std::string(1, '\3'), "its ELF class is unknown"},
      {"32-bit class", 4, std::string(1, '\1'), "it is a 32-bit ELF file, the program is 64-bit"},
      {"big-endian", 5, std::string(1, '\2'), "its byte order is not the program's"},
      {"unknown byte order", 5, std::string(1, '\0'), "its byte order is unknown"},
      {"ELF version", 6, std::string(1, '\0'), "its ELF version is unknown"},
      {"an executable", 16, u16(2), "it is no shared library"},
      {"another processor", 18, u16(40), "it is built for another processor"},
      {"program header size", 54, u16(32), "its program headers are of an unknown size"},
      {"no program headers", 56, u16(0), "it has no program headers"},
      {"headers counted elsewhere", 56, u16(0xffff), "it has more program headers than a library has"},
      {"headers past the end", 32, u64(szWhole.size() - 8),
       "its program headers run past its end at " + std::to_string(szWhole.size()) + " bytes"},
      {"headers past any file", 32, u64(~std::uint64_t(0) - 16),
       "its program headers run past its end at " + std::to_string(szWhole.size()) + " bytes"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.szCase);
    std::string szBytes = szWhole;
    // The replacement has the length of what it covers, so the file's size and all later offsets
    // stay as they were.
    szBytes.replace(c.ziAt, c.szBytes.size(), c.szBytes);
    EXPECT_EQ(Damage(szBytes), c.szWhy);
  }
  // A segment whose offset and size add up past any file: its end is not a number to name.
  const std::vector<qvElfSegment> vSegments = QvReadElfSegments(QV_TEST_MODULE);
  ASSERT_FALSE(vSegments.empty());
  // The offset written below is 2^64 - 3, so a size of at least 3 is needed for the sum to wrap.
  ASSERT_GT(vSegments[0].nFileSize, 2u);
  std::string szWrapped = szWhole;
  // The first program header starts at byte 64, and its file offset field lies 8 bytes into it.
  szWrapped.replace(64 + 8, 8, u64(~std::uint64_t(0) - 2));
  EXPECT_EQ(Damage(szWrapped), "its segment 0 runs past any file, past its end at " + std::to_string(szWhole.size()) + " bytes");
}

TEST(QvElfFileTest, TheFileFormReadsTheFileAndLeavesWhatItCannotReadToTheLoader) {
  const QvScratchFolder folder("elf-file");
  EXPECT_EQ(QvElfFile::Get_szFileDamage(QV_TEST_MODULE), "");
  const std::string szWhole = ModuleBytes();
  const fs::path fsCut = folder.Get_fsPath() / "cut.so";
  // The temporary stream closes at the end of this statement, so the bytes are on file before the
  // reader opens it.
  std::ofstream(fsCut, std::ios::binary) << szWhole.substr(0, 4096);
  EXPECT_EQ(QvElfFile::Get_szFileDamage(fsCut.string()), Damage(szWhole.substr(0, 4096)));
  // Rules out that the two forms agree above only because both found nothing.
  EXPECT_NE(QvElfFile::Get_szFileDamage(fsCut.string()), "");
  // An empty answer means no damage was found, not that the file can be loaded; for a missing file
  // or a folder the loader gives the error.
  EXPECT_EQ(QvElfFile::Get_szFileDamage((folder.Get_fsPath() / "missing.so").string()), "");
  EXPECT_EQ(QvElfFile::Get_szFileDamage(folder.Get_fsPath().string()), "") << "a folder";
}
