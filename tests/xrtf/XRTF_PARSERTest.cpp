// The tokenizer: the parts of small inputs, each case as the RTF syntax reads it, and the ends of
// the input, of a long word and of a large parameter.
#include "xrtf/XRTF_PARSER.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XrtfRecorder.h"

namespace {

std::string DescribePart(const xrtf::rtf_part& p) {
  switch (p.type) {
    case xrtf::RTF_PART_GROUP_OPEN: return "{";
    case xrtf::RTF_PART_GROUP_CLOSE: return "}";
    case xrtf::RTF_PART_HEX: return "hex " + std::string(p.text.data);
    case xrtf::RTF_PART_COMMAND:
      return "cmd " + std::string(p.text.data) + (p.has_param ? " " + std::to_string(p.param) : "");
    default: return "text '" + std::string(p.text.data, p.text.len) + "'";
  }
}

std::vector<std::string> Parts(QvRtfTextSource& src) {
  xrtf::internal_source s;
  xrtf::source_init(&s, &src.m_table, nullptr);
  std::vector<std::string> v;
  while (xrtf::rtf_part* p = xrtf::get_next_part(&s)) v.push_back(DescribePart(*p));
  xrtf::source_destroy(&s);
  return v;
}

std::vector<std::string> Parts(const std::string& sz) {
  QvRtfTextSource src(sz);
  return Parts(src);
}

TEST(XrtfTokenizerTest, InputsGiveTheirParts) {
  struct {
    const char* szInput;
    std::vector<std::string> vszParts;
  } aCases[] = {
      {"{\\b hello  world}", {"{", "cmd b", "text 'hello'", "text ' '", "text 'world'", "}"}},
      {"\\fs-24x", {"cmd fs -24", "text 'x'"}},
      {"\\fs-24 x", {"cmd fs -24", "text 'x'"}},
      {"\\fs24\\b0;", {"cmd fs 24", "cmd b 0", "text ';'"}},
      // A backslash at a line's end is a paragraph mark, whatever the line end.
      {"\\\r\nnext", {"cmd par", "text 'next'"}},
      {"\\\nnext", {"cmd par", "text 'next'"}},
      {"caf\\'e9!", {"text 'caf'", "hex e9", "text '!'"}},
      {"a;b ;x", {"text 'a;b'", "text ' '", "text ';'", "text 'x'"}},
      {"a\xff" "b", {"text 'a\xff" "b'"}},
      {"ab\ncd\r\n", {"text 'abcd'"}},
      {"\\{\\}\\\\", {"text '{'", "text '}'", "text '\\'"}},
      {"\\~\\-\\_x", {"cmd ~", "cmd -", "cmd _", "text 'x'"}},
      {"\ta", {"text ' '", "text 'a'"}},
      {"\\ x", {"cmd ", "text 'x'"}},
      {"\\*\\pict{", {"cmd *", "cmd pict", "{"}},
      // A parameter stops at the limits of a 32-bit integer.
      {"\\fs99999999999 x", {"cmd fs 2147483647", "text 'x'"}},
      {"\\fs-99999999999 x", {"cmd fs -2147483648", "text 'x'"}},
      {"\\u8364?", {"cmd u 8364", "text '?'"}},
      // The bytes of \binN are data: braces, backslashes and line ends among them are not markup.
      {"\\bin5 {\\\r\n}x", {"cmd bin 5", "text 'x'"}},
      {"\\bin2}}", {"cmd bin 2"}},
      {"\\bin9 ab", {"cmd bin 9"}},
      {"\\bin0 x", {"cmd bin 0", "text 'x'"}},
  };
  for (const auto& c : aCases) EXPECT_EQ(Parts(c.szInput), c.vszParts) << c.szInput;
}

TEST(XrtfTokenizerTest, ALongWordAndAShortReadEndWhereTheyShould) {
  const std::vector<std::string> v = Parts(std::string(300, 'q'));
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0], "text '" + std::string(256, 'q') + "'");
  EXPECT_EQ(v[1], "text '" + std::string(44, 'q') + "'");

  // A read of fewer bytes than asked ends the input once they are used.
  QvRtfTextSource src(std::string(100, 'a') + " " + std::string(100, 'b'), 100);
  EXPECT_EQ(Parts(src), std::vector<std::string>{"text '" + std::string(100, 'a') + "'"});
  EXPECT_EQ(src.m_nReads, 1);
}

TEST(XrtfTokenizerTest, SkippingAndPushingBackKeepTheGroupsClose) {
  QvRtfTextSource src("{a{\\b c}\\x d}\\y e}f");
  xrtf::internal_source s;
  xrtf::source_init(&s, &src.m_table, nullptr);
  ASSERT_EQ(DescribePart(*xrtf::get_next_part(&s)), "{");
  // The next word of the group passes over text and a whole nested group.
  xrtf::rtf_part* p = xrtf::get_next_command(&s);
  ASSERT_TRUE(p);
  EXPECT_EQ(DescribePart(*p), "cmd x");
  xrtf::push_back_current_part(&s);
  EXPECT_EQ(DescribePart(*xrtf::get_next_part(&s)), "cmd x");
  EXPECT_EQ(xrtf::get_next_command(&s), nullptr);  // the group's close is consumed
  EXPECT_EQ(DescribePart(*xrtf::get_next_part(&s)), "cmd y");
  xrtf::skip_block_to_end(&s);
  EXPECT_EQ(DescribePart(*xrtf::get_next_part(&s)), "}");
  EXPECT_EQ(DescribePart(*xrtf::get_next_part(&s)), "text 'f'");
  EXPECT_EQ(xrtf::get_next_part(&s), nullptr);
  EXPECT_EQ(xrtf::get_next_part(&s), nullptr);
  xrtf::source_destroy(&s);
}

TEST(XrtfTokenizerTest, TextGrowsPastSixteenBits) {
  xrtf::string s;
  xrtf::string_init(&s);
  const std::string szChunk(1000, 'x');
  for (int i = 0; i < 70; ++i) xrtf::append(&s, szChunk.c_str());
  EXPECT_EQ(s.len, 70000u);
  EXPECT_EQ(std::string(s.data), std::string(70000, 'x'));
  xrtf::string_reset(&s);
  EXPECT_EQ(s.len, 0u);
  EXPECT_STREQ(s.data, "");
  xrtf::string_destroy(&s);
  EXPECT_STREQ(s.data, "");
}

}  // namespace
