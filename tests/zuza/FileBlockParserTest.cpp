/*
 * Checks how a block in braces is read line by line and how its items are handed out. A Parsed
 * registers setters of a Target under their keys, runs the parser in its constructor and keeps the
 * results for the test to inspect. Unknown content is skipped and flagged in the load info, while
 * a malformed block throws.
 */
#include "zuza/Error.h"
#include "zuza/FileBlockParser.h"
#include "zuza/Progress.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace ZUZA;

struct Target : Serializable {
  void setName(const std::string& s) { name = s; }
  void setCount(int n) { count = n; }
  void setFlag(bool b) { flag = b; }
  void setAt(Clock c) { at = c; }
  // The starting values differ from what the tests load, so an item that was not delivered shows.
  std::string name = "unset";
  int count = -1;
  bool flag = false;
  Clock at = -1;
  std::vector<std::string> rest;
  int subBlocks = 0;
  void load(std::istream& in, SerializableLoadInfo& info) override {
    ++subBlocks;
    Serializable::load(in, info);
  }
};

struct CatchAll : FileItemParser {
  void parse(const std::string& line) override { lines.push_back(line); }
  std::vector<std::string> lines;
};

struct Reports : Progress {
  void setRange(int, int) override {}
  void reportPosition(int p) override { positions.push_back(p); }
  std::vector<int> positions;
};

// Parses a block with the keys Name, Count, Flag and At, the sub-block "Sub" and a catch-all.
struct Parsed {
  explicit Parsed(const std::string& text, bool withCatchAll = true) : in(text) {
    // The item parsers are locals registered by address, so parsing has to finish inside this
    // constructor.
    FileItemParser_String<Target> name(&t, &Target::setName);
    FileItemParser_Number<Target> count(&t, &Target::setCount);
    FileItemParser_OnOff<Target> flag(&t, &Target::setFlag);
    FileItemParser_Clock<Target> at(&t, &Target::setAt);
    FileBlockParser p;
    p.add("Name", &name);
    p.add("Count", &count);
    p.add("Flag", &flag);
    p.add("At", &at);
    p.add("Sub", static_cast<Serializable*>(&t));
    if (withCatchAll) p.add(&rest);
    info.progress = &reports;
    p.parse(in, info);
  }
  std::istringstream in;
  Target t;
  CatchAll rest;
  Reports reports;
  SerializableLoadInfo info;
};

TEST(ZuzaFileBlockParser, ItemsGoToTheirParsersAndTheRestToTheCatchAll) {
  Parsed p(
      "\n# a comment\n\n{\n    Name:a: b \n  Count:  42abc\n    Flag:Yes\n    At:960\n"
      "    # inside\n    7:9/60/100/0/0\n    Sub\n    {\n        x:1\n    }\n}\nafter\n");
  // Only the first colon separates key and value, and the trailing blank is kept. Count stops at
  // the first non-digit, so "42abc" gives 42.
  EXPECT_EQ(p.t.name, "a: b ");
  EXPECT_EQ(p.t.count, 42);
  EXPECT_TRUE(p.t.flag);
  EXPECT_EQ(p.t.at, 960);
  EXPECT_EQ(p.rest.lines, std::vector<std::string>{"7:9/60/100/0/0"});
  EXPECT_EQ(p.t.subBlocks, 1);
  // The outer block and Sub count one each, with a progress report for each.
  EXPECT_EQ(p.info.blockCount, 2u);
  EXPECT_EQ(p.reports.positions.size(), 2u);
  EXPECT_TRUE(p.info.skippedItems);  // the "x:1" of the sub-block, read by a parser without keys
  std::string next;
  // Reading stops after the closing brace, so the caller can go on with the same stream.
  p.in >> next;
  EXPECT_EQ(next, "after");
}

TEST(ZuzaFileBlockParser, UnknownBlocksAreSkippedWholeAndItemsWithoutParserFlagged) {
  Parsed p("{\nOther\n{\n{\nName:inner\n}\n}\nName:outer\nKey:1\nFlag:yes\nCount:none\n}\n", false);
  EXPECT_TRUE(p.info.skippedBlocks);
  EXPECT_TRUE(p.info.skippedItems);
  // The Name inside the skipped block must not reach the target, even though its key is
  // registered.
  EXPECT_EQ(p.t.name, "outer");
  EXPECT_FALSE(p.t.flag);     // only "On" and "Yes" are true
  EXPECT_EQ(p.t.count, -1);   // no number: left as it was
  EXPECT_EQ(p.info.blockCount, 1u);
}

TEST(ZuzaFileBlockParser, ABlockThatDoesNotOpenIsBroken) {
  // A brace has to stand alone on its line: "{ " does not open a block and "} " does not close
  // one. A block name must be followed by its opening brace.
  for (const char* text : {"", "# only a comment\n", "{ \n}\n", "Name:x\n", "{\nOther\nName:x\n}\n", "{\n} \n"}) {
    try {
      Parsed p(text);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const Error& e) {
      EXPECT_EQ(e.code, FileFormatBroken) << text;
    }
  }
}

TEST(ZuzaSerializable, TheDefaultBlockIsEmptyAndTheLoadContextStartsClean) {
  Serializable s;
  std::ostringstream zero, two;
  s.save(zero, 0);
  s.save(two, 2);
  EXPECT_EQ(zero.str(), "{\n}\n");
  // The second argument of save is the nesting depth, four blanks a level.
  EXPECT_EQ(two.str(), "        {\n        }\n");
  SerializableLoadInfo info;
  EXPECT_EQ(info.PPQN, 96);
  EXPECT_EQ(info.majorVersion, -1);
  EXPECT_EQ(info.minorVersion, -1);
  EXPECT_FALSE(info.skippedBlocks || info.skippedItems);
  EXPECT_EQ(info.blockCount, 0u);
  EXPECT_EQ(info.song, nullptr);
  EXPECT_EQ(info.progress, nullptr);
}

}  // namespace
