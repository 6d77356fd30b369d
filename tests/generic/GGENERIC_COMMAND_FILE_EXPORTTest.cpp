// The file command's export and document verbs, run by commands against the program's own new
// project saved in a temporary folder. The MIDI export is read by python3-mido; the audio export's
// rendering is a stand-in here (the FluidSynth one is checked in the Linux tests) so that what
// the command hands it and what it leaves behind can be seen. The exported picture is read by
// ImageMagick.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>
#include <optional>

#include "GGENERIC_DocRootFixture.h"
#include "basics/QvOSDependent.h"
#include "basics/QvScopedValue.h"
#include "basics/QvOSDisplayLink.h"
#include "basics/QvUtf8.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/commands/GGENERIC_COMMAND_FILE.h"
#include "generic/parameters/GGENERIC_CONTROLLER_SPANEL.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "geometry/GSITEM_FBO_PREVIEW.h"
#include "generic/slide/GGENERIC_SLIDE_SONGSHEET.h"
#include "music/GMUSIC_TEXTSCRIPT.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_DRUMS.h"
#include "music/GMUSIC_SECTION.h"
#include "sound/GSOUND_AUDIO.h"
#include "sound/GSOUND_MIDIRENDER.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_MODELER.h"
#include "geometry/GGEO_POLYMESH.h"
#include "support/QvHeadlessGL.h"
#include "support/QvRunProgram.h"
#include "support/QvTestPanels.h"
#include "sound/GSOUND_PROCESSSTATE.h"

namespace fs = std::filesystem;

namespace {

// A stand-in for the synthesizer: it writes a small file at the destination (or fails), and
// remembers the MIDI file it was given and whether that file existed while it rendered.
class QvRecordingRenderer : public QvMidiRenderer {
public:
  bool RenderMidiAsAudio(const boost::filesystem::path& wfsMidi, const boost::filesystem::path& wfsAudio,
                         double fSeconds, std::wstring* pwszWhy) override {
    m_fsMidi = fs::path(wfsMidi.native());
    std::error_code ec;
    m_bMidiExisted = fs::is_regular_file(m_fsMidi, ec);
    m_fSeconds = fSeconds;
    if (!m_bSucceeds) {
      if (pwszWhy) *pwszWhy = L"the sound bank cannot be loaded";
      return false;
    }
    std::ofstream(fs::path(wfsAudio.native()), std::ios::binary) << "RIFF";
    return true;
  }
  fs::path m_fsMidi;
  bool m_bMidiExisted = false;
  double m_fSeconds = 0.0;
  bool m_bSucceeds = true;
};

std::string Bytes(const fs::path& fsFile) {
  std::ifstream f(fsFile, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

std::vector<std::string> Lines(const std::string& szText) {
  std::vector<std::string> v;
  std::istringstream s(szText);
  for (std::string l; std::getline(s, l);) v.push_back(l);
  return v;
}

// What python3-mido reads strictly, one fact a line (the sequencer tests' dump script).
std::vector<std::string> Mido(const fs::path& fsFile) {
  int status = 0;
  const std::string out =
      QvRunProgram({"/usr/bin/python3", "tests/zuza/data/mido_dump.py", fsFile.string()}, &status, false);
  EXPECT_EQ(status, 0) << "mido refused " << fsFile;
  return Lines(out);
}

// The notes of the dump, "<channel> <key> <start> <end>", sorted.
std::vector<std::string> Notes(const std::vector<std::string>& vszDump) {
  std::vector<std::string> v;
  for (const std::string& l : vszDump) {
    std::istringstream s(l);
    std::string szWord, szTrack, szChannel, szKey, szVelocity, szStart, szEnd;
    s >> szWord >> szTrack >> szChannel >> szKey >> szVelocity >> szStart >> szEnd;
    if (szWord == "note") v.push_back(szChannel + " " + szKey + " " + szStart + " " + szEnd);
  }
  std::sort(v.begin(), v.end());
  return v;
}

}  // namespace

class QvCommandFileExportTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    Manager()->Reset();
    QvOSDisplayLink::Get_spOSDisplayLink()->Set_bRunning(false);
    QvControllerSPanel::Get_spControllerSPanel()->Clear();
    QvOSDependent::Get_spOSDependent()->Set_wszResourceFolder(Wide(m_fsFolder / "resources"));
    fs::create_directories(m_fsFolder / "resources");
    m_spRenderer = boost::make_shared<QvRecordingRenderer>();
    m_scopedMidiRenderer.emplace(m_spRenderer);
  }
  std::optional<QvScopedHost<QvMidiRenderer>> m_scopedMidiRenderer;
  void TearDown() override {
    QvOSDependent::Get_spOSDependent()->Set_wszResourceFolder(L"");
    QvDocRootTest::TearDown();
  }

  static boost::shared_ptr<QvStlCommandManager> Manager() { return QvStlCommandManager::Get_spStlCommandManager(); }
  static int Run(const std::wstring& wszParams) { return Manager()->Execute(L"file", wszParams); }
  static std::wstring Wide(const fs::path& fsPath) { return QvUtf8::Decode(fsPath.string()); }

  // The program's new project at 120 BPM, saved; its slide is the target.
  boost::shared_ptr<QvSlide> SavedSlide() {
    EXPECT_TRUE(Library()->GenNewProject(L"", true));
    const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
    spSlide->Set_nBpm(120);
    QvTestPanels::AnswerFilePanel(Wide(m_fsFolder / "Song.lesson"));
    EXPECT_EQ(Run(L"save,0"), QV_CMDRESULT_OK);
    QvTestPanels::Clear();
    return spSlide;
  }

  // The slide's first change plays a middle C major chord on the keyboard for a beat and the first
  // drum pattern, with those two rows on.
  static void MakeItPlay(const boost::shared_ptr<QvSlide>& spSlide) {
    for (int t = 0; t < QV_SECTIONTRACK_COUNT; ++t)
      spSlide->Set_bRowOn(static_cast<qvSectionTrack>(t), t == QV_SECTIONTRACK_KB_CHORDS || t == QV_SECTIONTRACK_DRUMS);
    const boost::shared_ptr<QvSection> spSection = spSlide->Get_spSection(0);
    ASSERT_TRUE(spSection);
    if (!spSection->Get_spChange(0)) spSection->Add(boost::make_shared<QvChange>());
    const boost::shared_ptr<QvChange> spChange = spSection->Get_spChange(0);
    ASSERT_TRUE(spChange);
    const boost::shared_ptr<QvChord> spChord =
        boost::static_pointer_cast<QvChord>(spChange->Get_spItem(0, QV_CHANGEITEM_KEYBOARD));
    ASSERT_TRUE(spChord);
    spChord->Set_eNote(QV_NOTE_MIDDLE_C, false);
    spChord->FindChordVoicings();
    spChord->Set_fBeat(QV_ITEMBEAT_DURATION, 1.0, false);
    spChord->Set_fBeat(QV_ITEMBEAT_VELOCITY, 1.0, false);
    boost::static_pointer_cast<QvDrums>(spChange->Get_spItem(0, QV_CHANGEITEM_DRUMS))
        ->Set_eDrumsPattern(static_cast<qvDrumsPattern>(1), true);
    double fCursor = 0.0;
    spSection->Update_fBeatBox(&fCursor);
  }

  // Exports through the save panel answered with the path.
  int Export(const wchar_t* wszKind, const fs::path& fsDestination) {
    QvTestPanels::AnswerFilePanel(Wide(fsDestination));
    return Run(std::wstring(L"export,") + wszKind);
  }

  // A sound entry added to the project and made the target, and its file in the project.
  boost::shared_ptr<QvMediaEntry> AddedSound() {
    fs::create_directories(m_fsFolder / "made");
    EXPECT_TRUE(QvAudio::Gen_AutoAudioFiles(Wide(m_fsFolder / "made").c_str()));
    const fs::path fsTake = m_fsFolder / "Take.wav";
    fs::copy_file(m_fsFolder / "made" / "kd_autoaudio_10_secs.wav", fsTake);
    EXPECT_EQ(Run(L"dragdrop_no_redirect," + Wide(fsTake)), QV_CMDRESULT_OK);
    const boost::shared_ptr<QvMediaEntry> spEntry =
        QvUIFileIO::Get_spUIFileIO()->Get_spLastAddedMediaEntry_ForMedia(QV_MEDIA_AUDIO);
    EXPECT_TRUE(spEntry);
    if (spEntry) spEntry->Set_bTarget(true);
    QvTestPanels::Clear();
    return spEntry;
  }

  boost::shared_ptr<QvRecordingRenderer> m_spRenderer;
};

TEST_F(QvCommandFileExportTest, TheSlidesMidiIsAType1FileOf96TicksAtItsTempoWithoutCountOff) {
  const boost::shared_ptr<QvSlide> spSlide = SavedSlide();
  MakeItPlay(spSlide);
  spSlide->m_bCountOff = false;
  const fs::path fsPlain = m_fsFolder / "out" / "plain.mid";
  fs::create_directories(fsPlain.parent_path());
  ASSERT_EQ(Export(L"midi", fsPlain), QV_CMDRESULT_OK);
  const qvFilePanelRequest panel = QvTestPanels::FilePanels().back();
  EXPECT_FALSE(panel.bOpen);
  EXPECT_EQ(panel.wszTitle, L"Export File");
  // The panel names the slide as the teacher knows it, its template's title not yet typed over,
  // and so does the file proposed, with the export's own extension (not the slide's file,
  // "Slide00.mid").
  EXPECT_EQ(panel.wszMessage, L"Object To Export: Slide 1");
  EXPECT_EQ(panel.wszProposedName, L"Slide 1.mid");
  EXPECT_EQ(panel.vFilters, (std::vector<qvFileFilter>{QV_FILEFILTER_MID, QV_FILEFILTER_SMF}));

  const std::vector<std::string> vszDump = Mido(fsPlain);
  ASSERT_FALSE(vszDump.empty());
  EXPECT_EQ(vszDump[0].substr(0, 10), "file 1 96 ");
  EXPECT_NE(std::find(vszDump.begin(), vszDump.end(), "tempo 0 0 500000"), vszDump.end());
  EXPECT_NE(std::find(vszDump.begin(), vszDump.end(), "name 0 0 'Slide 1'"), vszDump.end()) << "the song's title";
  const std::vector<std::string> vszNotes = Notes(vszDump);
  const auto OnChannel = [&](const std::string& szChannel) {
    return std::count_if(vszNotes.begin(), vszNotes.end(),
                         [&](const std::string& l) { return l.rfind(szChannel + " ", 0) == 0; });
  };
  EXPECT_GT(OnChannel("4"), 0) << "keyboard chords";
  EXPECT_GT(OnChannel("9"), 0) << "drums";


  // The count-off and the metronome play only in playback: the exported notes stay the same.
  spSlide->m_bCountOff = true;
  const fs::path fsCounted = m_fsFolder / "out" / "counted.mid";
  ASSERT_EQ(Export(L"midi", fsCounted), QV_CMDRESULT_OK);
  EXPECT_EQ(Notes(Mido(fsCounted)), vszNotes);

  // Titled by the teacher, the slide is named by its number and title in the panel and as the
  // title other programs read as the first track's name.
  const boost::shared_ptr<QvSlideCanvas> spCanvas = spSlide->Get_spSlideCanvas(0);
  const boost::shared_ptr<QvSlideCell> spTitle =
      spCanvas ? spCanvas->Get_spSlideCellByType(QV_SLIDECELL_TEXT, 0) : nullptr;
  ASSERT_TRUE(spTitle);
  spTitle->Set_wszText(L"Waltz in A");
  const fs::path fsTitled = m_fsFolder / "out" / "titled.mid";
  ASSERT_EQ(Export(L"midi", fsTitled), QV_CMDRESULT_OK);
  EXPECT_EQ(QvTestPanels::FilePanels().back().wszMessage, L"Object To Export: Slide 1: Waltz in A");
  EXPECT_EQ(QvTestPanels::FilePanels().back().wszProposedName, L"Slide 1 - Waltz in A.mid");
  // A title's full stop is no extension, and its "/" no folder.
  spTitle->Set_wszText(L"Op. 3/4");
  ASSERT_EQ(Export(L"midi", m_fsFolder / "out" / "op.mid"), QV_CMDRESULT_OK);
  EXPECT_EQ(QvTestPanels::FilePanels().back().wszProposedName, L"Slide 1 - Op. 3-4.mid");
  spTitle->Set_wszText(L"Waltz in A");
  const std::vector<std::string> vszTitled = Mido(fsTitled);
  EXPECT_NE(std::find(vszTitled.begin(), vszTitled.end(), "name 0 0 'Slide 1: Waltz in A'"), vszTitled.end());
}

TEST_F(QvCommandFileExportTest, TheAudioExportRendersAMidiFileOfItsOwnAndLeavesNoneBehind) {
  SavedSlide();
  const fs::path fsOut = m_fsFolder / "out";
  fs::create_directories(fsOut);
  // A user's file of the name the design would have used beside the destination.
  std::ofstream(fsOut / "Song.mid") << "the user's own";
  ASSERT_EQ(Export(L"audio", fsOut / "Song.wav"), QV_CMDRESULT_OK);
  EXPECT_TRUE(m_spRenderer->m_bMidiExisted);
  EXPECT_NE(m_spRenderer->m_fsMidi.parent_path(), fsOut);
  EXPECT_FALSE(fs::exists(m_spRenderer->m_fsMidi));
  EXPECT_EQ(Bytes(fsOut / "Song.mid"), "the user's own");
  EXPECT_TRUE(fs::is_regular_file(fsOut / "Song.wav"));
  EXPECT_GT(m_spRenderer->m_fSeconds, 0.0);

  m_spRenderer->m_bSucceeds = false;
  QvTestPanels::Clear();
  EXPECT_EQ(Export(L"audio", fsOut / "Failed.wav"), QV_CMDRESULT_FAILED);
  EXPECT_TRUE(QvTestPanels::Shown(L"The MIDI could not be rendered as audio: the sound bank cannot be loaded"));
  EXPECT_FALSE(fs::exists(fsOut / "Failed.wav"));
  EXPECT_FALSE(fs::exists(m_spRenderer->m_fsMidi));
}

TEST_F(QvCommandFileExportTest, NothingToExportAndAFileThatWillNotOpenAreReported) {
  EXPECT_EQ(Run(L"export,midi"), QV_CMDRESULT_CANCELED);
  EXPECT_TRUE(QvTestPanels::Shown(L"There is no MIDI to export"));
  EXPECT_TRUE(QvTestPanels::FilePanels().empty());
  EXPECT_EQ(Run(L"export,structure"), QV_CMDRESULT_OK);

  SavedSlide();
  QvTestPanels::CancelFilePanel();
  EXPECT_EQ(Run(L"export,midi"), QV_CMDRESULT_CANCELED);
  QvTestPanels::Clear();
  EXPECT_EQ(Export(L"midi", m_fsFolder / "no such folder" / "Song.mid"), QV_CMDRESULT_FAILED);
  ASSERT_FALSE(QvTestPanels::Messages().empty());
  EXPECT_EQ(QvTestPanels::Messages().back().rfind(L"Could not write the MIDI file", 0), 0u);
}

TEST_F(QvCommandFileExportTest, ACopyExportReplacesTheDestinationWholeAndRefusesItsOwnSource) {
  SavedSlide();
  const boost::shared_ptr<QvMediaEntry> spEntry = AddedSound();
  ASSERT_TRUE(spEntry);
  const fs::path fsSource = QvStdPath(spEntry->Get_wfsPath());
  const std::string szSound = Bytes(fsSource);
  ASSERT_GT(szSound.size(), 44u);

  const fs::path fsCopy = m_fsFolder / "Copy.wav";
  std::ofstream(fsCopy) << "older";
  ASSERT_EQ(Export(L"audio", fsCopy), QV_CMDRESULT_OK);
  EXPECT_EQ(Bytes(fsCopy), szSound);
  // A sound goes by its own name, its file's as the teacher gave it.
  EXPECT_EQ(QvTestPanels::FilePanels().back().wszMessage, L"Object To Export: Take");

  // Onto its own file: refused, the file kept.
  EXPECT_EQ(Export(L"audio", fsSource), QV_CMDRESULT_FAILED);
  EXPECT_EQ(Bytes(fsSource), szSound);
  // Into a folder that does not exist: refused, said.
  QvTestPanels::Clear();
  EXPECT_EQ(Export(L"audio", m_fsFolder / "missing" / "Copy.wav"), QV_CMDRESULT_FAILED);
  EXPECT_FALSE(QvTestPanels::Messages().empty());
  // The source gone: said, nothing written.
  fs::remove(fsSource);
  QvTestPanels::Clear();
  EXPECT_EQ(Export(L"audio", m_fsFolder / "Again.wav"), QV_CMDRESULT_FAILED);
  EXPECT_TRUE(QvTestPanels::Shown(L"The file to export does not exist: " + Wide(fsSource)));
  EXPECT_FALSE(fs::exists(m_fsFolder / "Again.wav"));
  // No temporary copy is left anywhere in the folder.
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(m_fsFolder))
    EXPECT_NE(e.path().extension(), ".part") << e.path();
}

TEST_F(QvCommandFileExportTest, ASlideIsCopiedOnlyUnderASlideFileName) {
  const boost::shared_ptr<QvSlide> spSlide = SavedSlide();
  const fs::path fsSlide = QvStdPath(spSlide->Get_spAssociatedMediaEntry()->Get_wfsPath());
  ASSERT_EQ(Export(L"slide", m_fsFolder / "Copy.txt"), QV_CMDRESULT_OK);
  EXPECT_FALSE(fs::exists(m_fsFolder / "Copy.txt"));
  ASSERT_EQ(Export(L"slide", m_fsFolder / "Copy.xli"), QV_CMDRESULT_OK);
  EXPECT_EQ(Bytes(m_fsFolder / "Copy.xli"), Bytes(fsSlide));
}

TEST_F(QvCommandFileExportTest, TheSongTextIsMailedThroughAnEscapedMailUrl) {
  const boost::shared_ptr<QvSlide> spSlide = SavedSlide();
  // The slide is named after its file ("Slide00.xli"): the mail URL tests cover the escaping itself.
  ASSERT_EQ(spSlide->Get_wszName().find_first_not_of(L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789."),
            std::wstring::npos);
  ASSERT_EQ(Run(L"email,0"), QV_CMDRESULT_OK);
  const std::vector<std::wstring> vwszLog = QvOSDependent::Get_spOSDependent()->Get_vDesktopLog();
  ASSERT_EQ(vwszLog.size(), 1u);
  const std::wstring wszPrefix =
      L"url mailto:" + std::wstring(QvStlCommandFile::Get_wszMailRecipient()) + L"?subject=Song%3A%20" + spSlide->Get_wszName() + L"&body=";
  EXPECT_EQ(vwszLog[0].rfind(wszPrefix, 0), 0u) << QvUtf8::Encode(vwszLog[0]);
  // The song text's line breaks are CRLF in the body.
  EXPECT_NE(vwszLog[0].find(L"%0D%0A"), std::wstring::npos);
  // The body, decoded with CRLF read as LF, is the slide's plain text: its name, an empty line, the
  // author, the publisher and the tempo first.
  std::string szBody;
  const std::string szEncoded = QvUtf8::Encode(vwszLog[0].substr(wszPrefix.size()));
  for (std::size_t zi = 0; zi < szEncoded.size(); ++zi) {
    if (szEncoded[zi] == '%' && zi + 2 < szEncoded.size()) {
      szBody += static_cast<char>(std::stoi(szEncoded.substr(zi + 1, 2), nullptr, 16));
      zi += 2;
    } else {
      szBody += szEncoded[zi];
    }
  }
  std::wstring wszBody = QvUtf8::Decode(szBody);
  for (std::size_t zi; (zi = wszBody.find(L"\r\n")) != std::wstring::npos;) wszBody.replace(zi, 2, L"\n");
  std::wstring wszPlain;
  ASSERT_TRUE(QvSongSheet::Get_wszPlainText_FromSlide(*spSlide->Get_spTextScript(), wszPlain));
  EXPECT_EQ(wszBody, wszPlain);
  const std::wstring wszHead = spSlide->Get_wszName() + L"\n\nBy: ";
  EXPECT_EQ(wszPlain.rfind(wszHead, 0), 0u) << QvUtf8::Encode(wszPlain);
  EXPECT_NE(wszPlain.find(L"\nPublisher: "), std::wstring::npos);
  EXPECT_NE(wszPlain.find(L"\n\u2669=" + std::to_wstring(spSlide->Get_nBpm())), std::wstring::npos);
  EXPECT_NE(wszPlain.back(), L'\n');

  Library()->Clear();
  EXPECT_EQ(Run(L"email,0"), QV_CMDRESULT_WRONGPARAMS);
  EXPECT_EQ(Run(L"print,0"), QV_CMDRESULT_OK);
  // Without an instrument there is no link to open.
  EXPECT_EQ(Run(L"shop_instr_online,0"), QV_CMDRESULT_OK);
  EXPECT_EQ(QvOSDependent::Get_spOSDependent()->Get_vDesktopLog().size(), 1u);
}

TEST_F(QvCommandFileExportTest, TheTemplateTexturePanelCancelledIsWrongParameters) {
  QvTestPanels::CancelFilePanel();
  EXPECT_EQ(Run(L"export,instrument_texture"), QV_CMDRESULT_WRONGPARAMS);
  EXPECT_EQ(Manager()->Get_wszFeedback(), L"file(export,instrument_texture) ...Wrong paramaters");
  ASSERT_EQ(QvTestPanels::FilePanels().size(), 1u);
  EXPECT_EQ(QvTestPanels::FilePanels()[0].wszTitle, L"Export Template Texture File");
}

namespace {

// The colour most pixels of the picture have, as ImageMagick reads it ("255,0,0"); empty when
// the picture does not read.
std::string Get_szMostPixels(const fs::path& fsPicture) {
  int iStatus = -1;
  const std::string szHistogram =
      QvRunProgram({"/usr/bin/convert", fsPicture.string(), "-depth", "8", "-format", "%c", "histogram:info:-"},
                   &iStatus, false);
  if (iStatus != 0) return {};
  long nMost = -1;
  std::string szMost;
  std::istringstream lines(szHistogram);
  for (std::string szLine; std::getline(lines, szLine);) {
    const std::size_t zOpen = szLine.find('('), zClose = szLine.find(')');
    if (zOpen == std::string::npos || zClose == std::string::npos) continue;
    const long nCount = std::stol(szLine);
    if (nCount > nMost) {
      nMost = nCount;
      szMost = szLine.substr(zOpen + 1, zClose - zOpen - 1);
    }
  }
  return szMost;
}

}  // namespace

// The picture is drawn when it is exported: what the page kept from an earlier drawing (a new
// slide's is drawn before its scene is set up, a flat grey) is not what the view shows now.
TEST_F(QvCommandFileExportTest, TheImageExportDrawsTheSlideAsTheViewShowsItNow) {
  std::string szWhy;
  if (!QvHeadlessGL::MakeCurrent(QvGLTest::kWidth, QvGLTest::kHeight, &szWhy)) GTEST_SKIP() << szWhy;
  SavedSlide();
  const boost::shared_ptr<QvGeometry> spScene = QvLibrary::Get_spTarget_Top_Geometry();
  const boost::shared_ptr<QvItem> spPage = QvLibrary::Get_spTargetSlideCanvas();
  ASSERT_TRUE(spScene && spPage);
  // The page's frame mesh fills the frame behind the scene: its solid colour is what shows.
  double aBlue[4] = {0.0, 0.0, 1.0, 1.0}, aRed[4] = {1.0, 0.0, 0.0, 1.0};
  const QvScopedValue noVignette(boost::dynamic_pointer_cast<QvSlideCanvas>(spPage)->m_bImageVignette, false);
  spPage->Set_eFill(QV_PATHPART_FILL, QV_DRAWINGFILL_SOLID);
  spPage->Set_cColor(QV_PATHPART_FILL, aBlue);
  spPage->UpdateFrameMeshes();
  ASSERT_TRUE(spPage->UpdateFBOPreview(true));
  spPage->Set_cColor(QV_PATHPART_FILL, aRed);
  spPage->UpdateFrameMeshes();
  spPage->Set_bModified(true);
  // The widgets' drawing leaves its last clip rectangle set when a menu command runs.
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 8, 8);

  const fs::path fsPicture = m_fsFolder / "Slide.png";
  ASSERT_EQ(Export(L"image", fsPicture), QV_CMDRESULT_OK);
  EXPECT_EQ(Get_szMostPixels(fsPicture), "255,0,0") << "the page's fill as it is now";
  EXPECT_TRUE(spPage->Get_bModified()) << "an export is no save";
  GLint aiScissor[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_SCISSOR_BOX, aiScissor);
  EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST) && aiScissor[2] == 8) << "the caller's clip is given back";
  glDisable(GL_SCISSOR_TEST);
}

// The picture of a slide made by the create command shows its scene as the view does: the grid's
// dark lines cross the scene's grey.
TEST_F(QvCommandFileExportTest, TheImageOfANewSlideShowsItsScenesGrid) {
  std::string szWhy;
  if (!QvHeadlessGL::MakeCurrent(QvGLTest::kWidth, QvGLTest::kHeight, &szWhy)) GTEST_SKIP() << szWhy;
  SavedSlide();
  ASSERT_EQ(Manager()->Execute(L"create", L"slide,0"), QV_CMDRESULT_OK);
  const fs::path fsPicture = m_fsFolder / "Slide.png";
  ASSERT_EQ(Export(L"image", fsPicture), QV_CMDRESULT_OK);
  int iStatus = -1;
  // The share of pixels darker than grey 0.4 in every channel, as ImageMagick counts them.
  const std::string szDark = QvRunProgram({"/usr/bin/convert", fsPicture.string(), "-colorspace", "gray", "-threshold",
                                           "40%", "-negate", "-format", "%[fx:mean]", "info:"},
                                          &iStatus, false);
  ASSERT_EQ(iStatus, 0);
  EXPECT_GT(std::stod(szDark), 0.001) << "no grid line in the picture";
}

// Opening a lesson, or generating its instrument, reads the instrument's wood textures into the
// project, and each image read becomes the target entry: the picture exported is still the slide's,
// at its movie resolution, and the texture's file is not copied in its place.
TEST_F(QvCommandFileExportTest, TheImageExportIsTheSlideNotAnImageTheProjectReadLast) {
  std::string szWhy;
  if (!QvHeadlessGL::MakeCurrent(QvGLTest::kWidth, QvGLTest::kHeight, &szWhy)) GTEST_SKIP() << szWhy;
  SavedSlide();
  const fs::path fsWood = m_fsFolder / "Wood.png";
  int iStatus = -1;
  QvRunProgram({"/usr/bin/convert", "-size", "64x16", "xc:#8b4513", fsWood.string()}, &iStatus, false);
  ASSERT_EQ(iStatus, 0);
  boost::shared_ptr<QvMediaEntry> spWood;
  ASSERT_TRUE(Library()->GenNewMedia(QvLibrary::Get_spTargetProject(), L"Wood", QV_MEDIA_IMAGE, QV_IMAGE_BITMAP,
                                     QvBoostPath(fsWood), spWood));
  // As at an open: the image read last is the target entry, the one the project offers for export.
  spWood->Set_bTarget(true);
  boost::shared_ptr<QvMediaEntry> spOffered;
  ASSERT_TRUE(QvLibrary::Get_spExportableItem(QV_MEDIA_IMAGE, spOffered));
  ASSERT_EQ(spOffered, spWood);
  const boost::shared_ptr<QvItem> spPage = QvLibrary::Get_spTargetSlideCanvas();
  ASSERT_TRUE(spPage);
  double aRed[4] = {1.0, 0.0, 0.0, 1.0};
  const QvScopedValue noVignette(boost::dynamic_pointer_cast<QvSlideCanvas>(spPage)->m_bImageVignette, false);
  spPage->Set_eFill(QV_PATHPART_FILL, QV_DRAWINGFILL_SOLID);
  spPage->Set_cColor(QV_PATHPART_FILL, aRed);
  spPage->UpdateFrameMeshes();

  const fs::path fsPicture = m_fsFolder / "Slide.png";
  ASSERT_EQ(Export(L"image", fsPicture), QV_CMDRESULT_OK);
  unsigned nWidth = 0, nHeight = 0, nFps = 0;
  ASSERT_TRUE(Get_nMovieResolutionSize(spPage->Get_eMovieResolution(), nWidth, nHeight, nFps));
  const std::string szSize = QvRunProgram({"/usr/bin/identify", "-format", "%w %h %m", fsPicture.string()}, &iStatus, false);
  ASSERT_EQ(iStatus, 0);
  EXPECT_EQ(szSize, std::to_string(nWidth) + " " + std::to_string(nHeight) + " PNG") << "not the texture's 64 x 16";
  EXPECT_EQ(Get_szMostPixels(fsPicture), "255,0,0") << "the page's fill";
}

// ---- Instrument texture template ----

namespace {

// The instrument's first part takes a mesh of quads whose texture coordinates and stringed-texture
// regions the test chooses: the faces the template must fill are known here, not read back.
struct qvTemplateFace {
  double afU[4], afV[4];
  int aeRegion[4];
};

void Set_TemplateMesh(QvPolyMesh& mesh, const std::vector<qvTemplateFace>& vFaces) {
  const unsigned long nFaces = vFaces.size(), nPoints = 4 * nFaces;
  ASSERT_TRUE(mesh.AllocDataBuffers(QV_POLYGON_QUADS, mesh.Get_eNormal(), nPoints, nFaces, false, true));
  ASSERT_TRUE(mesh.AllocTexStringed());
  for (unsigned long f = 0; f < nFaces; ++f) {
    const unsigned long aulCorners[4] = {4 * f, 4 * f + 1, 4 * f + 2, 4 * f + 3};
    ASSERT_TRUE(mesh.Set_ulFace(static_cast<int>(f + 1), aulCorners));
    for (int c = 0; c < 4; ++c) {
      const int v = static_cast<int>(4 * f) + c + 1;
      ASSERT_TRUE(mesh.Set_fTexCoords(v, vFaces[f].afU[c], vFaces[f].afV[c]));
      ASSERT_TRUE(mesh.Set_eTexStringed(vFaces[f].aeRegion[c], v));
    }
  }
}

}  // namespace

// The template is the source texture with every face of one region filled white where its texture
// coordinates fall, v upwards; ImageMagick draws the same quads for the expectation, and the
// pixels on a face's edge, where two fill rules may differ by one, are not compared.
TEST_F(QvCommandFileExportTest, TheTemplateFillsTheFacesOfOneRegionAtTheirTextureCoordinates) {
  ASSERT_TRUE(Library()->GenNewProject(L"", true));
  QvTestPanels::AnswerFilePanel(Wide(m_fsFolder / "Song.lesson"));
  ASSERT_EQ(Run(L"save,0"), QV_CMDRESULT_OK);
  ASSERT_EQ(Manager()->Execute(L"create", L"geometry,0"), QV_CMDRESULT_OK);
  const boost::shared_ptr<QvGeometry> spInstrument = QvLibrary::Get_spTarget_Top_Geometry_Instrument();
  ASSERT_TRUE(spInstrument);
  // The instrument's first part and its first mesh, made here when the headless instrument has none.
  if (!spInstrument->Get_spGeometry(0)) {
    ASSERT_TRUE(spInstrument->Add(boost::make_shared<QvGeometry>(L"Body", QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_GUITAR, 0)));
  }
  const boost::shared_ptr<QvGeometry> spPart = spInstrument->Get_spGeometry(0);
  ASSERT_TRUE(spPart);
  if (!spPart->Get_spPolyMesh(0)) {
    ASSERT_TRUE(spPart->Add(boost::make_shared<QvPolyMesh>()));
  }
  const boost::shared_ptr<QvPolyMesh> spMesh = spPart->Get_spPolyMesh(0);
  ASSERT_TRUE(spMesh);
  constexpr int W = 40, H = 20;
  const std::vector<qvTemplateFace> vFaces = {
      {{0.1, 0.4, 0.4, 0.1}, {0.1, 0.1, 0.6, 0.6}, {0, 0, 0, 0}},  // one region: filled
      {{0.6, 0.9, 0.9, 0.6}, {0.1, 0.1, 0.5, 0.5}, {1, 1, 0, 1}},  // two regions: left alone
      {{0.6, 1.3, 1.3, 0.6}, {0.7, 0.7, 1.2, 1.2}, {2, 2, 2, 2}},  // past the edge: clipped there
  };
  Set_TemplateMesh(*spMesh, vFaces);

  const fs::path fsSource = m_fsFolder / "resources" / "kd_stringed_user.jpg";
  const fs::path fsTemplate = m_fsFolder / "template.png", fsExpected = m_fsFolder / "expected.png";
  int iStatus = -1;
  QvRunProgram({"/usr/bin/convert", "-size", "40x20", "xc:rgb(90,60,30)", fsSource.string()}, &iStatus);
  ASSERT_EQ(iStatus, 0);
  // The quads in the picture's rows, top first: a pixel row t·H from the bottom.
  std::vector<std::string> vszDraw = {"/usr/bin/convert", fsSource.string(), "-fill", "white"};
  const auto Px = [](double f, int n) { return std::clamp(static_cast<int>(f * n), 0, n - 1); };
  for (const qvTemplateFace& face : vFaces) {
    if (face.aeRegion[0] != face.aeRegion[1] || face.aeRegion[0] != face.aeRegion[2] || face.aeRegion[0] != face.aeRegion[3])
      continue;
    std::string szPolygon = "polygon";
    for (int c = 0; c < 4; ++c)
      szPolygon += " " + std::to_string(Px(face.afU[c], W)) + "," + std::to_string(H - 1 - Px(face.afV[c], H));
    vszDraw.insert(vszDraw.end(), {"-draw", szPolygon});
  }
  vszDraw.push_back(fsExpected.string());
  QvRunProgram(vszDraw, &iStatus);
  ASSERT_EQ(iStatus, 0);

  QvTestPanels::Clear();
  QvTestPanels::AnswerFilePanel(Wide(fsTemplate));
  ASSERT_EQ(Run(L"export,instrument_texture"), QV_CMDRESULT_OK);
  EXPECT_TRUE(QvTestPanels::Messages().empty());
  // Pixels whose 3x3 neighbourhood is one colour in the expectation must match it.
  const std::string szCompare =
      "import sys\nfrom PIL import Image\n"
      "a=Image.open(sys.argv[1]).convert('RGB');e=Image.open(sys.argv[2]).convert('RGB')\n"
      "assert a.size==e.size,(a.size,e.size)\nW,H=e.size;bad=0;white=0\n"
      "for y in range(H):\n for x in range(W):\n"
      "  n={e.getpixel((i,j)) for i in range(max(0,x-1),min(W,x+2)) for j in range(max(0,y-1),min(H,y+2))}\n"
      "  if len(n)!=1: continue\n"
      "  p=a.getpixel((x,y));q=e.getpixel((x,y));white+=q==(255,255,255)\n"
      "  bad+=max(abs(p[k]-q[k]) for k in range(3))>6\n"
      "print(bad,white)\n";
  const std::string szOut =
      QvRunProgram({"/usr/bin/python3", "-c", szCompare, fsTemplate.string(), fsExpected.string()}, &iStatus, false);
  ASSERT_EQ(iStatus, 0) << szOut;
  std::istringstream counts(szOut);
  int nBad = -1, nWhite = -1;
  counts >> nBad >> nWhite;
  EXPECT_EQ(nBad, 0);
  EXPECT_GT(nWhite, 40);  // both drawn faces have an inside to compare

  // A destination that cannot be written says so, and the command still answers 0.
  QvTestPanels::Clear();
  QvTestPanels::AnswerFilePanel(Wide(m_fsFolder / "no" / "such" / "folder" / "t.png"));
  EXPECT_EQ(Run(L"export,instrument_texture"), QV_CMDRESULT_OK);
  const std::vector<std::wstring> vMessages = QvTestPanels::Messages();
  EXPECT_NE(std::find(vMessages.begin(), vMessages.end(), L"Failed to write texture image"), vMessages.end());

  // A mesh without texture coordinates writes the source as it is.
  spMesh->DestroyDataBuffers();
  ASSERT_TRUE(spMesh->AllocDataBuffers(QV_POLYGON_QUADS, spMesh->Get_eNormal(), 4, 1, false, false));
  ASSERT_FALSE(spMesh->Get_bTexCoords());
  QvTestPanels::Clear();
  QvTestPanels::AnswerFilePanel(Wide(fsTemplate));
  ASSERT_EQ(Run(L"export,instrument_texture"), QV_CMDRESULT_OK);
  const std::string szFarthest = QvRunProgram(
      {"/usr/bin/python3", "-c",
       "import sys\nfrom PIL import Image\na=Image.open(sys.argv[1]).convert('RGB')\n"
       "print(a.size[0],a.size[1],max(max(abs(p[k]-(90,60,30)[k]) for k in range(3)) for p in a.getdata()))",
       fsTemplate.string()},
      &iStatus, false);
  ASSERT_EQ(iStatus, 0) << szFarthest;
  std::istringstream farthest(szFarthest);
  int nW = 0, nH = 0, nFarthest = 255;
  farthest >> nW >> nH >> nFarthest;
  EXPECT_EQ(nW, W);
  EXPECT_EQ(nH, H);
  EXPECT_LE(nFarthest, 6);
}

// The generated guitar's template is its body's layout: the body's mesh as an OBJ file gives it
// (its "vt" and "f" lines read by Python), each face whose corners lie in one field of the
// stringed texture (the top, the back, the sides band) filled white by ImageMagick, the faces
// across two fields left out; the export matches that but for the faces' edges.
TEST_F(QvCommandFileExportTest, TheGeneratedGuitarsTemplateIsItsBodysLayoutAsItsObjFileGivesIt) {
  ASSERT_TRUE(Library()->GenNewProject(L"", true));
  QvTestPanels::AnswerFilePanel(Wide(m_fsFolder / "Song.lesson"));
  ASSERT_EQ(Run(L"save,0"), QV_CMDRESULT_OK);
  ASSERT_EQ(Manager()->Execute(L"create", L"geometry,0"), QV_CMDRESULT_OK);
  const boost::shared_ptr<QvGeometry> spInstrument = QvLibrary::Get_spTarget_Top_Geometry_Instrument();
  ASSERT_TRUE(spInstrument);
  if (spInstrument->m_vspStringedParts[QV_STRINGEDPART_BODY].empty()) {
    // The headless scene's instrument has no parts: it takes the body of a guitar generated from
    // the program's own drawing.
    QvOSDependent::Get_spOSDependent()->Set_wszResourceFolder(L"");
    qvGeoInstrument eModel = QV_GEOINSTRUMENT_ACOUSTIC_STEEL;
    boost::shared_ptr<QvGeometry> spGuitar, spContainer;
    const bool bMade = QvGeoModeler::Get_spGeoModeler()->GenScene_INSTRUMENT(QV_INSTRUMENT_GUITAR, &eModel, spGuitar, spContainer);
    QvOSDependent::Get_spOSDependent()->Set_wszResourceFolder(Wide(m_fsFolder / "resources"));
    ASSERT_TRUE(bMade && spGuitar);
    ASSERT_FALSE(spGuitar->m_vspStringedParts[QV_STRINGEDPART_BODY].empty());
    const boost::shared_ptr<QvGeometry> spGenerated = spGuitar->m_vspStringedParts[QV_STRINGEDPART_BODY].front();
    ASSERT_TRUE(spInstrument->Add(spGenerated, true));
    spInstrument->m_vspStringedParts[QV_STRINGEDPART_BODY].push_back(spGenerated);
  }
  const boost::shared_ptr<QvGeometry> spBody = spInstrument->m_vspStringedParts[QV_STRINGEDPART_BODY].front();
  ASSERT_TRUE(spBody);
  // The OBJ file of the body holds the template's mesh and nothing else.
  ASSERT_EQ(spBody->Get_nItems(QV_GEOROOT_POLYMESH), 1u);
  ASSERT_EQ(spBody->Get_nItems(QV_GEOROOT_GEOMETRY), 0u);
  ASSERT_TRUE(spBody->Get_spPolyMesh(0)->Get_bTexCoords());
  const fs::path fsObj = m_fsFolder / "Body.obj";
  ASSERT_TRUE(QvUIFileIO::IOGeometry_Write(QvBoostPath(fsObj), spBody));

  const fs::path fsSource = m_fsFolder / "resources" / "kd_stringed_user.jpg";
  const fs::path fsTemplate = m_fsFolder / "template.png", fsExpected = m_fsFolder / "expected.png";
  int iStatus = -1;
  QvRunProgram({"/usr/bin/convert", "-size", "160x120", "xc:rgb(90,60,30)", fsSource.string()}, &iStatus);
  ASSERT_EQ(iStatus, 0);
  QvTestPanels::Clear();
  QvTestPanels::AnswerFilePanel(Wide(fsTemplate));
  ASSERT_EQ(Run(L"export,instrument_texture"), QV_CMDRESULT_OK);
  EXPECT_TRUE(QvTestPanels::Messages().empty());
  // The fields of the stringed texture as its picture lays them out (u, v from 0 to 1, v up).
  const std::string szCompare =
      "import sys\nfrom PIL import Image, ImageDraw\n"
      "obj, src, made, expected = sys.argv[1:5]\nvt, faces = [], []\n"
      "for line in open(obj):\n t = line.split()\n"
      " if t and t[0] == 'vt': vt.append((float(t[1]), float(t[2])))\n"
      " if t and t[0] == 'f': faces.append([int(c.split('/')[1]) for c in t[1:]])\n"
      "W, H = Image.open(src).size\n"
      "fields = [(0.01, 0.26, 0.49, 0.99), (0.51, 0.26, 0.99, 0.99), (0.01, 0.01, 0.99, 0.24)]\n"
      "def field(u, v):\n"
      " for k, (u0, v0, u1, v1) in enumerate(fields):\n"
      "  if u0 - 1e-5 <= u <= u1 + 1e-5 and v0 - 1e-5 <= v <= v1 + 1e-5: return k\n"
      " return -1\n"
      "px = lambda f, n: min(max(int(f * n), 0), n - 1)\ndraw, drawn = [], set()\n"
      "for f in faces:\n ks = {field(*vt[i - 1]) for i in f}\n"
      " if len(ks) != 1 or -1 in ks: continue\n drawn |= ks\n"
      " draw.append([(px(vt[i - 1][0], W), H - 1 - px(vt[i - 1][1], H)) for i in f])\n"
      // Drawn by PIL: a finely drawn body has more polygons than a convert command line holds.
      "pic = Image.open(src).convert('RGB'); pen = ImageDraw.Draw(pic)\n"
      "for poly in draw: pen.polygon(poly, fill=(255, 255, 255))\n"
      "pic.save(expected)\n"
      "a = Image.open(made).convert('RGB'); e = Image.open(expected).convert('RGB')\n"
      "assert a.size == e.size, (a.size, e.size)\nbad = white = 0\n"
      "for y in range(H):\n for x in range(W):\n"
      "  n = {e.getpixel((i, j)) for i in range(max(0, x - 1), min(W, x + 2)) for j in range(max(0, y - 1), min(H, y + 2))}\n"
      "  if len(n) != 1: continue\n"
      "  p = a.getpixel((x, y)); q = e.getpixel((x, y)); white += q == (255, 255, 255)\n"
      "  bad += max(abs(p[k] - q[k]) for k in range(3)) > 6\n"
      "print(bad, white, len(faces), len(draw), len(drawn))\n";
  const std::string szOut = QvRunProgram(
      {"/usr/bin/python3", "-c", szCompare, fsObj.string(), fsSource.string(), fsTemplate.string(), fsExpected.string()},
      &iStatus, false);
  ASSERT_EQ(iStatus, 0) << szOut;
  std::istringstream counts(szOut);
  int nBad = -1, nWhite = -1, nFaces = -1, nDrawn = -1, nFields = -1;
  counts >> nBad >> nWhite >> nFaces >> nDrawn >> nFields;
  EXPECT_EQ(nBad, 0) << szOut;
  // The body's faces lie in all three fields, a few across two, and cover much of the picture.
  EXPECT_EQ(nFields, 3) << szOut;
  EXPECT_GT(nDrawn, nFaces / 2) << szOut;
  EXPECT_LT(nDrawn, nFaces) << szOut;
  EXPECT_GT(nWhite, 160 * 120 / 5) << szOut;
}
