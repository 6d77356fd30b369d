// Instrument definition files: small fixtures written here in the definition format; the names
// expected are the General MIDI program names, not anything our code wrote.
#include "support/QvTestScratch.h"
#include "zuza/ins/Destination.h"
#include "zuza/ins/Instrument.h"

#include <gtest/gtest.h>

#include "basics/QvUtf8.h"
#include "support/QvTestLog.h"

#include <memory>

#include <fstream>
#include <sstream>

using namespace ZUZA::Ins;

namespace {

// What the sequencer logged between CaptureLog and CapturedLog, a line each as standard error had it.
std::unique_ptr<QvTestLog>& ZuzaLogCapture() {
  static std::unique_ptr<QvTestLog> s_spLog;
  return s_spLog;
}
void CaptureLog() {
  ZuzaLogCapture().reset();
  ZuzaLogCapture() = std::make_unique<QvTestLog>();
}
std::string CapturedLog() {
  std::string text;
  if (ZuzaLogCapture())
    for (const std::wstring& w : ZuzaLogCapture()->Lines()) text += QvUtf8::Encode(w) + "\n";
  ZuzaLogCapture().reset();
  return text;
}

std::string writeIns(const std::string& name, const std::string& text) {
  const std::string path = QvTestScratchPath(name).string();
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

const char* const kGmFile =
    ".Patch Names\n"
    "[General MIDI]\n"
    "0=Acoustic Grand Piano\n"
    "1=Bright Acoustic Piano\n"
    "\n"
    "24=Acoustic Guitar (nylon)\n"
    "[My Set]\n"
    "BasedOn=General MIDI\n"
    "0=Piano ; the house name\n"
    "[Loop A]\n"
    "BasedOn=Loop B\n"
    "5=Five\n"
    "[Loop B]\n"
    "BasedOn=Loop A\n"
    "6=Six\n"
    ".Note Names\n"
    "[Kit]\n"
    "36=Bass Drum 1\r\n"
    ".Controller Names\n"
    "[Std]\n"
    "7=Volume\n"
    ".Instrument Definitions\n"
    "[GM]\n"
    "Control=Missing Table\n"
    "BankSelMethod=3\n"
    "Patch[*]=General MIDI\n"
    "Key[*,0]=Kit\n"
    "Drum[*,0]=1\n"
    "; only a remark: the definition ends here\n"
    "Patch[7]=My Set\n"
    "\n"
    "[Mine]\n"
    "Control=Std\n"
    "Patch[133]=My Set\n"
    "Patch[1]=Loop A\n";

}  // namespace

TEST(ZuzaInstrument, ReadsAGeneralMidiDefinition) {
  const std::string path = writeIns("gm.ins", kGmFile);
  CaptureLog();
  Instrument gm("GM", path);
  const std::string err = CapturedLog();
  // The missing controller table is said once, and the lines after it are still read.
  EXPECT_EQ(err, "ZUZA: Failed to load data [Missing Table] from instrument file section .Controller Names\n");
  ASSERT_NE(gm.patchForBank(5), nullptr);
  EXPECT_EQ(gm.patchForBank(5)->name(0), "Acoustic Grand Piano");
  EXPECT_EQ(gm.patchForBank(5)->name(24), "Acoustic Guitar (nylon)");  // past an empty line in the table
  EXPECT_EQ(gm.patchForBank(5)->name(2), "");
  EXPECT_EQ(gm.bankSelMethod(), 3);
  EXPECT_TRUE(gm.isDrum(Voice(-1, 0)));
  EXPECT_FALSE(gm.isDrum(Voice(0, 0)));
  ASSERT_NE(gm.keyForVoice(Voice(-1, 0)), nullptr);
  EXPECT_EQ(gm.keyForVoice(Voice(-1, 0))->name(36), "Bass Drum 1");  // the carriage return is dropped
  // A comment-only line ends the definition: the bank 7 line is not read.
  EXPECT_EQ(gm.numPatchSets(), 1u);
  gm.setBankSelMethod(3);
  EXPECT_EQ(gm.bankSelMethod(), 3);
  gm.setBankSelMethod(2);
  EXPECT_EQ(gm.bankSelMethod(), 2);
  gm.setBankSelMethod(7);
  EXPECT_EQ(gm.bankSelMethod(), 2);
  std::filesystem::remove(path);
}

TEST(ZuzaInstrument, BasedOnMergesAndACycleStopsOnce) {
  const std::string path = writeIns("mine.ins", kGmFile);
  CaptureLog();
  Instrument mine("Mine", path);
  const std::string err = CapturedLog();
  ASSERT_EQ(mine.numPatchSets(), 2u);
  PatchData* set = mine.patchSet(0);
  EXPECT_EQ(set->name(0), "Piano ");  // the blank before the comment stays
  EXPECT_EQ(set->name(1), "Bright Acoustic Piano");
  EXPECT_EQ(mine.bankMSB(0), 1);
  EXPECT_EQ(mine.bankLSB(0), 5);
  ASSERT_NE(mine.control(), nullptr);
  EXPECT_EQ(mine.control()->name(7), "Volume");
  // Loop A -> Loop B -> Loop A: one line, and what was read is kept.
  PatchData* loop = mine.patchSet(1);
  EXPECT_EQ(loop->name(5), "Five");
  EXPECT_EQ(loop->name(6), "Six");
  EXPECT_EQ(err.find("ZUZA: "), 0u);
  EXPECT_EQ(err.find("ZUZA: ", 1), std::string::npos) << err;
  EXPECT_NE(err.find("Loop A"), std::string::npos) << err;
  std::filesystem::remove(path);
}

TEST(ZuzaInstrument, WrittenFileListsAndReloadsTheSame) {
  const std::string path = writeIns("src.ins", kGmFile);
  CaptureLog();
  Instrument gm("GM", path);
  CapturedLog();
  std::ostringstream written;
  gm.write(written);
  const std::string back = writeIns("back.ins", written.str());
  CakewalkInstrumentFile file(back);
  ASSERT_EQ(file.instruments(), std::vector<std::string>{"GM"});
  Instrument again("GM", back);
  ASSERT_EQ(again.numPatchSets(), 1u);
  EXPECT_EQ(again.bank(0u), -1);
  EXPECT_EQ(again.patchSet(0)->name(0), "Acoustic Grand Piano");
  EXPECT_EQ(again.patchSet(0)->name(24), "Acoustic Guitar (nylon)");
  EXPECT_TRUE(again.isDrum(Voice(-1, 0)));
  EXPECT_EQ(again.keyForVoice(Voice(-1, 0))->name(36), "Bass Drum 1");
  EXPECT_EQ(again.bankSelMethod(), 3);
  std::filesystem::remove(path);
  std::filesystem::remove(back);
}

TEST(ZuzaInstrument, MissingFilesGiveEmptyAnswers) {
  const std::string path = QvTestScratchPath("later.ins").string();
  CakewalkInstrumentFile file(path);
  EXPECT_TRUE(file.instruments().empty());
  writeIns("later.ins", kGmFile);
  EXPECT_TRUE(file.instruments().empty());  // listed once, on the first call
  EXPECT_EQ(CakewalkInstrumentFile(path).instruments(), (std::vector<std::string>{"GM", "Mine"}));
  Instrument none("GM", path + ".absent");
  EXPECT_EQ(none.numPatchSets(), 0u);
  EXPECT_EQ(none.title(), "GM");
  std::filesystem::remove(path);
}

// Files no instrument file should be, and files of many tables: a chain of BasedOn links is cut
// at its bound with one line of the log (never the stack's end), an endless line is read past, a
// device is not read at all, and thousands of tables read each of their names.
TEST(ZuzaInstrument, LongChainsEndlessLinesAndDevicesAreBounded) {
  {
    std::string text = ".Patch Names\n";
    const int nLinks = 5000;
    for (int i = 0; i < nLinks; ++i)
      text += "[T" + std::to_string(i) + "]\nBasedOn=T" + std::to_string(i + 1) + "\n" + std::to_string(i % 128) + "=N" +
              std::to_string(i) + "\n";
    text += ".Instrument Definitions\n[Chain]\nPatch[*]=T0\n";
    const std::string path = writeIns("chain.ins", text);
    CaptureLog();
    Instrument chain("Chain", path);
    const std::string err = CapturedLog();
    ASSERT_EQ(chain.numPatchSets(), 1u);
    EXPECT_EQ(chain.patchSet(0)->name(0), "N0");
    EXPECT_EQ(chain.patchSet(0)->name(1), "N1");
    EXPECT_NE(err.find("chain of more than"), std::string::npos) << err;
    EXPECT_EQ(err.find("ZUZA: ", 1), std::string::npos) << err;
    std::filesystem::remove(path);
  }
  {
    // The bound itself: a chain of 64 tables is read to its last table, silently; one of 65 leaves
    // the 65th out and says so once.
    const struct {
      int nTables;
      bool bLastRead;
      std::size_t nLogLines;
    } aCases[] = {{64, true, 0}, {65, false, 1}};
    for (const auto& c : aCases) {
      std::string text = ".Patch Names\n";
      for (int i = 0; i < c.nTables; ++i)
        text += "[T" + std::to_string(i) + "]\n" + (i + 1 < c.nTables ? "BasedOn=T" + std::to_string(i + 1) + "\n" : "") +
                std::to_string(i) + "=N" + std::to_string(i) + "\n";
      text += ".Instrument Definitions\n[Chain]\nPatch[*]=T0\n";
      const std::string path = writeIns("bound.ins", text);
      CaptureLog();
      Instrument chain("Chain", path);
      const std::string err = CapturedLog();
      ASSERT_EQ(chain.numPatchSets(), 1u) << c.nTables;
      const int nLast = c.nTables - 1;
      EXPECT_EQ(chain.patchSet(0)->name(nLast - 1), "N" + std::to_string(nLast - 1)) << c.nTables;
      EXPECT_EQ(chain.patchSet(0)->name(nLast) == "N" + std::to_string(nLast), c.bLastRead) << c.nTables;
      std::size_t nLines = 0;
      for (std::size_t at = err.find("ZUZA: "); at != std::string::npos; at = err.find("ZUZA: ", at + 1)) ++nLines;
      EXPECT_EQ(nLines, c.nLogLines) << c.nTables << ": " << err;
      if (c.nLogLines) {
        EXPECT_NE(err.find("[T" + std::to_string(nLast) + "]"), std::string::npos) << err;
      }
      std::filesystem::remove(path);
    }
  }
  {
    // 64 tables each based twice on the next (a file of 2.4 KB): each table is resolved once, where
    // every BasedOn line resolving its chain again took two to the power of 64 reads.
    std::string text = ".Patch Names\n";
    for (int i = 0; i < 64; ++i) {
      const std::string szNext = i + 1 < 64 ? "BasedOn=T" + std::to_string(i + 1) + "\n" : "";
      text += "[T" + std::to_string(i) + "]\n" + szNext + szNext + std::to_string(i) + "=N" + std::to_string(i) + "\n";
    }
    text += ".Instrument Definitions\n[Twice]\nPatch[*]=T0\nPatch[1]=T1\n";
    const std::string path = writeIns("twice.ins", text);
    CaptureLog();
    Instrument twice("Twice", path);
    EXPECT_EQ(CapturedLog(), "");
    ASSERT_EQ(twice.numPatchSets(), 2u);
    for (int n : {0, 1, 62, 63}) EXPECT_EQ(twice.patchSet(0)->name(n), "N" + std::to_string(n)) << n;
    EXPECT_FALSE(twice.patchSet(1)->hasName(0));
    EXPECT_EQ(twice.patchSet(1)->name(63), "N63");
    std::filesystem::remove(path);
  }
  {
    // 4,000 definitions of a table each: every table found, the file read once.
    std::string names = ".Patch Names\n", defs = ".Instrument Definitions\n[Many]\n";
    for (int i = 0; i < 4000; ++i) {
      names += "[P" + std::to_string(i) + "]\n0=Name " + std::to_string(i) + "\n";
      defs += "Patch[" + std::to_string(i) + "]=P" + std::to_string(i) + "\n";
    }
    const std::string path = writeIns("many.ins", names + defs);
    Instrument many("Many", path);
    ASSERT_EQ(many.numPatchSets(), 4000u);
    EXPECT_EQ(many.patchSet(3999)->name(0), "Name 3999");
    std::filesystem::remove(path);
  }
  {
    // One line of 1 MB: kept up to the bound, and the definition after it still read.
    const std::string path = writeIns("wide.ins", ".Patch Names\n[W]\n0=" + std::string(1 << 20, 'x') +
                                                      "\n1=After\n.Instrument Definitions\n[Wide]\nPatch[*]=W\n");
    Instrument wide("Wide", path);
    ASSERT_EQ(wide.numPatchSets(), 1u);
    EXPECT_EQ(wide.patchSet(0)->name(0).size(), InsText::maxLine - 2);
    EXPECT_EQ(wide.patchSet(0)->name(1), "After");
    std::filesystem::remove(path);
  }
  CaptureLog();
  Instrument device("GM", "/dev/zero");
  EXPECT_EQ(device.numPatchSets(), 0u);
  EXPECT_TRUE(CakewalkInstrumentFile("/dev/zero").instruments().empty());
  EXPECT_NE(CapturedLog().find("'/dev/zero' is not read: it is not a regular file."), std::string::npos);
  // A link to the process's environment passes for a regular file: it is not read either.
  const std::string link = (std::filesystem::temp_directory_path() / "qv_environ_link.ins").string();
  std::filesystem::remove(link);
  std::filesystem::create_symlink("/proc/self/environ", link);
  CaptureLog();
  EXPECT_TRUE(CakewalkInstrumentFile(link).instruments().empty());
  EXPECT_NE(CapturedLog().find("qv_environ_link.ins' is not read: it is a file of the system's own"), std::string::npos);
  std::filesystem::remove(link);
}

// A file past the bound, 16 MB (written here as the number it is, so that the bound cannot move
// unseen), is refused with one warning, by its size before it is read, and a stream
// that holds more than the bound (a file still written while read) when it has passed it; one at
// the bound is read. Lines are kept in one text: a 12 MB file of short lines is read whole.
TEST(ZuzaInstrument, AFileLargerThanAnyInstrumentFileIsRefusedOnce) {
  const std::string head = ".Patch Names\n[Big]\n0=Zero\n";
  const std::string tail = ".Instrument Definitions\n[Big]\nPatch[*]=Big\n";
  // Kept lines (no remarks, which are not kept) of 100 bytes, the last one taking the rest.
  const auto padded = [&](std::size_t size) {
    std::string text = head;
    std::size_t room = size - head.size() - tail.size();
    while (room > 0) {
      const std::size_t n = room < 200 ? room : 100;
      text += "1=" + std::string(n - 3, 'x') + "\n";
      room -= n;
    }
    return text + tail;
  };
  const struct {
    std::size_t size;
    bool read;
  } cases[] = {{16u << 20, true}, {(16u << 20) + 1, false}, {12u << 20, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    const std::string text = padded(c.size);
    ASSERT_EQ(text.size(), c.size);
    const std::string path = writeIns("big.ins", text);
    CaptureLog();
    Instrument fromFile("Big", path);
    std::string err = CapturedLog();
    EXPECT_EQ(fromFile.numPatchSets(), c.read ? 1u : 0u);
    if (c.read) {
      EXPECT_EQ(fromFile.patchSet(0)->name(0), "Zero");
    }
    EXPECT_EQ(err.find("larger than 16 MB") != std::string::npos, !c.read) << err;
    EXPECT_EQ(err.find("ZUZA: ", 1), std::string::npos) << err;
    CaptureLog();
    EXPECT_EQ(CakewalkInstrumentFile(path).instruments().size(), c.read ? 1u : 0u);
    err = CapturedLog();
    EXPECT_EQ(err.find("larger than 16 MB") != std::string::npos, !c.read) << err;
    std::istringstream stream(text);
    Instrument fromStream("Big", "");
    CaptureLog();
    fromStream.load(stream, nullptr);
    err = CapturedLog();
    EXPECT_EQ(fromStream.numPatchSets(), c.read ? 1u : 0u);
    EXPECT_EQ(err.find("larger than 16 MB") != std::string::npos, !c.read) << err;
    std::filesystem::remove(path);
  }
  // A file the size of many instrument files' worth, sparse on disk: refused by its size, unread.
  const std::string sparse = writeIns("sparse.ins", "");
  std::filesystem::resize_file(sparse, 1ull << 30);
  CaptureLog();
  Instrument huge("Big", sparse);
  EXPECT_EQ(huge.numPatchSets(), 0u);
  EXPECT_NE(CapturedLog().find("'" + sparse + "' is not read: it is larger than 16 MB"), std::string::npos);
  std::filesystem::remove(sparse);
}

namespace {

struct DestinationLog : public ZUZA::Listener<DestinationListener> {
  std::vector<std::string> lines;
  void Destination_Altered(Destination*, int c, int p, Instrument* i) override {
    lines.push_back("alt " + std::to_string(c) + " " + std::to_string(p) + " " + (i ? i->title() : "-"));
  }
  void Destination_InstrumentRemoved(Destination*, Instrument* i) override { lines.push_back("rem " + i->title()); }
};

}  // namespace

TEST(ZuzaDestination, PortsSplitIntoChannels) {
  Instrument a("A", ""), b("B", ""), d("D", "");
  Destination dest;
  EXPECT_TRUE(dest.allChannels(3));
  EXPECT_EQ(dest.port(3), nullptr);
  EXPECT_EQ(dest.channel(0, 3), nullptr);
  dest.setDefaultInstrument(&d);
  EXPECT_EQ(dest.port(3), &d);
  EXPECT_EQ(dest.channel(0, 3), &d);
  dest.setPort(1, &a);
  EXPECT_EQ(dest.channel(9, 1), &a);
  DestinationLog log;
  log.attach(&dest);
  dest.setChannel(4, 1, &b);
  ASSERT_EQ(log.lines.size(), 15u);
  EXPECT_EQ(log.lines.front(), "alt 1 1 A");
  EXPECT_EQ(log.lines[2], "alt 3 1 A");
  EXPECT_EQ(log.lines[3], "alt 5 1 A");
  EXPECT_EQ(log.lines.back(), "alt 4 1 B");
  EXPECT_EQ(dest.channel(9, 1), &a);
  EXPECT_EQ(dest.channel(4, 1), &b);
  EXPECT_FALSE(dest.allChannels(1));
  EXPECT_EQ(dest.port(1), &d);
  log.lines.clear();
  dest.setChannel(16, 1, &b);
  EXPECT_TRUE(log.lines.empty());
  dest.setPort(1, nullptr);
  EXPECT_TRUE(dest.allChannels(1));
  EXPECT_EQ(dest.channel(4, 1), &d);
}

TEST(ZuzaDestination, InstrumentsByTitleAndRemoval) {
  Instrument synth("Synth", ""), synth2("Synth", ""), bass("Bass", ""), never("Never", "");
  Destination dest;
  dest.addInstrument(&synth);
  dest.addInstrument(&synth2);
  dest.addInstrument(&bass);
  ASSERT_EQ(dest.numInstruments(), 2u);
  EXPECT_EQ(dest.instrument(0u), &bass);
  EXPECT_EQ(dest.instrument("Synth"), &synth);
  EXPECT_EQ(dest.instrument(2u), nullptr);
  dest.setChannel(2, 0, &synth);
  dest.setChannel(7, 0, &synth);
  dest.setDefaultInstrument(&never);
  DestinationLog log;
  log.attach(&dest);
  dest.removeInstrument(&never);
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(dest.defaultInstrument(), &never);
  dest.removeInstrument(&synth);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"alt 2 0 -", "alt 7 0 -", "rem Synth"}));
  EXPECT_EQ(dest.numInstruments(), 1u);
}
