// The converter: control words, destinations, pictures, hex escapes and the bounds that keep any
// input safe, each case the calls a recording processor and observer get.
#include "xrtf/XRTF_CONVERT.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "XrtfRecorder.h"

namespace {

typedef std::vector<std::string> qvCalls;

TEST(XrtfConverterTest, WordsAndDestinationsMakeTheirCalls) {
  struct {
    std::string szRtf;
    qvCalls vszPrefixes;
    qvCalls vszCalls;
  } aCases[] = {
      {"{\\zzz\\B x}", {"warning", "print"},
       {"warning 5 Command not found in hash table : zzz", "warning 5 Command not found in hash table : B",
        "print x"}},
      // A picture word with a parameter is refused, and its text stays text.
      {"{\\pict1\\picw1\\pich1 ab}", {"warning", "print", "image"},
       {"warning 4 Command 'pict' should be without param.", "print ab"}},
      {"{\\cb\\highlight\\cb2}", {"warning", "push"},
       {"warning 3 Command 'cb' should be with param.", "push 16 0", "push 16 2"}},
      {"{\\b\\b0\\i\\ulnone\\fs25\\fswiss\\embo0\\expnd0\\expnd}", {"push", "pop", "remove"},
       {"push 1 0", "pop 1", "push 2 0", "remove 3 8 9 10 11 5 7 6 4", "push 12 12", "push 14 2", "pop 21", "pop 27",
        "pop all", "pop all"}},
      {"{\\qc centred{inner}}", {"char", "print"}, {"char 19", "print centred", "print inner", "char 22"}},
      {"{left\\qr}", {"char", "print"}, {"print left", "char 23"}},
      {"{\\qc\\pard}", {"char", "style"}, {"char 22", "style 1 0", "style 0 0"}},
      {"{\\colortbl;\\red255\\green0\\blue0;\\red65535\\green256\\blue7;}", {"color"},
       {"color 0 0 0", "color 255 0 0", "color 255 1 7"}},
      {"{\\fonttbl{\\f3\\fswiss Helvetica Neue;}{\\f1 Times;}}", {"font", "push"},
       {"font 3 Helvetica Neue", "font 1 Times"}},
      {"{\\stylesheet{\\s2{\\*\\x y}\\b\\fs24\\f3 Heading;}{\\cs7\\i0 Em;}}", {"sheet"},
       {"sheet 0 2 'Heading;' b1 i-1 fs24 f3 r-1", "sheet 1 7 'Em;' b-1 i1 fs-1 f-1 r-1"}},
      {"{\\info{\\title My {\\i own} title}{\\author x}}", {"title"}, {"title My own title"}},
      {"{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt shown}}", {"link", "print", "warning"},
       {"link FIXME: URL", "warning 5 Command not found in hash table : fldrslt", "print shown"}},
      // A destination the reader does not know, marked ignorable, is skipped whole.
      {"{{\\*\\unknownword hidden {nested}}{\\*\\generator Me;}shown}", {"print", "warning"}, {"print shown"}},
      {"{a\\cell}", {"print", "cell", "pop", "drop"},
       {"print a", "cell begin", "pop dump", "cell end", "drop all", "drop level", "pop all", "drop level"}},
      // A close with no group open ends the conversion.
      {"}rest", {"print", "begin", "end"}, {"begin", "end"}},
      {"{\\u8364?}", {"unicode", "print"}, {"unicode 8364", "print ?"}},
      // The depth bound: text 200 groups deep converts, 201 deep is skipped with the error.
      {std::string(200, '{') + "x" + std::string(200, '}'), {"print", "error"}, {"print x"}},
      {std::string(201, '{') + "x" + std::string(201, '}'), {"print", "error"},
       {"error 6 Groups nested deeper than 200 are skipped"}},
  };
  for (const auto& c : aCases) {
    QvRtfRecorder r;
    r.Convert(c.szRtf);
    EXPECT_EQ(r.Only(c.vszPrefixes), c.vszCalls) << c.szRtf;
  }
}

TEST(XrtfConverterTest, HexEscapesAreDecodedThroughTheCodePage) {
  // Bytes and characters as the Windows code pages define them (Python's codecs agree).
  struct {
    const char* szRtf;
    const char* szUtf8;
  } aCases[] = {
      {"{caf\\'e9}", "\xc3\xa9"},
      {"{\\'80}", "\xe2\x82\xac"},
      {"{\\'93}", "\xe2\x80\x9c"},
      {"{\\ansicpg1251 \\'e0}", "\xd0\xb0"},
      {"{\\ansicpg1253 \\'e1}", "\xce\xb1"},
      {"{\\'41}", "A"},
      // A font's charset picks its page: Hebrew, and the double-byte Japanese whose second byte
      // is a hex escape or the letter after it; a lead byte that meets the group's end is no
      // character.
      {"{\\rtf1{\\fonttbl{\\f7\\fcharset177 David;}}{\\f7 \\'f9}}", "\xd7\xa9"},
      {"{\\rtf1{\\fonttbl{\\f1\\fcharset128 Mincho;}}{\\f1 \\'82\\'a0}}", "\xe3\x81\x82"},
      {"{\\rtf1{\\fonttbl{\\f1\\fcharset128 Mincho;}}{\\f1 \\'83A}}", "\xe3\x82\xa2"},
      {"{\\rtf1{\\fonttbl{\\f1\\fcharset128 Mincho;}}{\\f1 \\'82}}", "\xef\xbf\xbd"},
      // Fonts listed in the table's own group, each ended by its semicolon (as Cocoa writes them),
      // the switch outside any group: Thai's code page 874 (unrtf --html gives U+0E40).
      {"{\\rtf1\\ansi\\ansicpg1252\\cocoartf2639\n{\\fonttbl\\f0\\fswiss\\fcharset0 Helvetica;\\f1\\fnil\\fcharset222 Thonburi;}\n"
       "\\pard\\f0\\fs24 caf\\'e9 \\f1 \\'e0}",
       "\xe0\xb9\x80"},
  };
  for (const auto& c : aCases) {
    QvRtfRecorder r;
    r.Convert(c.szRtf);
    const qvCalls v = r.Only({"print"});
    ASSERT_FALSE(v.empty()) << c.szRtf;
    EXPECT_EQ(v.back(), std::string("print ") + c.szUtf8) << c.szRtf;
  }
}

// The fonts of a table that lists them in its own group are each registered by number and name.
TEST(XrtfConverterTest, FontsListedInTheTablesOwnGroupAreEachRegistered) {
  QvRtfRecorder r;
  r.Convert("{\\rtf1{\\fonttbl\\f0\\fswiss\\fcharset0 Helvetica;\\f1\\fnil\\fcharset222 Thonburi;}\\f1 \\'e0 \\f0 \\'e9}");
  EXPECT_EQ(r.Only({"font"}), (qvCalls{"font 0 Helvetica", "font 1 Thonburi"}));
  std::string szText;
  for (const std::string& sz : r.Only({"print"})) szText += sz.substr(6);
  EXPECT_NE(szText.find("\xe0\xb9\x80"), std::string::npos) << "the Thai font's byte through page 874";
  EXPECT_NE(szText.find("\xc3\xa9"), std::string::npos) << "the ANSI font's byte through page 1252";
}

// Fonts of four pages in turn, a letter each and again: each byte through its own font's page
// (0xE9 is Cyrillic short i, Greek iota, and e acute in the Central European and Turkish pages).
TEST(XrtfConverterTest, FontsCyclingThroughCodePagesDecodeEachByteByItsPage) {
  std::string szRtf = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset204 A;}{\\f1\\fcharset161 B;}{\\f2\\fcharset238 C;}"
                      "{\\f3\\fcharset162 D;}}";
  for (int zi = 0; zi < 8; ++zi) szRtf += "{\\f" + std::to_string(zi % 4) + " \\'e9}";
  QvRtfRecorder r;
  r.Convert(szRtf + "}");
  std::string szText;
  for (const std::string& sz : r.Only({"print"})) szText += sz.substr(6);
  const std::string szRound = "\xd0\xb9\xce\xb9\xc3\xa9\xc3\xa9";
  EXPECT_EQ(szText, szRound + szRound);
}

std::string HexOf(const std::vector<unsigned char>& v) {
  std::string sz;
  char a[3];
  for (unsigned char b : v) {
    std::snprintf(a, sizeof a, "%02x", b);
    sz += a;
  }
  return sz;
}

TEST(XrtfConverterTest, PictureDigitsArriveAsBytesPartByPart) {
  std::vector<unsigned char> vBytes;
  for (int i = 0; i < 515; ++i) vBytes.push_back(static_cast<unsigned char>(i * 37 + 11));
  QvRtfRecorder r;
  r.Convert("{\\pict\\pngblip\\picw4\\pich3 " + HexOf(vBytes) + "}after");
  EXPECT_EQ(r.Only({"image", "put", "print"}),
            (qvCalls{"image 7 4x3", "put 128", "put 128", "put 128", "put 128", "put 3", "image end", "print after"}));
  std::vector<unsigned char> vGot;
  for (const auto& v : r.pictures) vGot.insert(vGot.end(), v.begin(), v.end());
  EXPECT_EQ(vGot, vBytes);

  // Digits broken by a space and a nested ignorable group before them still pair up; the nested
  // group does not end the picture.
  QvRtfRecorder split;
  split.Convert("{\\pict{\\*\\blipuid 0123}\\jpegblip\\picw1\\pich1 abc DEF}");
  ASSERT_EQ(split.Only({"image"}), (qvCalls{"image 6 1x1", "image end"}));
  std::vector<unsigned char> vSplit;
  for (const auto& v : split.pictures) vSplit.insert(vSplit.end(), v.begin(), v.end());
  EXPECT_EQ(vSplit, (std::vector<unsigned char>{0xab, 0xcd, 0xef}));

  // Without a manager the bytes are dropped, and the picture still ends with its group.
  QvRtfRecorder none;
  none.bGiveImageManager = false;
  none.Convert("{{\\pict\\picw1\\pich1 00 11}after}");
  EXPECT_EQ(none.Only({"put", "print"}), qvCalls{"print after"});
}

TEST(XrtfConverterTest, DeepGroupsAreSkippedWithOneError) {
  QvRtfRecorder r;
  r.Convert(std::string(100000, '{'));
  EXPECT_EQ(r.Only({"error"}), qvCalls{"error 6 Groups nested deeper than 200 are skipped"});
  EXPECT_EQ(r.events.back(), "end");
  EXPECT_EQ(std::count(r.events.begin(), r.events.end(), "level"),
            std::count(r.events.begin(), r.events.end(), "drop level"));

  // What follows the deep groups converts as usual.
  QvRtfRecorder after;
  after.Convert("{" + std::string(300, '{') + "deep" + std::string(300, '}') + "after}");
  EXPECT_EQ(after.Only({"print", "error"}), (qvCalls{"error 6 Groups nested deeper than 200 are skipped", "print after"}));
}

TEST(XrtfConverterTest, ATitleOverSixteenBitsArrivesWhole) {
  std::string szWords;
  for (int i = 0; i < 10000; ++i) szWords += "wordsix ";
  QvRtfRecorder r;
  r.Convert("{\\info{\\title " + szWords + "}}");
  EXPECT_EQ(r.Only({"title"}), qvCalls{"title " + szWords});
}

}  // namespace
