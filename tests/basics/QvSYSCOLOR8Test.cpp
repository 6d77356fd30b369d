/*
 * Checks the colour table from three sides: its rows against an outside CSS keyword list, the
 * look-up from integer components to a row, and the same look-up from floats. The outside list
 * comes from a Python child process, and only the row test depends on it, being skipped when the
 * list is empty. The other two tests work from fixed values and from the table itself.
 */
#include "basics/QvSYSCOLOR8.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>

namespace {

// The CSS Color 3 keywords as python3-webcolors has them, name lower-cased to (r, g, b); empty
// when the module is not installed.
std::map<std::string, std::vector<int>> CssColor3Table() {
  std::map<std::string, std::vector<int>> table;
  FILE* pipe = popen(
      "/usr/bin/python3 -c \"import webcolors\n"
      "for n, h in webcolors.CSS3_NAMES_TO_HEX.items():\n"
      "  r, g, b = webcolors.hex_to_rgb(h); print(n, r, g, b)\" 2>/dev/null",
      "r");
  if (!pipe) return table;
  // The 63 in the scan format leaves the last byte for the terminating NUL.
  char szName[64];
  int r, g, b;
  while (std::fscanf(pipe, "%63s %d %d %d", szName, &r, &g, &b) == 4) table[szName] = {r, g, b};
  pclose(pipe);
  return table;
}

std::string Lower(const std::wstring& wsz) {
  std::string sz;
  for (wchar_t c : wsz) sz += static_cast<char>(std::tolower(static_cast<int>(c)));
  return sz;
}

TEST(QvSYSCOLOR8, RowsAreTheCssColor3KeywordsInOrder) {
  const auto table = CssColor3Table();
  if (table.empty()) GTEST_SKIP() << "python3-webcolors is not installed";
  std::string szPrevious;
  for (int i = 0; i < QV_SYSCOLOR8_COUNT; ++i) {
    const QvSYSCOLOR8* p = QvSYSCOLOR8::Get_pSysColor(static_cast<qvSysColor8>(i));
    EXPECT_EQ(p->m_eId, i);
    const std::string szName = Lower(p->m_wszName);
    // Strictly less, so a repeated name fails as well as a misplaced one.
    EXPECT_LT(szPrevious, szName) << "rows are in alphabetical order";
    szPrevious = szName;
    const auto it = table.find(szName);
    // Must be an ASSERT: the comparison below dereferences the iterator.
    ASSERT_NE(it, table.end()) << szName;
    if (szName == "aqua" || szName == "fuchsia") continue;  // moved off Cyan and Magenta on purpose
    EXPECT_EQ((std::vector<int>{p->m_iR, p->m_iG, p->m_iB}), it->second) << szName;
  }
}

TEST(QvSYSCOLOR8, LookUpByExactComponents) {
  struct qvCase {
    int r, g, b;
    bool bFound;
    int eId;
  } const cases[] = {{0, 255, 255, true, QV_SYSCOLOR8_CYAN},   {0, 250, 250, true, QV_SYSCOLOR8_AQUA},
                     {255, 0, 255, true, QV_SYSCOLOR8_MAGENTA}, {250, 0, 250, true, QV_SYSCOLOR8_FUCHSIA},
                     {255, 255, 255, true, QV_SYSCOLOR8_WHITE}, {1, 2, 3, false, -7}};
  for (const qvCase& c : cases) {
    // No row has the id -7, so finding it again after the miss on (1, 2, 3) shows that a failed
    // look-up leaves the output untouched.
    qvSysColor8 eId = static_cast<qvSysColor8>(-7);
    EXPECT_EQ(QvSYSCOLOR8::Get_eSysColor8Index_i(c.r, c.g, c.b, &eId), c.bFound);
    EXPECT_EQ(eId, c.eId);
  }
  // Pins the numeric ids: a row inserted in alphabetical order shifts those after it and fails
  // here.
  EXPECT_EQ(QV_SYSCOLOR8_CYAN, 20);
  EXPECT_EQ(QV_SYSCOLOR8_WHITE, 136);
  EXPECT_EQ(QV_SYSCOLOR8_AQUA, 2);
  // No two rows share a colour, so the look-up of each row finds that row.
  for (int i = 0; i < QV_SYSCOLOR8_COUNT; ++i) {
    int r, g, b;
    QvSYSCOLOR8::Get_iSysColor8(static_cast<qvSysColor8>(i), &r, &g, &b);
    qvSysColor8 eId;
    ASSERT_TRUE(QvSYSCOLOR8::Get_eSysColor8Index_i(r, g, b, &eId));
    EXPECT_EQ(eId, i);
  }
}

TEST(QvSYSCOLOR8, FloatComponents) {
  qvSysColor8 eId = QV_SYSCOLOR8_BLACK;
  EXPECT_FALSE(QvSYSCOLOR8::Get_eSysColor8Index_f(0.5f, 0.5f, 0.5f, &eId));  // 127, 127, 127
  EXPECT_TRUE(QvSYSCOLOR8::Get_eSysColor8Index_f(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, &eId));
  EXPECT_EQ(eId, QV_SYSCOLOR8_GRAY);
  // Truncation is enough to get each of the 256 component values back from its float, with no
  // rounding.
  for (int v = 0; v < 256; ++v) EXPECT_EQ(static_cast<int>(v / 255.0f * 255.0f), v);
  // NaN and values beyond int's range have no defined conversion to int, yet the look-up must
  // answer false.
  EXPECT_FALSE(QvSYSCOLOR8::Get_eSysColor8Index_f(std::nanf(""), 1e30f, -1e30f, &eId));
  double rgb[3];
  QvSYSCOLOR8::Get_fSysColor8(QV_SYSCOLOR8_GOLD, rgb);
  // The expected 215 / 255.0f is a float quotient widened to double; dividing by 255.0 gives
  // another double and the exact comparison would fail.
  EXPECT_EQ((std::vector<double>{rgb[0], rgb[1], rgb[2]}), (std::vector<double>{1.0, 215 / 255.0f, 0.0}));
  int r, g, b;
  QvSYSCOLOR8::Get_iSysColor8(QV_SYSCOLOR8_LIGHT_GREY, &r, &g, &b);
  EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{211, 211, 211}));
}

}  // namespace
