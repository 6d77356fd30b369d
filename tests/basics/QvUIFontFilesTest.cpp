// The standard UI fonts' files: each names its file in the resource folder, and the file there is a
// TrueType face the font engines can open.
#include "basics/QvUIFontFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "basics/GGENERIC_UTILS_PARSER.h"

TEST(QvUIFontFilesTest, EachStandardFontIsATrueTypeFileOfTheResourceFolder) {
  struct Case {
    qvStandardFont eFont;
    const wchar_t* wszFile;
  } const aCases[] = {
      {QV_STANDARDFONT_SANS_REGULAR, L"if_lucida_sans_regular.ttf"},
      {QV_STANDARDFONT_SANS_UNICODE, L"if_lucida_sans_unicode.ttf"},
      {QV_STANDARDFONT_MUSIC, L"Sonora.ttf"},
      {QV_STANDARDFONT_GUITAR_CHORDS, L"GChords.ttf"},
  };
  for (const Case& c : aCases) {
    const std::wstring wszPath = QvUIFontFiles::Get_wszOSUIFontFileName(c.eFont);
    const std::wstring wszFile = c.wszFile;
    ASSERT_GE(wszPath.size(), wszFile.size());
    EXPECT_EQ(wszPath.substr(wszPath.size() - wszFile.size()), wszFile);
    // A TrueType face opens with the version 1.0 tag.
    std::ifstream file(QvStringConvert::wconvert(wszPath), std::ios::binary);
    ASSERT_TRUE(file) << QvStringConvert::wconvert(wszPath);
    unsigned char tag[4] = {};
    file.read(reinterpret_cast<char*>(tag), 4);
    EXPECT_EQ(tag[0], 0);
    EXPECT_EQ(tag[1], 1);
    EXPECT_EQ(tag[2], 0);
    EXPECT_EQ(tag[3], 0);
  }
}

TEST(QvUIFontFilesTest, AValueOutsideTheTableHasNoFile) {
  for (const int i : {-1, 4, 100}) {
    EXPECT_EQ(QvUIFontFiles::Get_wszOSUIFontFileName(qvStandardFont(i)), L"") << i;
    EXPECT_STREQ(QvUIFontFiles::Get_wszFontFileName(qvStandardFont(i)), L"") << i;
  }
}
