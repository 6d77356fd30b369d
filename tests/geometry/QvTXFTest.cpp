// TXF files: what is saved reads back equal, the other byte order is swapped, and files that are
// not whole byte-format fonts are refused without touching the object.
#include "geometry/QvTXF.h"

#include <gtest/gtest.h>
#include "support/QvTestScratch.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

const unsigned char kMagic[4] = {0xFF, 't', 'x', 'f'};

// Init must come first, since it sizes the glyph and bitmap vectors filled below. Code 300 needs
// both bytes of its field, and the offsets -1 and -2 show whether signed bytes survive. The bitmap
// values wrap at 256, so texel 86 holds 258 - 256 = 2.
QvTXF SmallFont() {
  QvTXF k;
  k.Init(kMagic, 0, 16, 8, 6, 2, 2);
  k.m_vGlyphs[0] = {65, 5, 6, 1, 0, 6, 0, 0, 0};
  k.m_vGlyphs[1] = {300, 4, 7, -1, -2, 5, 0, 8, 1};
  for (std::size_t i = 0; i < k.m_vBitmap.size(); ++i) k.m_vBitmap[i] = static_cast<unsigned char>(i * 3);
  return k;
}

std::string TempPath(const char* szName) {
  return QvTestScratchPath(std::string("txf_") + szName).string();
}

// A file that can't be opened gives an empty vector, which the callers' size checks would catch.
std::vector<unsigned char> Bytes(const std::string& szPath) {
  std::ifstream in(szPath, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// The stream closes on return, so the bytes are flushed before a test loads the file.
void WriteBytes(const std::string& szPath, const std::vector<unsigned char>& v) {
  std::ofstream out(szPath, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(v.data()), static_cast<std::streamsize>(v.size()));
}

// Reverses n bytes in place from offset at, which turns one field of that width into the other
// byte order.
void Reverse(std::vector<unsigned char>& v, std::size_t at, std::size_t n) {
  std::reverse(v.begin() + static_cast<long>(at), v.begin() + static_cast<long>(at + n));
}

}  // namespace

TEST(TXF, SavedFontReadsBackEqualWithTheFileLayout) {
  const std::string szPath = TempPath("round.txf");
  const QvTXF k = SmallFont();
  ASSERT_TRUE(k.Save(szPath.c_str()));
  const std::vector<unsigned char> v = Bytes(szPath);
  // A 32-byte header, 12 bytes a glyph and one byte a texel: 32 + 24 + 128 = 184.
  ASSERT_EQ(v.size(), 32u + 12u * 2u + 16u * 8u);
  EXPECT_EQ(std::memcmp(v.data(), kMagic, 4), 0);
  EXPECT_EQ(v[32], 65);      // first record's code, low byte first
  // 300 is 0x012C, so the second record starts with 0x2C and then 1.
  EXPECT_EQ(v[32 + 12], 300 & 0xFF);
  EXPECT_EQ(v[32 + 12 + 1], 300 >> 8);
  QvTXF kRead;
  ASSERT_TRUE(kRead.Load(szPath.c_str()));
  EXPECT_TRUE(kRead == k);
  std::remove(szPath.c_str());
}

TEST(TXF, AFileOfTheOtherByteOrderIsSwapped) {
  const std::string szPath = TempPath("swapped.txf");
  const QvTXF k = SmallFont();
  ASSERT_TRUE(k.Save(szPath.c_str()));
  std::vector<unsigned char> v = Bytes(szPath);
  // The header's seven 4-byte words start after the magic, which is read byte by byte and so has
  // no order to swap.
  for (std::size_t at = 4; at < 32; at += 4) Reverse(v, at, 4);
  for (std::size_t g = 0; g < 2; ++g) {
    const std::size_t r = 32 + 12 * g;
    // Only the 2-byte fields of a record are reversed: the code at 0 and the two at 8 and 10.
    // Bytes 2 to 7 are single-byte fields.
    Reverse(v, r, 2);
    Reverse(v, r + 8, 2);
    Reverse(v, r + 10, 2);
  }
  WriteBytes(szPath, v);
  QvTXF kRead;
  ASSERT_TRUE(kRead.Load(szPath.c_str()));
  // The order mark is brought to the native value as well; otherwise the equality below could not
  // hold for a font that was saved natively.
  EXPECT_EQ(kRead.m_nByteOrder, QvTXF::kByteOrder);
  EXPECT_TRUE(kRead == k);
  std::remove(szPath.c_str());
}

TEST(TXF, FilesThatAreNotWholeByteFontsAreRefused) {
  const std::string szPath = TempPath("bad.txf");
  const QvTXF k = SmallFont();
  ASSERT_TRUE(k.Save(szPath.c_str()));
  const std::vector<unsigned char> vGood = Bytes(szPath);
  struct Case {
    const char* szWhat;
    std::vector<unsigned char> v;
  };
  std::vector<Case> vCases;
  std::vector<unsigned char> v = vGood;
  v[8] = 1;  // bit-packed
  vCases.push_back({"bit-packed", v});
  v = vGood;
  std::memset(&v[28], 0, 4);  // no glyphs
  vCases.push_back({"no glyphs", v});
  v = vGood;
  v.resize(v.size() - 1);
  vCases.push_back({"bitmap cut short", v});
  v = vGood;
  v[1] = 'T';
  vCases.push_back({"wrong magic", v});
  vCases.push_back({"empty", {}});
  // Sides of 8192 x 8192 and 65536 glyphs in a header with nothing after it: refused before room
  // is made for what the file does not hold.
  v = std::vector<unsigned char>(vGood.begin(), vGood.begin() + 32);
  // Low byte first, 0x20 in the second byte makes 0x2000 = 8192. Such a bitmap alone would take 64
  // MiB, and the glyph records another 768 KiB.
  for (std::size_t at : {12u, 16u}) v[at] = 0, v[at + 1] = 0x20, v[at + 2] = 0, v[at + 3] = 0;
  v[28] = 0, v[29] = 0, v[30] = 1, v[31] = 0;
  vCases.push_back({"sides and glyphs the file does not hold", v});
  for (const Case& c : vCases) {
    WriteBytes(szPath, c.v);
    // The object starts as a filled font with a marker of 99, which the files don't carry, so a
    // load that stored header fields before refusing would be noticed.
    QvTXF kRead = SmallFont();
    kRead.m_nMaxAscent = 99;
    EXPECT_FALSE(kRead.Load(szPath.c_str())) << c.szWhat;
    EXPECT_EQ(kRead.m_nMaxAscent, 99u) << c.szWhat << ": the object stays as it was";
  }
  EXPECT_FALSE(QvTXF().Load(TempPath("missing.txf").c_str()));
  std::remove(szPath.c_str());
}

TEST(TXF, ASaveThatCannotBeWrittenLeavesTheOldFile) {
  const std::string szFolder = TempPath("folder.txf");
  // A folder already stands under the target name, so the save can't put a file there and must
  // report failure without removing it.
  std::filesystem::create_directories(szFolder);
  EXPECT_FALSE(SmallFont().Save(szFolder.c_str()));
  EXPECT_TRUE(std::filesystem::is_directory(szFolder));
  std::filesystem::remove_all(szFolder);
}
