// The object layer: the attribute stack's events against the nesting they must keep, style
// registration, the stream logger and the RTF-writing processor.
#include "xrtf/XRTF_RTFCPP.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "XrtfRecorder.h"
#include "xrtf/XRTF_RTFPROC.h"

namespace {

// Notes each start and end event as "+kind" or "-kind".
struct QvRtfEventStack : format::utils::attributes_stack {
  std::vector<std::string> events;
  void enable_attr(int kind, int value, bool on) override {
    events.push_back((on ? "+" : "-") + std::to_string(kind) + (value ? ":" + std::to_string(value) : ""));
  }
};

typedef std::vector<std::string> qvEvents;

TEST(XrtfAttributeStackTest, PopsCloseAndReopenWhatLiesAbove) {
  struct {
    std::vector<int> vnPushed;
    int nPopped;
    qvEvents vszEvents;
    qvEvents vszDropped;  // what closing the level then writes
  } aCases[] = {
      {{1, 2}, 1, {"-2", "-1", "+2"}, {"-2"}},
      {{1, 2, 3}, 2, {"-3", "-2", "+3"}, {"-3", "-1"}},
      {{1}, 1, {"-1"}, {}},
      // A kind the level does not hold: everything is closed and reopened.
      {{1, 2}, 25, {"-2", "-1", "+1", "+2"}, {"-2", "-1"}},
  };
  for (const auto& c : aCases) {
    QvRtfEventStack s;
    s.attrstack_push();
    for (int k : c.vnPushed) s.attr_push(k, 0);
    s.events.clear();
    EXPECT_EQ(s.attr_pop(c.nPopped), 1);
    EXPECT_EQ(s.events, c.vszEvents) << c.nPopped;
    s.events.clear();
    s.attrstack_drop();
    EXPECT_EQ(s.events, c.vszDropped) << c.nPopped;
  }
}

TEST(XrtfAttributeStackTest, EmptyStacksAndRemovalsStaySilent) {
  QvRtfEventStack s;
  s.attr_push(1, 0);  // no level yet
  EXPECT_EQ(s.attr_pop(1), 0);
  s.attrstack_drop();
  EXPECT_TRUE(s.events.empty());

  s.attrstack_push();
  EXPECT_EQ(s.attr_pop(1), 0);
  for (int k : {3, 1, 4, 8}) s.attr_push(k, 0);
  s.events.clear();
  const int aUnderlines[] = {3, 4, 8};
  s.attr_remove(aUnderlines, 3);  // stops at the bold pair
  EXPECT_EQ(s.events, (qvEvents{"-8", "-4"}));
  s.events.clear();
  s.attr_drop_all();
  s.attrstack_drop();
  EXPECT_TRUE(s.events.empty());
}

TEST(XrtfAttributeStackTest, AFullLevelTakesNoMorePairs) {
  // Every later pop closes and reopens at most a level's worth, however many words a group holds.
  QvRtfEventStack s;
  s.attrstack_push();
  for (int i = 0; i < 1000; ++i) s.attr_push(1 + i % 2, 0);
  EXPECT_EQ(s.events.size(), format::utils::attributes_stack::kMaxPairsPerLevel);
  s.events.clear();
  s.attr_pop(25);
  EXPECT_EQ(s.events.size(), 2 * format::utils::attributes_stack::kMaxPairsPerLevel);
  s.events.clear();
  s.attrstack_drop();
  EXPECT_EQ(s.events.size(), format::utils::attributes_stack::kMaxPairsPerLevel);
}

TEST(XrtfAttributeStackTest, StylesApplyTheirFirstRegistration) {
  QvRtfEventStack s;
  format::attributes::style first;
  first.type = xrtf::TEXT_STYLE_CHARACTER;
  first.number = 3;
  first.bold = 1;
  first.font = 2;
  first.font_size = 25;
  format::attributes::style second = first;
  second.bold = -1;
  second.italic = 1;
  s.register_style(first);
  s.register_style(second);
  s.attrstack_push();
  s.attr_push_style(xrtf::TEXT_STYLE_CHARACTER, 3);
  EXPECT_EQ(s.events, (qvEvents{"+1", "+14:2", "+12:12"}));
  s.events.clear();
  s.attr_push_style(xrtf::TEXT_STYLE_PARAGRAPH, 3);  // no such style
  EXPECT_TRUE(s.events.empty());
}

TEST(XrtfObjectLayerTest, LoggerAndRtfWriterWriteTheirTexts) {
  std::ostringstream out;
  format::utils::stream_logger logger(out, true, true, false);
  logger.debug("d");
  logger.warning(5, "w");
  logger.error(2, "e");
  EXPECT_EQ(out.str(), "DEBUG   : d\nWARNING : w\n");

  struct QvRtfStringOutput {
    xrtf::__output out;
    std::string sz;
  } o{{[](xrtf::__output* t, const char* sz) { reinterpret_cast<QvRtfStringOutput*>(t)->sz += sz; }}, ""};
  xrtf::__processor* p = xrtf::create_rtf_processor(&o.out);
  QvRtfTextSource src("{\\b bold \\fs24 text{\\i more}}");
  xrtf::rtf_process(&src.m_table, p, nullptr);
  xrtf::destroy_rtf_processor(p);
  EXPECT_EQ(o.sz, "{\\rtf1}");
}

}  // namespace
