// The widget value: the integer parse of texts, the views a setter keeps in line, bound variables
// and the text buffer's sizing.
#include "glui/BGLUI_UIVALUE.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "glui/BGLUI_UIGROUP.h"

TEST(UIValue, ANewValueReadsZeroEmptyAndTrue) {
  QvUIValue k;
  EXPECT_EQ(k.Get_iValue(), 0);
  EXPECT_EQ(k.Get_fValue(), 0.0f);
  EXPECT_STREQ(k.Get_szValue(), "");
  EXPECT_TRUE(k.Get_bValue());
  EXPECT_STREQ(k.GetTypeString(), "QvUIValue");
  EXPECT_EQ(k.Get_nBufferSize(), 64);
}

TEST(UIValue, TheNarrowSetterParsesEveryView) {
  const struct {
    const char* sz;
    int i;
    float f;
    bool b;
  } aCases[] = {
      {"0x1F", 31, 31.0f, true},  {"-0b101", -5, -0.0f, true}, {" + 12", 12, 0.0f, true}, {"abc", 0, 0.0f, true},
      {"0", 0, 0.0f, false},     {"0O17", 15, 0.0f, true},    {"42", 42, 42.0f, true},   {"  -7", -7, -7.0f, true},
      {"2.5", 2, 2.5f, true},    {"", 0, 0.0f, true},         {"0B", 0, 0.0f, true},     {"0x-5", 0, 0.0f, true},
  };
  for (const auto& c : aCases) {
    QvUIValue k;
    k.SetValue(c.sz);
    EXPECT_EQ(k.Get_iValue(), c.i) << '"' << c.sz << '"';
    EXPECT_EQ(k.Get_fValue(), c.f) << '"' << c.sz << '"';
    EXPECT_EQ(k.Get_bValue(), c.b) << '"' << c.sz << '"';
    EXPECT_STREQ(k.Get_szValue(), c.sz);
    EXPECT_STREQ(k.Get_szBuffer(), c.sz);
  }
}

TEST(UIValue, NumbersAndFlagsWriteTheirTexts) {
  QvUIValue k;
  k.SetValue(2.7f);
  EXPECT_EQ(k.Get_iValue(), 2);
  EXPECT_STREQ(k.Get_szValue(), "2.7");
  k.SetValue(-2.7f);
  EXPECT_EQ(k.Get_iValue(), -2);
  k.SetValue(0.0f);
  EXPECT_FALSE(k.Get_bValue());
  k.SetValue(-12);
  EXPECT_STREQ(k.Get_szValue(), "-12");
  EXPECT_EQ(k.Get_fValue(), -12.0f);
  EXPECT_TRUE(k.Get_bValue());
  k.SetValue(false);
  EXPECT_STREQ(k.Get_szValue(), "0");
  EXPECT_EQ(k.Get_iValue(), 0);
  // A wide text is kept as it is and shown in UTF-8.
  k.SetValue(L"\u00e912");
  EXPECT_EQ(k.m_wszValue, L"\u00e912");
  EXPECT_STREQ(k.Get_szValue(), "\xc3\xa9" "12");
  k.SetValue(-1.5f);
  k.SetValue("text");
  k.m_bConvert = 0;
  k.SetValue(5);
  EXPECT_EQ(k.Get_iValue(), 5);
  EXPECT_STREQ(k.Get_szValue(), "text") << "without conversion only the integer changes";
  EXPECT_EQ(k.Get_fValue(), 0.0f);
  k.SetValue(2.5f);
  EXPECT_EQ(k.Get_iValue(), 5);
}

// Values and range labels write floats as printf's "%g" does, the reference here.
TEST(UIValue, FloatsReadAsPrintfGeneralFormWritesThem) {
  for (const double f : {0.0, -0.0, 1.0, 0.5, -2.25, 3.14159265, 1234567.0, 123456.0, 1e-5, 0.0001, 1e21, -7e-12}) {
    char sz[64];
    std::snprintf(sz, sizeof sz, "%g", f);
    EXPECT_EQ(floattext(f), sz) << f;
  }
}

TEST(UIValue, BoundVariablesTakeTheWritesWithinTheirSize) {
  int i = 3;
  char sz[6] = "abcde";
  QvUIValue k;
  k.Bind(&i);
  k.Bind(sz, sizeof(sz));
  k.SetValue(1234567);
  EXPECT_EQ(i, 1234567);
  EXPECT_STREQ(sz, "12345") << "the bound text holds its size with the terminator";
  k.SetValue("0x10 and more");
  EXPECT_EQ(i, 16);
  EXPECT_STREQ(sz, "0x10 ");
  // Another value's views are read after it is brought in line with its own bound variable.
  int j = 9;
  QvUIValue other;
  other.Bind(&j);
  j = 77;
  QvUIValue k2;
  k2.SetValue(&other);
  EXPECT_EQ(k2.Get_iValue(), 77);
  EXPECT_EQ(k2.Get_fValue(), 77.0f);
}

TEST(UIValue, TheOwnBufferDoublesAndHalvesButNotBelowItsStart) {
  QvUIValue k;
  const std::string szLong(300, 'x');
  k.copy_stringval(szLong.c_str());
  EXPECT_EQ(k.Get_nBufferSize(), 512);
  EXPECT_EQ(std::string(k.Get_szBuffer()), szLong);
  k.copy_stringval("short");
  EXPECT_EQ(k.Get_nBufferSize(), 64);
  EXPECT_STREQ(k.Get_szBuffer(), "short");
  const std::string sz100(100, 'y');
  k.copy_stringval(sz100.c_str());
  EXPECT_EQ(k.Get_nBufferSize(), 128);
  // 40 characters: 4 x 40 + 1 is not below 128, so the buffer stays.
  k.copy_stringval(std::string(40, 'z').c_str());
  EXPECT_EQ(k.Get_nBufferSize(), 128);
}

TEST(UIValue, TypeNamesComeFromTheHighestBit) {
  const struct {
    int iType;
    const char* sz;
  } aCases[] = {{0, "Unknown Object type."},
                {QV_UITYPE_VALUE | QV_UITYPE_OBJECT | QV_UITYPE_GROUP | QV_UITYPE_INTERFACE | QV_UITYPE_POPUP |
                     QV_UITYPE_POPUPMENU,
                 "QvUIPopupMenu"},
                {QV_UITYPE_VALUE | QV_UITYPE_OBJECT | QV_UITYPE_BUTTON | QV_UITYPE_ONESHOT, "QvUIOneShot"},
                {QV_UITYPE_SELECTBOX | QV_UITYPE_VALUE, "QvUISelectBox"},
                {QV_UITYPE_DIALOGBOX, "QvUIDialogBox"}};
  for (const auto& c : aCases) {
    QvUIValue k;
    k.m_iType = c.iType;
    EXPECT_STREQ(k.GetTypeString(), c.sz) << c.iType;
  }
}
