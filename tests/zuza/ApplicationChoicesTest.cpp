// The sequencer application and its choices file: hand-written choices files read back, the round
// trip between two applications, a broken and a truncated file, and saving where no file can go.
// The creation line's weekday is checked against Python's time.gmtime.
#include "support/QvRunProgram.h"
#include "support/QvTestScratch.h"
#include "basics/QvSafeWriter.h"
#include "zuza/Error.h"
#include "zuza/Part.h"
#include "zuza/Phrase.h"
#include "zuza/PhraseEdit.h"
#include "zuza/PhraseList.h"
#include "zuza/StreamMidiScheduler.h"
#include "zuza/app/Application.h"
#include "zuza/app/Choices.h"
#include "zuza/app/Record.h"

#include <gtest/gtest.h>

#include "basics/QvUtf8.h"
#include "support/QvTestLog.h"

#include <memory>

#include <fstream>
#include <sstream>

#include <unistd.h>

using namespace ZUZA;
using namespace ZUZA::App;

namespace {

// What the sequencer logged between CaptureLog and CapturedLog, a line each as standard error had it.
std::unique_ptr<QvTestLog>& ZuzaLogCapture() {
  // One slot shared by CaptureLog and CapturedLog; null means that no capture is running.
  static std::unique_ptr<QvTestLog> s_spLog;
  return s_spLog;
}
void CaptureLog() {
  // Ends a capture still running before the next log is built, so two are never alive at once.
  ZuzaLogCapture().reset();
  ZuzaLogCapture() = std::make_unique<QvTestLog>();
}
std::string CapturedLog() {
  // Stays empty when no capture is running. Reading also ends the capture, so a second call in a
  // row returns nothing.
  std::string text;
  if (ZuzaLogCapture())
    for (const std::wstring& w : ZuzaLogCapture()->Lines()) text += QvUtf8::Encode(w) + "\n";
  ZuzaLogCapture().reset();
  return text;
}

// Binary mode keeps line ends as they are on disk, which the byte-for-byte comparisons need. A
// file that cannot be opened reads as an empty string.
std::string readWhole(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The temporary stream is closed at the end of the statement, so the file is complete when the
// function returns. Earlier content is replaced.
void writeWhole(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Makes an application quietly: the base factory always fails.
std::unique_ptr<Application> quietApp(const std::string& choices, std::string* err = nullptr) {
  // The factory is gone when this function returns while the application lives on, so the
  // application may use it during construction only.
  MidiSchedulerFactory factory;
  CaptureLog();
  auto app = std::make_unique<Application>("Quirabelle", "1.0", &factory, choices);
  // Taken even when the caller wants no text, because this is what ends the capture.
  const std::string e = CapturedLog();
  if (err) *err = e;
  return app;
}

// Two instruments share one patch list in which only patch 0 has a name; the round trip looks that
// name up through the instrument read back.
const char* const kAppIns =
    ".Patch Names\n[General MIDI]\n0=Acoustic Grand Piano\n.Instrument Definitions\n[GM]\nPatch[*]=General MIDI\n"
    "[Drums]\nPatch[*]=General MIDI\n";

}  // namespace

TEST(ZuzaApplication, FallsBackToTheNullScheduler) {
  std::string err;
  auto app = quietApp("", &err);
  EXPECT_EQ(err, "ZUZA: Failed to create MidiScheduler, creating NullMidiScheduler instead\n");
  EXPECT_EQ(app->scheduler()->implementationName(), "NullMidiScheduler version 0.00 [dev].");
  EXPECT_EQ(app->transport()->scheduler(), app->scheduler());
  std::unique_ptr<Song> ownedA = app->newSong();
  Song* a = ownedA.get();
  std::unique_ptr<Song> ownedB = app->newSong();
  Song* b = ownedB.get();
  EXPECT_EQ(app->addSong(nullptr), nullptr);
  // Song a is already held from newSong. Adding it again hands it back without counting it twice,
  // and the null above adds nothing either, hence 2 songs below.
  EXPECT_EQ(app->addSong(a), a);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->size(), 16u);
  EXPECT_EQ(app->numSongs(), 2u);
  ASSERT_NE(app->history(a), nullptr);
  EXPECT_NE(app->history(a), app->history(b));
  EXPECT_EQ(app->history(a)->limit(), 20);
  Song other;
  EXPECT_EQ(app->history(&other), nullptr);
  // Destroying a song is enough for the application to drop it: no call removes it, yet its
  // history is gone and the count falls from 2 to 1.
  ownedA.reset();
  EXPECT_EQ(app->history(a), nullptr);
  EXPECT_EQ(app->numSongs(), 1u);
  EXPECT_EQ(app->record(), app->record());
  ownedB.reset();
  EXPECT_EQ(app->numSongs(), 0u);
}

TEST(ZuzaApplication, SavingChoicesWithNoNames) {
  auto app = quietApp("");
  CaptureLog();
  app->saveChoices();
  EXPECT_EQ(CapturedLog(), "");
  app->setSaveChoicesOnDestroy(true);
  // The save happens in the destructor, so the capture has to start before reset and be read after
  // it. The explicit save above logged nothing.
  CaptureLog();
  app.reset();
  EXPECT_EQ(CapturedLog(), "ZUZA: Couldn't save application choices to ''.\n");
}

TEST(ZuzaChoices, RoundTripBetweenTwoApplications) {
  const std::string ins = QvTestScratchPath("app.ins").string();
  const std::string file = QvTestScratchPath("choices").string();
  // Has to exist before the instruments are built from it, and has to stay until the second
  // application has read the choices, since patch names are looked up there again.
  writeWhole(ins, kAppIns);
  {
    auto app = quietApp("");
    app->setSaveChoicesOnDestroy(true);
    Metronome* m = app->metronome();
    m->setChannel(3);
    m->setPort(1);
    m->setDuration(12);
    m->setBarNote(70);
    m->setBarVelocity(110);
    m->setBeatNote(71);
    m->setBeatVelocity(90);
    // Flags are flipped rather than set to a constant, so they differ from the default whatever
    // that is. The checks against freshly made objects further down then prove that the values
    // came from the file.
    m->setStatus(Transport::Playing, !m->status(Transport::Playing));
    m->setStatus(Transport::Recording, !m->status(Transport::Recording));
    Transport* t = app->transport();
    t->setSynchro(!t->synchro());
    t->setPunchIn(!t->punchIn());
    t->setAutoStop(!t->autoStop());
    t->startPanic()->setGmReset(!t->startPanic()->gmReset());
    t->startPanic()->setGsIDMask(3, false);
    t->endPanic()->setLiftSustain(!t->endPanic()->liftSustain());
    t->endPanic()->setXgIDMask(15, false);
    t->midiMapper()->setMap(4, 2);
    // These locals are declared after app and so die before it, while the destination is given
    // their addresses. That is why both are removed again at the end of the block, and only after
    // the save, which needs them in place.
    Ins::Instrument gm("GM", ins), drums("Drums", ins);
    app->destination()->addInstrument(&gm);
    app->destination()->addInstrument(&drums);
    app->destination()->setChannel(9, 0, &drums);
    app->destination()->setChannel(0, 0, &gm);
    app->saveChoices(file);
    app->destination()->removeInstrument(&gm);
    app->destination()->removeInstrument(&drums);
  }
  const std::string text = readWhole(file);
  // rfind with position 0 can match at the very start only, which makes this a test for a prefix.
  EXPECT_EQ(text.rfind("XSEQMDL\n# This is an automatically generated file containing choices for\n", 0), 0u);
  // The leading spaces belong to the expected text: the mapper's lines stand at 12, one level of 4
  // deeper than the destination's at 8.
  EXPECT_NE(text.find("            MaximumMap:4\n"), std::string::npos) << text;
  EXPECT_NE(text.find("            Map:4,2\n"), std::string::npos);
  // The file puts the port before the channel: setChannel(9, 0, &drums) becomes "0,9,Drums".
  EXPECT_NE(text.find("        Channel:0,9,Drums\n"), std::string::npos);

  auto back = quietApp(file);
  EXPECT_TRUE(back->saveChoicesOnDestroy());
  Metronome* m = back->metronome();
  // Holds the defaults, as do fm and ft below, for comparison with the flipped flags.
  Metronome fresh;
  EXPECT_EQ(m->channel(), 3);
  EXPECT_EQ(m->port(), 1);
  EXPECT_EQ(m->duration(), 12);
  EXPECT_EQ(m->barNote(), 70);
  EXPECT_EQ(m->barVelocity(), 110);
  EXPECT_EQ(m->beatNote(), 71);
  EXPECT_EQ(m->beatVelocity(), 90);
  EXPECT_NE(m->status(Transport::Playing), fresh.status(Transport::Playing));
  EXPECT_NE(m->status(Transport::Recording), fresh.status(Transport::Recording));
  Transport* t = back->transport();
  // The transport takes pointers to the metronome and the scheduler, so both are declared before
  // it and outlive it.
  Metronome fm;
  Util::NullMidiScheduler fsched;
  Transport ft(&fm, &fsched);
  EXPECT_NE(t->synchro(), ft.synchro());
  EXPECT_NE(t->punchIn(), ft.punchIn());
  EXPECT_NE(t->autoStop(), ft.autoStop());
  EXPECT_NE(t->startPanic()->gmReset(), ft.startPanic()->gmReset());
  EXPECT_FALSE(t->startPanic()->gsIDMask(3));
  // Only id 3 was cleared; its neighbour shows that the rest of the mask came through.
  EXPECT_TRUE(t->startPanic()->gsIDMask(2));
  EXPECT_NE(t->endPanic()->liftSustain(), ft.endPanic()->liftSustain());
  EXPECT_FALSE(t->endPanic()->xgIDMask(15));
  EXPECT_EQ(t->midiMapper()->map(4), 2);
  // The highest mapped index, not the number of mappings: one mapping, at 4, gives 4.
  EXPECT_EQ(t->midiMapper()->maximumMap(), 4);
  Ins::Destination* d = back->destination();
  ASSERT_EQ(d->numInstruments(), 2u);
  // The order of instruments is not kept: GM was added first, yet Drums is read back as number 0
  // and GM as number 1.
  EXPECT_EQ(d->instrument(0u)->title(), "Drums");
  EXPECT_EQ(d->instrument(1u)->patchForBank(0)->name(0), "Acoustic Grand Piano");
  EXPECT_FALSE(d->allChannels(0));
  EXPECT_EQ(d->channel(9, 0), d->instrument(0u));
  EXPECT_EQ(d->channel(0, 0), d->instrument(1u));
  EXPECT_EQ(d->channel(1, 0), nullptr);
  // This application read save-on-destroy as on, so its destructor may write the file. Destroying
  // it before the removals keeps such a save from leaving a file behind.
  back.reset();
  std::filesystem::remove(file);
  std::filesystem::remove(ins);
}

TEST(ZuzaChoices, HandWrittenFilesRead) {
  struct Case {
    // Goes into the Application block of the file built below. The panic masks are the same for
    // all rows, which is why the counts are 1 and 16 throughout.
    const char* body;  // the items of the metronome block and a panic block
    bool flag;
    unsigned gsSet;    // how many GS ids end up set
    unsigned xgSet;
  };
  // Only the exact word Yes turns the flag on. Another case, another word, a digit or a space
  // after the colon all read as off, without blocking the rest of the file.
  const Case cases[] = {
      {"SaveChoicesOnDestroy:Yes", true, 1, 16},
      {"SaveChoicesOnDestroy:on", false, 1, 16},
      {"SaveChoicesOnDestroy:TRUE", false, 1, 16},
      {"SaveChoicesOnDestroy:1", false, 1, 16},
      {"SaveChoicesOnDestroy: On", false, 1, 16},
  };
  const std::string file = QvTestScratchPath("hand").string();
  for (const Case& k : cases) {
    // Indents by one space a level, where the program's own files use four, and adds an Unknown
    // block that the reader has to get past.
    writeWhole(file, std::string("XSEQMDL\n{\n Choices\n {\n  Application\n  {\n   ") + k.body +
                         "\n  }\n  Transport\n  {\n   StartPanic\n   {\n    GsIDMask:1\n    XgIDMask:ffff\n   }\n"
                         "   MidiMapper\n   {\n    MaximumMap:9\n   }\n  }\n  Unknown\n  {\n   X:1\n  }\n }\n}\n");
    std::string err;
    auto app = quietApp(file, &err);
    EXPECT_EQ(app->saveChoicesOnDestroy(), k.flag) << k.body;
    unsigned gs = 0, xg = 0;
    // The masks are hexadecimal, one bit an id: "1" sets id 0 alone, so gs ends at 1, and "ffff"
    // sets ids 0 to 15, so xg ends at 16.
    for (int i = 0; i < 32; ++i) gs += app->transport()->startPanic()->gsIDMask(i);
    for (int i = 0; i < 16; ++i) xg += app->transport()->startPanic()->xgIDMask(i);
    EXPECT_TRUE(app->transport()->startPanic()->gsIDMask(0));
    EXPECT_EQ(gs, k.gsSet);
    EXPECT_EQ(xg, k.xgSet);
    // Only the MaximumMap line: the mapper stays as reset made it.
    MidiMapper reset;
    EXPECT_EQ(app->transport()->midiMapper()->maximumMap(), reset.maximumMap());
    // The first row switches the flag on; left so, the application would save again when it is
    // destroyed at the end of the pass.
    app->setSaveChoicesOnDestroy(false);
  }
  std::filesystem::remove(file);
}

TEST(ZuzaChoices, BadFilesNeitherBlockStartNorGetOverwritten) {
  struct Case {
    const char* text;
    const char* message;  // what the error stream gets after the scheduler's line
  };
  const std::string file = QvTestScratchPath("bad").string();
  // In turn: a first line that ends in a carriage return and so is not the expected header, a
  // header with no block after it, and a file cut off inside the Metronome block.
  const Case cases[] = {
      {"XSEQMDL\r\n{\n}\n", " is not a XSEQMDL choices file.\n"},
      {"XSEQMDL\n", "': File format broken; running with the choices read before the fault.\n"},
      {"XSEQMDL\n{\n Choices\n {\n  Application\n  {\n   SaveChoicesOnDestroy:Yes\n  }\n  Metronome\n  Channel:4\n",
       "': File format broken; running with the choices read before the fault.\n"},
  };
  for (const Case& k : cases) {
    writeWhole(file, k.text);
    std::string err;
    auto app = quietApp(file, &err);
    // Skips the first line, the scheduler's fallback message that quietApp's factory brings about.
    const std::string after = err.substr(err.find('\n') + 1);
    EXPECT_NE(after.find(file), std::string::npos) << after;
    // Tests that the text ends with the message: if 100 characters hold a 30-character message
    // starting at 70, then 100 - 70 is 30.
    EXPECT_EQ(after.size() - after.rfind(k.message), std::string(k.message).size()) << after;
    EXPECT_EQ(std::count(after.begin(), after.end(), '\n'), 1) << after;
    // Switched on so that the destructor has a reason to save; without it the check on the
    // untouched file would prove nothing.
    app->setSaveChoicesOnDestroy(true);
    CaptureLog();
    app.reset();
    // The text is dropped; the call is there to end the capture.
    CapturedLog();
    // A broken file stays as it was, for its owner to look at.
    if (std::string(k.text).find('\r') == std::string::npos) {
      EXPECT_EQ(readWhole(file), k.text);
    }
  }
  std::filesystem::remove(file);
}

TEST(ZuzaChoices, AFailedSaveKeepsTheOldFile) {
  const std::string dir = QvTestScratchPath("locked").string();
  std::filesystem::create_directories(dir);
  const std::string file = dir + "/choices.xseqmdl";
  writeWhole(file, "XSEQMDL\nold\n");
  // The new file is written beside the old one first: a folder in its way makes the write fail
  // even for a user whom permissions do not stop.
  const auto temp = QvSafeWriter::Get_wfsTempPath(file);
  std::filesystem::create_directories(temp);
  // A folder with something in it cannot be removed the way a file or an empty folder can, so the
  // obstacle stays in place.
  writeWhole((temp / "keep").string(), "x");
  auto app = quietApp("");
  CaptureLog();
  app->saveChoices(file);
  EXPECT_EQ(CapturedLog(), "ZUZA: Couldn't save application choices to '" + file + "'.\n");
  EXPECT_EQ(readWhole(file), "XSEQMDL\nold\n");
  std::filesystem::remove_all(dir);
}

TEST(ZuzaChoices, ASaveIntoAReadOnlyFolderKeepsTheOldFile) {
  const std::string dir = QvTestScratchPath("readonly").string();
  std::filesystem::create_directories(dir);
  const std::string file = dir + "/choices.xseqmdl";
  writeWhole(file, "XSEQMDL\nold\n");
  auto app = quietApp("");
  // Comes after the old file is written, since nothing can be created here afterwards. Read and
  // execute stay on so that the file can still be read for the check below.
  std::filesystem::permissions(dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  // Some users, such as root, can write regardless of the permission bits. The save would then
  // succeed, so the test is skipped for them.
  if (::access(dir.c_str(), W_OK) == 0) {
    // Write permission has to come back before remove_all, which could not delete the file inside
    // otherwise. The normal end of the test does the same.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(dir);
    GTEST_SKIP() << "this user writes into read-only folders";
  }
  CaptureLog();
  app->saveChoices(file);
  EXPECT_EQ(CapturedLog(), "ZUZA: Couldn't save application choices to '" + file + "'.\n");
  EXPECT_EQ(readWhole(file), "XSEQMDL\nold\n");
  std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
  std::filesystem::remove_all(dir);
}

TEST(ZuzaChoices, CreationLineNamesTheWeekdayAsPythonDoes) {
  // Seconds since 1970 in UTC. Among them are a leap day, 29 February 2000, and the last second of
  // June 2024, one second before the month turns.
  const long long times[] = {0, 951782400, 1717200000, 1719791999, 4102444800};
  std::string args = "import time\nfor s in [";
  // Leaves a comma after the last number, which Python accepts in a list.
  for (long long t : times) args += std::to_string(t) + ",";
  args +=
      "]:\n g = time.gmtime(s)\n print('%d-%d-%d-%d-%d-%d (%s)' % (g.tm_year, g.tm_mon, g.tm_mday, g.tm_hour, "
      "g.tm_min, g.tm_sec, ['Mon','Tue','Wed','Thu','Fri','Sat','Sun'][g.tm_wday]))\n";
  int status = 0;
  const std::string python = QvRunProgram({"/usr/bin/python3", "-c", args}, &status);
  ASSERT_EQ(status, 0) << python;
  std::string ours;
  // print ends each line with a newline, so one is added here to make the two texts comparable as
  // a whole.
  for (long long t : times) ours += choicesTimeText(t) + "\n";
  EXPECT_EQ(ours, python);
  // A fixed answer beside the comparison: two texts that agreed by both being empty would fail
  // here.
  EXPECT_NE(python.find("2024-6-1-0-0-0 (Sat)"), std::string::npos);
}

TEST(ZuzaChoices, HandlersAreOwnedOnce) {
  struct Counted : public ChoiceHandler {
    explicit Counted(int* n) : ChoiceHandler("Counted"), n_(n) {}
    ~Counted() override { ++*n_; }
    int* n_;
  };
  // Declared before the manager and kept, so the counter outlives every handler that writes to it
  // on destruction.
  int deleted = 0;
  std::unique_ptr<ChoiceHandler> kept;
  {
    ChoicesManager manager;
    manager.add(std::make_unique<Counted>(&deleted));
    // The manager owns the handler; the plain pointer that comes back serves to name it in remove.
    ChoiceHandler* given = manager.add(std::make_unique<Counted>(&deleted));
    kept = manager.remove(given);
    EXPECT_EQ(kept.get(), given);
    EXPECT_EQ(manager.remove(given), nullptr);  // held no longer: nothing to give back twice
  }
  // The manager's destructor took only the handler it still held. The removed one lives on in kept
  // and brings the count to 2 when reset.
  EXPECT_EQ(deleted, 1);
  kept.reset();
  EXPECT_EQ(deleted, 2);
}

TEST(ZuzaPartDisplay, ColourFromPartPhraseAndPresets) {
  PresetColours presets;
  PhraseList list;
  PhraseEdit edit;
  Phrase& phrase = *edit.createPhrase(&list, "p");
  Part part;
  part.setPhrase(&phrase);
  // With the default style the part has no colour of its own, so the phrase's 10, 20, 30 is used.
  part.displayParams()->setStyle(DisplayParams::StyleDefault);
  phrase.displayParams()->setStyle(DisplayParams::StyleColour);
  phrase.displayParams()->setColour(10, 20, 30);
  PartDisplay pd(&part, &presets);
  int r = 0, g = 0, b = 0;
  pd.colour(r, g, b);
  EXPECT_TRUE(pd.useColour());
  EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{10, 20, 30}));
  part.displayParams()->setStyle(DisplayParams::StyleNone);
  pd.colour(r, g, b);
  EXPECT_EQ(r, 10);  // kept until calculate
  // A PartDisplay works from what it last calculated, so a changed style shows only after this
  // call.
  pd.calculate();
  EXPECT_FALSE(pd.useColour());
  part.displayParams()->setStyle(DisplayParams::StylePreset);
  // With no presets to look in, the preset style still counts as coloured and gives white.
  PartDisplay bare(&part, nullptr);
  bare.colour(r, g, b);
  EXPECT_TRUE(bare.useColour());
  // The outer parentheses keep the preprocessor from splitting the braced lists at their commas.
  EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{255, 255, 255}));
}
