// Display profiles: the program's own sRGB profile read tag by tag against what Little CMS's
// transicc makes of it (colorants, white, the gamma of a middle grey), the ICC fixed-point numbers,
// a profile lacking a colorant, and a display whose profile cannot be read.
#include "images/QvColorProfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "basics/QvOSDependent.h"
#include "basics/QvScopedValue.h"
#include "basics/QvUtf8.h"
#include "images/QvImagesState.h"
#include "support/QvRunProgram.h"
#include "support/QvTestLog.h"

namespace {

// Checks the display profile code against an independent reader and with damaged input. The path
// found here serves both transicc and OwnProfileBytes, so both read the same file, and a
// ColorProfile built without arguments is expected to hold that profile too. The later tests feed
// bytes straight to QvIccProfile::FromBytes, or put another QvDisplayProfileSource in place before
// building a ColorProfile.
std::string OwnProfilePath() {
  return QvUtf8::Encode(
      QvOSDependent::Get_spOSDependent()->Get_wszOSCompleteFileName(QV_PREDEFDIR_RESOURCES, L"qv_display_srgb.icc"));
}

// A file that cannot be opened gives an empty vector, so the size has to be checked before
// indexing.
std::vector<std::uint8_t> OwnProfileBytes() {
  std::ifstream file(OwnProfilePath(), std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {});
}

// transicc's XYZ (relative colorimetric, 0 to 100) of each RGB line; empty when it cannot be run.
std::vector<std::array<double, 3>> Transicc(const std::string& szRgbLines) {
  int iStatus = -1;
  // The path travels as the shell's $0 within double quotes, so a space in it does not split the
  // argument. The RGB lines are printf's format, which turns their \n into line breaks.
  const std::string szOut = QvRunProgram(
      {"/bin/sh", "-c", "printf '" + szRgbLines + "' | /usr/bin/transicc -i \"$0\" -o '*XYZ' -t 1 2>/dev/null", OwnProfilePath()},
      &iStatus, false);
  std::vector<std::array<double, 3>> v;
  std::istringstream is(szOut);
  std::string szLine;
  while (std::getline(is, szLine)) {
    std::array<double, 3> a{};
    // Only a line with all three numbers counts, so other output is dropped.
    if (std::sscanf(szLine.c_str(), " X=%lf Y=%lf Z=%lf", &a[0], &a[1], &a[2]) == 3) v.push_back(a);
  }
  return v;
}

TEST(QvColorProfileTest, TheOwnSrgbProfileReadsAsLittleCmsReadsIt) {
  // The order fixes the indices below: v[0] to v[2] are the primaries, v[3] the grey.
  const std::vector<std::array<double, 3>> v = Transicc("255 0 0\\n0 255 0\\n0 0 255\\n128 128 128\\n");
  ASSERT_EQ(v.size(), 4u) << "transicc (liblcms2-utils) did not answer";
  const ColorProfile<double> profile;
  EXPECT_EQ(profile.GetProfileDescription(), "Quirabelle sRGB display");
  const double* apColorants[3] = {profile.GetRedColorant(), profile.GetGreenColorant(), profile.GetBlueColorant()};
  for (int i = 0; i < 3; ++i) {
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(apColorants[i][k], v[i][k] / 100.0, 2e-4) << i << "," << k;
    // Dividing by the sum cancels the 0 to 100 scale: X 40, Y 20, Z 20 gives x = 0.5 and y = 0.25.
    const double fSum = v[i][0] + v[i][1] + v[i][2];
    EXPECT_NEAR(profile.GetDisplayChromaticity()[2 * i], v[i][0] / fSum, 2e-4) << i;
    EXPECT_NEAR(profile.GetDisplayChromaticity()[2 * i + 1], v[i][1] / fSum, 2e-4) << i;
  }
  // Grey 128 of 255 through the curve: Y = (128 / 255) ^ gamma.
  EXPECT_NEAR(profile.GetDisplayGamma(), std::log(v[3][1] / 100.0) / std::log(128.0 / 255.0), 0.01);
  ASSERT_NE(profile.GetDictionary(), nullptr);
  EXPECT_EQ(profile.GetDictionary()->size(), 4u);
  EXPECT_EQ(profile.GetDictionary()->at("wtpt")[1], 1.0);
  EXPECT_STREQ(profile.GetProfileDescriptionEncoding(), "UTF-8");
}

// The bytes are one big-endian signed number in units of 1/65536: FF FF 80 00 is -32768, so -0.5,
// and 00 00 F6 D6 is 63190, so 0.9642.
TEST(QvColorProfileTest, FixedPointNumbersAreSigned15Dot16) {
  const struct {
    std::uint8_t ac[4];
    double f;
  } aCases[] = {{{0x00, 0x00, 0x80, 0x00}, 0.5}, {{0xFF, 0xFF, 0x80, 0x00}, -0.5}, {{0x00, 0x01, 0x00, 0x00}, 1.0},
                {{0xFF, 0xFF, 0x00, 0x00}, -1.0}, {{0x00, 0x00, 0xF6, 0xD6}, 0.9642}};
  for (const auto& c : aCases) EXPECT_NEAR(QvIccProfile::Fixed(c.ac), c.f, 1e-4) << c.f;
}

TEST(QvColorProfileTest, AProfileLackingItsGreenColorantKeepsRedAndFallsBackToRec709) {
  std::vector<std::uint8_t> vBytes = OwnProfileBytes();
  ASSERT_GT(vBytes.size(), 200u);
  // Rename the tag in the table: the profile then has no "gXYZ".
  const std::uint32_t nTags = (vBytes[128] << 24) | (vBytes[129] << 16) | (vBytes[130] << 8) | vBytes[131];
  // Entries are 12 bytes from offset 132, signature first. Changing the fourth letter leaves
  // offsets and sizes valid, so the profile still parses.
  for (std::uint32_t i = 0; i < nTags; ++i)
    if (std::memcmp(&vBytes[132 + 12 * i], "gXYZ", 4) == 0) vBytes[132 + 12 * i + 3] = 'Q';
  std::string szWhy;
  const boost::shared_ptr<QvIccProfile> spProfile = QvIccProfile::FromBytes(vBytes, "green-less", &szWhy);
  ASSERT_TRUE(spProfile) << szWhy;
  const ColorProfile<float> profile(spProfile);
  EXPECT_NEAR(profile.GetRedColorant()[0], 0.4361f, 1e-4);
  for (const float* p : {profile.GetGreenColorant(), profile.GetBlueColorant(), profile.GetMediaWhitePoint()})
    for (int k = 0; k < 3; ++k) EXPECT_EQ(p[k], 0.0f);
  // Blue and white read as zero though their tags are intact, and there is no dictionary: one
  // missing colorant is enough.
  EXPECT_EQ(profile.GetDictionary(), nullptr);
  EXPECT_NEAR(profile.GetDisplayChromaticity()[2], 0.30f, 1e-6);
  EXPECT_NEAR(profile.GetDisplayChromaticity()[3], 0.60f, 1e-6);
}

class QvGarbledDisplay : public QvDisplayProfileSource {
public:
  bool DisplayProfile(unsigned, std::vector<std::uint8_t>* pvBytes, std::string* pszFrom) override {
    // The source claims success, but 40 bytes cannot hold the 128-byte ICC header, so it is the
    // parsing that fails.
    pvBytes->assign(40, 0x41);
    *pszFrom = "of the X display (_ICC_PROFILE)";
    return true;
  }
};

TEST(QvColorProfileTest, AnUnreadableDisplayProfileIsReportedOnceAndTheOwnProfileUsed) {
  std::string szWhy;
  EXPECT_FALSE(QvIccProfile::FromBytes(std::vector<std::uint8_t>(10, 0), "short", &szWhy));
  EXPECT_FALSE(szWhy.empty());
  QvScopedHost<QvDisplayProfileSource> garbled(boost::shared_ptr<QvDisplayProfileSource>(new QvGarbledDisplay()));
  QvTestLog log;
  // Both are built after the log and the garbled source are in place; the two failures together
  // may log one line.
  const ColorProfile<double> first, second;
  EXPECT_EQ(first.GetProfileDescription(), "Quirabelle sRGB display");
  EXPECT_EQ(second.GetProfileDescription(), "Quirabelle sRGB display");
  std::size_t n = 0;
  for (const std::wstring& wsz : log.Lines()) n += wsz.find(L"_ICC_PROFILE") != std::wstring::npos;
  EXPECT_EQ(n, 1u);
}

}  // namespace
