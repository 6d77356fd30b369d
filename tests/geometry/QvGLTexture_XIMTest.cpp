// The ".xim" file: its bytes against the format's table, both byte orders and version 1, the
// regions, and damaged files, each of which must fail and leave the texture as it was.
#include "geometry/QvGLTexRegion.h"
#include "geometry/QvGLTexture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <boost/make_shared.hpp>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Gives each test its own empty folder under the system's temporary path and removes it with
// everything in it afterwards. The process id in the name keeps test processes that run side by
// side out of each other's files; within one process SetUp and TearDown alternate, so the name can
// be reused.
class XimFile : public ::testing::Test {
protected:
  void SetUp() override {
    m_fsFolder = fs::temp_directory_path() / ("qv-xim-" + std::to_string(::getpid()));
    fs::create_directories(m_fsFolder);
  }
  void TearDown() override { fs::remove_all(m_fsFolder); }
  std::wstring Path(const char* szName) const { return (m_fsFolder / szName).wstring(); }
  // A file that can't be opened yields an empty vector instead of an error, so a test has to
  // assert the size before it indexes into the result.
  static std::vector<unsigned char> Bytes(const std::wstring& wszPath) {
    std::ifstream in(fs::path(wszPath), std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
  }
  // Truncates, so loops can reuse one file name without bytes of a longer predecessor staying at
  // the end. The stream closes on return, which flushes the data before a reader opens the path.
  static void Put(const std::wstring& wszPath, const std::vector<unsigned char>& vBytes) {
    std::ofstream out(fs::path(wszPath), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(vBytes.data()), static_cast<std::streamsize>(vBytes.size()));
  }
  fs::path m_fsFolder;
};

// Reads in this machine's byte order. The copy is needed because header words start at offsets
// such as 86, which aren't multiples of four. There is no bounds check: zi + 4 must not exceed
// v.size().
std::uint32_t Word(const std::vector<unsigned char>& v, std::size_t zi) {
  std::uint32_t n = 0;
  std::memcpy(&n, &v[zi], 4);
  return n;
}

// A file as another machine writes it: version 2 with the byte-order word, or version 1 without,
// every word in the given order (bSwapped: the reverse of ours).
struct qvXimMaker {
  // The defaults describe a consistent file: 2 x 1 pixels of 3 bytes need the 6 bytes in vPixels.
  // Nothing ties the sizes to vPixels, so whoever changes one must change the other, unless the
  // mismatch is wanted.
  unsigned nVersion = 2;
  bool bSwapped = false;
  std::uint32_t nNx = 2, nNy = 1, nBpp = 3;
  std::vector<unsigned char> vPixels = {1, 2, 3, 4, 5, 6};
  // Written as seven words, 28 bytes. The last entry of f is read back as m_fYMax.
  struct qvRecord {
    std::int32_t eColor;
    float f[4];
    std::int32_t iSpare;
    float fSpare;
  };
  std::vector<qvRecord> vRegions;

  void PutWord(std::vector<unsigned char>& v, std::uint32_t n) const {
    unsigned char a[4];
    std::memcpy(a, &n, 4);
    if (bSwapped) std::reverse(a, a + 4);
    v.insert(v.end(), a, a + 4);
  }
  // Goes through the bit pattern so that a real is reversed as four bytes exactly like an integer,
  // without ever holding the reversed bits in a float.
  void PutReal(std::vector<unsigned char>& v, float f) const {
    std::uint32_t n;
    std::memcpy(&n, &f, 4);
    PutWord(v, n);
  }
  // Layout for version 2: text at 0 to 79, version at 80, order word at 82, seven words from 86,
  // pixels from 114, then the regions. Version 1 lacks the order word, so everything after it sits
  // four bytes earlier.
  std::vector<unsigned char> Make() const {
    std::vector<unsigned char> v(80, ' ');
    const std::string szText = "Quirabelle Image v" + std::to_string(nVersion);
    // The 19 characters and their terminating zero replace the first 20 blanks; 60 blanks remain.
    std::memcpy(v.data(), szText.c_str(), szText.size() + 1);
    // The version is two single bytes, low one first, and bSwapped doesn't affect them: a reader
    // needs the version before it can know whether an order word follows.
    v.push_back(static_cast<unsigned char>(nVersion));
    v.push_back(0);
    if (nVersion >= 2) PutWord(v, 0x12345678u);
    // The region count is taken from vRegions, so a file with a false count has to be patched
    // after Make.
    for (std::uint32_t n : {nNx, nNy, nBpp, static_cast<std::uint32_t>(vRegions.size()), 0u, 0u, 0u}) PutWord(v, n);
    v.insert(v.end(), vPixels.begin(), vPixels.end());
    for (const qvRecord& r : vRegions) {
      PutWord(v, static_cast<std::uint32_t>(r.eColor));
      for (float f : r.f) PutReal(v, f);
      PutWord(v, static_cast<std::uint32_t>(r.iSpare));
      PutReal(v, r.fSpare);
    }
    return v;
  }
};

}  // namespace

TEST_F(XimFile, ATwoByOneTextureWritesTheTableBytes) {
  QvGLTexture tex;
  ASSERT_TRUE(tex.InitTex(L"Two", true, 2, 1, 3, QV_TEXFUNCTION_DECAL, false, false, false, 0, 0.0f));
  for (unsigned char b = 0; b < 6; ++b) tex.m_vBytes[b] = static_cast<unsigned char>(10 + b);
  ASSERT_TRUE(tex.Write_XIM(Path("two.xim").c_str()));
  const std::vector<unsigned char> v = Bytes(Path("two.xim"));
  // 114 bytes of header plus 6 of pixels. It is an assertion because the fixed offsets below would
  // otherwise run past the end.
  ASSERT_EQ(v.size(), 120u);
  EXPECT_EQ(std::string(v.begin(), v.begin() + 19), "Quirabelle Image v2");
  EXPECT_EQ(v[19], 0);
  EXPECT_EQ(std::count(v.begin() + 20, v.begin() + 80, ' '), 60);
  EXPECT_EQ(v[80], 2);
  EXPECT_EQ(v[81], 0);
  const std::vector<unsigned char> vOrder = {0x78, 0x56, 0x34, 0x12};  // this machine is little-endian
  EXPECT_EQ(std::vector<unsigned char>(v.begin() + 82, v.begin() + 86), vOrder);
  EXPECT_EQ(Word(v, 86), 2u);
  EXPECT_EQ(Word(v, 90), 1u);
  EXPECT_EQ(Word(v, 94), 3u);
  EXPECT_EQ(Word(v, 98), 0u);
  // The OR is zero only if all three words are zero.
  EXPECT_EQ(Word(v, 102) | Word(v, 106) | Word(v, 110), 0u);
  EXPECT_EQ(std::vector<unsigned char>(v.begin() + 114, v.end()), (std::vector<unsigned char>{10, 11, 12, 13, 14, 15}));
  qvXimMaker maker;
  maker.vPixels = {10, 11, 12, 13, 14, 15};
  EXPECT_EQ(v, maker.Make()) << "as another writer of the format writes it";
}

TEST_F(XimFile, RegionsWriteTheirSevenWordsAndReadBack) {
  QvGLTexture tex;
  ASSERT_TRUE(tex.InitTex(L"Atlas", true, 2, 1, 4, QV_TEXFUNCTION_DECAL, false, true, false, 3, 0.0f));
  // Values vary with k, so records stored in the wrong order or fields mixed up show in the
  // comparison. For k = 1 the x range is 0.125 to 0.625, the spares -1 and 1.5.
  for (unsigned k = 0; k < 3; ++k) {
    const boost::shared_ptr<QvGLTexRegion> spRegion = tex.Get_spRegion(k);
    spRegion->m_eColor = static_cast<qvSysColor8>(9 + k);
    spRegion->m_fXMin = 0.125f * k;
    spRegion->m_fXMax = 0.5f + 0.125f * k;
    spRegion->m_fYMin = 0.25f;
    spRegion->m_fYMax = 0.75f;
    spRegion->m_iSpare = -static_cast<int>(k);
    spRegion->m_fSpare = 1.5f * k;
  }
  ASSERT_TRUE(tex.Write_XIM(Path("atlas.xim").c_str()));
  EXPECT_EQ(Bytes(Path("atlas.xim")).size(), 114u + 8u + 3u * 28u);

  // Never initialised, so size, pixels and all three regions must come from the file.
  QvGLTexture back;
  ASSERT_TRUE(back.Read_XIM(Path("atlas.xim").c_str(), false));
  ASSERT_EQ(back.Get_nRegions(), 3u);
  EXPECT_EQ(back.Get_nNx(), 2u);
  EXPECT_EQ(back.m_nBytesPerPixel, 4u);
  EXPECT_EQ(back.m_vBytes, tex.m_vBytes);
  for (unsigned k = 0; k < 3; ++k) {
    const QvGLTexRegion& a = *tex.Get_spRegion(k);
    const QvGLTexRegion& b = *back.Get_spRegion(k);
    EXPECT_EQ(b.m_eColor, a.m_eColor);
    EXPECT_EQ(b.m_fXMin, a.m_fXMin);
    EXPECT_EQ(b.m_fXMax, a.m_fXMax);
    EXPECT_EQ(b.m_fYMin, a.m_fYMin);
    EXPECT_EQ(b.m_fYMax, a.m_fYMax);
    EXPECT_EQ(b.m_iSpare, a.m_iSpare);
    EXPECT_EQ(b.m_fSpare, a.m_fSpare);
  }
}

// The other byte order and version 1 read as the same texture as our own version 2.
TEST_F(XimFile, EveryByteOrderAndVersionReadsTheSame) {
  qvXimMaker maker;
  maker.nNx = 2, maker.nNy = 2, maker.nBpp = 3;
  maker.vPixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  maker.vRegions = {{113, {0.1f, 0.2f, 0.3f, 0.4f}, 5, 0.5f}, {9, {0.0f, 1.0f, 0.5f, 1.0f}, -1, 2.0f}};
  const struct {
    unsigned nVersion;
    // Version 1 appears only in our own order, since it carries no word that would reveal a
    // reversal. Version 3 has the order word and is read like version 2.
    bool bSwapped;
  } kFiles[] = {{2, false}, {2, true}, {1, false}, {3, true}};
  for (const auto& f : kFiles) {
    maker.nVersion = f.nVersion;
    maker.bSwapped = f.bSwapped;
    Put(Path("any.xim"), maker.Make());
    QvGLTexture tex;
    ASSERT_TRUE(tex.Read_XIM(Path("any.xim").c_str(), false)) << f.nVersion << " " << f.bSwapped;
    EXPECT_EQ(tex.Get_nNx(), 2u);
    EXPECT_EQ(tex.Get_nNy(), 2u);
    EXPECT_EQ(tex.m_vBytes, maker.vPixels) << "pixel bytes are taken as they are";
    ASSERT_EQ(tex.Get_nRegions(), 2u);
    EXPECT_EQ(tex.Get_spRegion(0)->m_eColor, 113);
    EXPECT_EQ(tex.Get_spRegion(0)->m_fYMax, 0.4f);
    EXPECT_EQ(tex.Get_spRegion(1)->m_iSpare, -1);
    EXPECT_EQ(tex.Get_spRegion(1)->m_fSpare, 2.0f);
    // Taken over unconverted from a swapped file, this would be 0x78563412.
    EXPECT_EQ(tex.m_nByteOrder, 0x12345678u) << "the texture's own order afterwards";
    EXPECT_EQ(tex.Get_wszHint(), L"XIM");
  }
}

TEST_F(XimFile, AMatchingTextureKeepsItsNameAndRegionsBeyondTheFile) {
  qvXimMaker maker;
  maker.vRegions = {{9, {0.1f, 0.2f, 0.3f, 0.4f}, 0, 0.0f}};
  Put(Path("small.xim"), maker.Make());
  QvGLTexture tex;
  // Size and bytes per pixel equal the maker's defaults, which is what makes this texture a match.
  // The file brings one region for three: region 0 is overwritten, region 2 keeps its 0.75.
  ASSERT_TRUE(tex.InitTex(L"Kept", true, 2, 1, 3, QV_TEXFUNCTION_DECAL, false, true, false, 3, 0.5f));
  tex.Get_spRegion(2)->m_fXMin = 0.75f;
  ASSERT_TRUE(tex.Read_XIM(Path("small.xim").c_str(), false));
  EXPECT_EQ(tex.Get_wszHint(), L"Kept");
  EXPECT_EQ(tex.m_fPriority, 0.5f);
  EXPECT_EQ(tex.Get_nRegions(), 3u);
  EXPECT_EQ(tex.Get_spRegion(0)->m_eColor, 9);
  EXPECT_EQ(tex.Get_spRegion(2)->m_fXMin, 0.75f);
  maker.vRegions.clear();
  Put(Path("none.xim"), maker.Make());
  ASSERT_TRUE(tex.Read_XIM(Path("none.xim").c_str(), false));
  EXPECT_EQ(tex.Get_nRegions(), 3u) << "a file without regions leaves the list";
}

TEST_F(XimFile, OnlyXimPathsInAnyLetterCase) {
  QvGLTexture tex;
  ASSERT_TRUE(tex.InitTex(L"Case", true, 2, 1, 3, QV_TEXFUNCTION_DECAL, false, true, false, 0, 0.0f));
  EXPECT_TRUE(tex.Write_XIM(Path("upper.XIM").c_str()));
  EXPECT_TRUE(tex.Read_XIM(Path("upper.XIM").c_str(), false));
  EXPECT_FALSE(tex.Write_XIM(Path("picture.bmp").c_str()));
  EXPECT_FALSE(fs::exists(m_fsFolder / "picture.bmp"));
  // The copy holds valid content, so the refusal below can only come from the name. copy_file
  // throws if the target exists, so it also relies on the refused write having created nothing.
  fs::copy_file(m_fsFolder / "upper.XIM", m_fsFolder / "picture.bmp");
  EXPECT_FALSE(tex.Read_XIM(Path("picture.bmp").c_str(), false));
  EXPECT_FALSE(tex.Read_XIM(Path("missing.xim").c_str(), false));
}

// Every damaged file fails and leaves the texture exactly as it was, however its header lies.
TEST_F(XimFile, DamagedFilesFailAndLeaveTheTextureAlone) {
  qvXimMaker good;
  good.vRegions = {{9, {0.1f, 0.2f, 0.3f, 0.4f}, 0, 0.0f}};
  const std::vector<unsigned char> vGood = good.Make();
  // n may not exceed the 148 bytes of the good file: 114 of header, 6 of pixels, 28 of region.
  auto Cut = [&](std::size_t n) { return std::vector<unsigned char>(vGood.begin(), vGood.begin() + n); };
  // Takes the maker by value, so one case's change doesn't leak into the next.
  auto With = [](qvXimMaker m, auto change) {
    change(m);
    return m.Make();
  };
  std::vector<unsigned char> vRegionsHuge = vGood;
  const std::uint32_t nHuge = 0x7FFFFFFFu;
  // Offset 98 is the region count: 80 + 2 + 4, then three size words. That many records would need
  // about 60 GB, while the file holds one.
  std::memcpy(&vRegionsHuge[98], &nHuge, 4);
  const struct {
    const char* szWhy;
    // The cases with 2 or 5 bytes per pixel and width 8193 supply all their pixels, so the value
    // itself must be refused, not a shortage of data. 65536 x 65536 is 2^32, which is 0 in 32
    // bits, so a wrapped product would make the 6 pixel bytes look sufficient. The swapped width
    // 0x01000000 is stored as 01 00 00 00 and looks like 1 until it is reversed.
    std::vector<unsigned char> vFile;
  } kFiles[] = {
      {"79 bytes", Cut(79)},
      {"the header text alone", Cut(80)},
      {"no byte-order word", Cut(84)},
      {"half the size words", Cut(100)},
      {"pixels cut short", Cut(117)},
      {"a region cut short", Cut(vGood.size() - 1)},
      {"a region count beyond the file", vRegionsHuge},
      {"2 bytes per pixel", With(good, [](qvXimMaker& m) { m.nBpp = 2, m.vPixels.resize(4); })},
      {"5 bytes per pixel", With(good, [](qvXimMaker& m) { m.nBpp = 5, m.vPixels.resize(10); })},
      {"width 0", With(good, [](qvXimMaker& m) { m.nNx = 0, m.vPixels.clear(); })},
      {"width 8193", With(good, [](qvXimMaker& m) { m.nNx = 8193, m.nNy = 1, m.vPixels.resize(8193 * 3); })},
      {"4 billion by 4 billion", With(good, [](qvXimMaker& m) { m.nNx = m.nNy = 0xFFFFFFFFu; })},
      {"a size whose product wraps", With(good, [](qvXimMaker& m) { m.nNx = 65536, m.nNy = 65536; })},
      {"swapped words that lie", With(good, [](qvXimMaker& m) { m.bSwapped = true, m.nNx = 0x01000000u; })},
  };
  for (const auto& f : kFiles) {
    Put(Path("bad.xim"), f.vFile);
    QvGLTexture tex;
    // Differs from the files in size, bytes per pixel, region count and name, so even a partly
    // applied header would show in one of the checks below.
    ASSERT_TRUE(tex.InitTex(L"Before", true, 4, 4, 4, QV_TEXFUNCTION_DECAL, false, true, false, 2, 0.25f));
    const std::vector<unsigned char> vBefore = tex.m_vBytes;
    EXPECT_FALSE(tex.Read_XIM(Path("bad.xim").c_str(), false)) << f.szWhy;
    EXPECT_EQ(tex.Get_nNx(), 4u) << f.szWhy;
    EXPECT_EQ(tex.m_nBytesPerPixel, 4u) << f.szWhy;
    EXPECT_EQ(tex.m_vBytes, vBefore) << f.szWhy;
    EXPECT_EQ(tex.Get_nRegions(), 2u) << f.szWhy;
    EXPECT_EQ(tex.Get_wszHint(), L"Before") << f.szWhy;
    EXPECT_EQ(tex.m_nByteOrder, 0x12345678u) << f.szWhy;
  }
}

TEST_F(XimFile, AFailedWriteLeavesTheOldFile) {
  QvGLTexture tex;
  ASSERT_TRUE(tex.InitTex(L"Good", true, 2, 1, 3, QV_TEXFUNCTION_DECAL, false, true, false, 0, 0.0f));
  ASSERT_TRUE(tex.Write_XIM(Path("keep.xim").c_str()));
  const std::vector<unsigned char> vGood = Bytes(Path("keep.xim"));
  QvGLTexture empty;
  // The target already exists and is good, so the comparison after this shows that the refusal
  // came without truncating it.
  EXPECT_FALSE(empty.Write_XIM(Path("keep.xim").c_str())) << "no pixels: nothing a reader could take";
  EXPECT_EQ(Bytes(Path("keep.xim")), vGood);
  // A missing folder makes the write fail; it isn't created on the way.
  EXPECT_FALSE(tex.Write_XIM(Path("no-such-folder/keep.xim").c_str()));
}
