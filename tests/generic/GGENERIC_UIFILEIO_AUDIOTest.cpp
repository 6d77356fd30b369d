// Audio media files: WAVs checked with soxi and sox, the side-car parsed with pugixml, extensions
// in any case, the mono mix of a stereo fixture, one file under two names, and the refusals with
// their messages.
#include "generic/files/GGENERIC_UIFILEIO.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <unistd.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "basics/QvUtf8.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "sound/GSOUND_AUDIO.h"
#include "support/QvRunProgram.h"
#include "support/QvTestPanels.h"

namespace {

namespace fs = std::filesystem;

std::string Soxi(const std::string& szOption, const fs::path& path) {
  int iStatus = 0;
  std::string sz = QvRunProgram({"/usr/bin/soxi", szOption, path.string()}, &iStatus);
  EXPECT_EQ(iStatus, 0) << sz;
  while (!sz.empty() && (sz.back() == '\n' || sz.back() == ' ')) sz.pop_back();
  return sz;
}

// Every file of the folder with its bytes, to show that reading changed nothing on disk.
std::map<fs::path, std::string> FolderBytes(const fs::path& fsFolder) {
  std::map<fs::path, std::string> map;
  for (const fs::directory_entry& entry : fs::directory_iterator(fsFolder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    map[entry.path().filename()] = std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  return map;
}

class AudioMediaFiles : public testing::Test {
protected:
  void SetUp() override {
    char szDir[] = "/tmp/fileio_audio_XXXXXX";
    ASSERT_NE(mkdtemp(szDir), nullptr);
    m_path = szDir;
    QvTestPanels::Clear();
  }
  void TearDown() override { fs::remove_all(m_path); }
  std::wstring Path(const char* szName) const { return QvWidePath(m_path / szName); }
  // Seconds of mono 44,100 Hz, every sample the value.
  static boost::shared_ptr<QvAudio> Mono(double fSeconds, float fValue) {
    const boost::shared_ptr<QvAudio> spAudio = boost::make_shared<QvAudio>(nullptr);
    const std::vector<float> vf(static_cast<std::size_t>(44100 * fSeconds), fValue);
    EXPECT_TRUE(spAudio->Init(nullptr, 44100.0, 1, vf.size(), vf.data(), false));
    return spAudio;
  }
  // A stereo WAV of sox's making: left full scale (32767), right 0.
  fs::path StereoFixture(const char* szName, int nFrames) const {
    const fs::path raw = m_path / "stereo.raw", path = m_path / szName;
    {
      std::ofstream out(raw, std::ios::binary);
      const unsigned char abFrame[4] = {0xFF, 0x7F, 0x00, 0x00};
      for (int f = 0; f < nFrames; ++f) out.write(reinterpret_cast<const char*>(abFrame), 4);
    }
    int iStatus = 0;
    const std::string szOut = QvRunProgram({"/usr/bin/sox", "-t", "raw", "-r", "44100", "-e", "signed", "-b", "16", "-c", "2",
                                          "-L", raw.string(), path.string()},
                                         &iStatus);
    EXPECT_EQ(iStatus, 0) << szOut;
    fs::remove(raw);
    return path;
  }
  fs::path m_path;
  QvUIFileIO& m_io = *QvUIFileIO::Get_spUIFileIO();
  boost::shared_ptr<QvMediaEntry> m_spNoEntry;
};

TEST_F(AudioMediaFiles, TenSecondsOfMonoAreA32BitWavOfTheSameFrames) {
  boost::shared_ptr<QvAudio> spAudio = Mono(10.0, 0.25f);
  ASSERT_TRUE(m_io.IOAudio_Write(Path("x.wav").c_str(), spAudio));
  EXPECT_EQ(Soxi("-s", m_path / "x.wav"), "441000");
  EXPECT_EQ(Soxi("-r", m_path / "x.wav"), "44100");
  EXPECT_EQ(Soxi("-c", m_path / "x.wav"), "1");
  EXPECT_EQ(Soxi("-b", m_path / "x.wav"), "32");
  EXPECT_EQ(Soxi("-e", m_path / "x.wav"), "Signed Integer PCM");
  // Writers accept the extensions readers accept: Take.WAV is saved and read back.
  ASSERT_TRUE(m_io.IOAudio_Write(Path("Take.WAV").c_str(), spAudio));
  boost::shared_ptr<QvAudio> spRead = boost::make_shared<QvAudio>(nullptr);
  ASSERT_TRUE(m_io.IOAudio_Read(Path("Take.WAV").c_str(), spRead, m_spNoEntry));
  EXPECT_EQ(spRead->Get_nFrames(), 441000u);
  EXPECT_NEAR(spRead->Get_fValue_direct(1234, QV_STEREOSIDE_LEFT), 0.25f, 1e-6f);
  EXPECT_DOUBLE_EQ(spRead->Get_fSavedMSecs(), 10000.0);
  EXPECT_FALSE(spRead->Get_bModified());
  // Names reach libsndfile as their UTF-8 bytes.
  ASSERT_TRUE(m_io.IOAudio_Write(Path("Übung ♪.wav").c_str(), spAudio));
  EXPECT_EQ(Soxi("-s", m_path / "Übung ♪.wav"), "441000");
  EXPECT_TRUE(QvTestPanels::Messages().empty());
}

TEST_F(AudioMediaFiles, FormatsThatCannotHold32BitPcmAreRefusedAndWriteNothing) {
  boost::shared_ptr<QvAudio> spAudio = Mono(0.1, 0.0f);
  for (const char* szName : {"x.flac", "x.htk", "x.ogg"}) {
    QvTestPanels::Clear();
    EXPECT_FALSE(m_io.IOAudio_Write(Path(szName).c_str(), spAudio)) << szName;
    EXPECT_TRUE(QvTestPanels::Shown(L"sf format error when writing audio\n")) << szName;
    EXPECT_FALSE(fs::exists(m_path / szName));
  }
  EXPECT_TRUE(fs::is_empty(m_path));
}

TEST_F(AudioMediaFiles, AFailedWriteLeavesTheGoodFileInPlace) {
  boost::shared_ptr<QvAudio> spAudio = Mono(1.0, 0.5f);
  ASSERT_TRUE(m_io.IOAudio_Write(Path("keep.wav").c_str(), spAudio));
  const std::uintmax_t nBytes = fs::file_size(m_path / "keep.wav");
  // A folder that holds something where the temporary file would go makes the write fail.
  fs::create_directories(m_path / "keep.~write.wav" / "in the way");
  boost::shared_ptr<QvAudio> spOther = Mono(2.0, 0.5f);
  EXPECT_FALSE(m_io.IOAudio_Write(Path("keep.wav").c_str(), spOther));
  EXPECT_EQ(fs::file_size(m_path / "keep.wav"), nBytes);
  EXPECT_EQ(Soxi("-s", m_path / "keep.wav"), "44100");
  EXPECT_TRUE(QvTestPanels::Shown(L"error opening file\n"));
}

TEST_F(AudioMediaFiles, TheSideCarDescribesTheItemAndReadsBackAsSilence) {
  boost::shared_ptr<QvAudio> spAudio = Mono(10.0, 0.5f);
  spAudio->Set_wfsPath(QvBoostPath(m_path / "Täke 1.wav"));
  ASSERT_TRUE(m_io.IOAudio_Write(Path("X.XAA").c_str(), spAudio));
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file((m_path / "X.XAA").c_str(), pugi::parse_default | pugi::parse_declaration));
  EXPECT_STREQ(doc.first_child().attribute("version").value(), "1.0");
  const pugi::xml_node audio = doc.child("audio");
  ASSERT_TRUE(audio);
  EXPECT_STREQ(audio.attribute("filename").value(), "Täke 1.wav");
  EXPECT_STREQ(audio.attribute("fsamplerate").value(), "44100.000000");
  EXPECT_STREQ(audio.attribute("nchannels").value(), "1");
  EXPECT_STREQ(audio.attribute("fduration_secs").value(), "10.000000");
  EXPECT_STREQ(audio.first_attribute().name(), "filename");
  EXPECT_STREQ(audio.last_attribute().name(), "fduration_secs");

  boost::shared_ptr<QvAudio> spRead = boost::make_shared<QvAudio>(nullptr);
  boost::shared_ptr<QvMediaEntry> spEntry = boost::make_shared<QvMediaEntry>();
  ASSERT_TRUE(m_io.IOAudio_Read(Path("X.XAA").c_str(), spRead, spEntry));
  EXPECT_EQ(spRead->Get_nFrames(), 441000u);
  EXPECT_EQ(spRead->Get_nChannels(), 1u);
  EXPECT_EQ(spRead->Get_fValue_direct(441000 / 2, QV_STEREOSIDE_LEFT), 0.0f);
  EXPECT_EQ(QvStdPath(spRead->Get_wfsPath()), m_path / "X.XAA");
  // The entry that named another file moves to the one read.
  EXPECT_EQ(QvStdPath(spEntry->Get_wfsPath()), m_path / "X.XAA");
}

// A side-car of a sound whose name is no UTF-8 (Latin-1, as old disks give it) names the sound by
// its bytes: the side-car is well-formed for xmllint, and the sound beside it, longer than a silence
// alone may be, bounds what the side-car may ask for.
TEST_F(AudioMediaFiles, ASideCarOfALatinOneNamedSoundNamesItByItsBytes) {
  boost::shared_ptr<QvAudio> spAudio = Mono(135.0, 0.25f);
  ASSERT_TRUE(m_io.IOAudio_Write(Path("caf\xE9.wav").c_str(), spAudio));
  spAudio->Set_wfsPath(QvBoostPath(m_path / "caf\xE9.wav"));
  ASSERT_TRUE(m_io.IOAudio_Write(Path("caf\xE9.xaa").c_str(), spAudio));
  int iStatus = -1;
  const std::string szLint = QvRunProgram({"/usr/bin/xmllint", "--noout", (m_path / "caf\xE9.xaa").string()}, &iStatus);
  EXPECT_EQ(iStatus, 0) << szLint;
  boost::shared_ptr<QvAudio> spRead = boost::make_shared<QvAudio>(nullptr);
  ASSERT_TRUE(m_io.IOAudio_Read(Path("caf\xE9.xaa").c_str(), spRead, m_spNoEntry))
      << (QvTestPanels::Messages().empty() ? std::string() : QvUtf8::Encode(QvTestPanels::Messages().back()));
  EXPECT_EQ(spRead->Get_nFrames(), spAudio->Get_nFrames());
}

// An audio element anywhere but a side-car has no sound file behind it: it may describe a silence
// of a minute of 48 kHz stereo at the most, whatever length it claims (a 100-byte slide asked for
// half a gigabyte).
TEST_F(AudioMediaFiles, AnAudioElementOutsideASideCarHoldsAMinuteAtTheMost) {
  const struct {
    const char* szSeconds;
    bool bRead;
  } aCases[] = {{"30", true}, {"60", true}, {"60.5", false}, {"1398", false}};
  for (const auto& c : aCases) {
    const std::string szText = std::string("<audio filename=\"Take.wav\" fsamplerate=\"48000\" nchannels=\"2\" "
                                           "fduration_secs=\"") + c.szSeconds + "\" />";
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(szText.c_str()));
    QvAudio audio(nullptr);
    EXPECT_EQ(QvUIFileIO::IOAudio_Read_XmlAttributes(doc.child("audio"), audio), c.bRead) << c.szSeconds;
    EXPECT_EQ(audio.Get_nFrames(), c.bRead ? static_cast<unsigned>(std::atof(c.szSeconds) * 48000) : 0u) << c.szSeconds;
  }
}

TEST_F(AudioMediaFiles, ASideCarStandsAlone) {
  const auto Write = [&](const char* szName, const char* szXml) {
    std::ofstream(m_path / szName) << "<?xml version=\"1.0\" ?>\n" << szXml;
    return Path(szName);
  };
  boost::shared_ptr<QvAudio> spFirst = boost::make_shared<QvAudio>(nullptr);
  ASSERT_TRUE(m_io.IOAudio_Read(
      Write("a.xaa", "<audio filename=\"a.wav\" fsamplerate=\"8000\" nchannels=\"2\" fduration_secs=\"1\"/>").c_str(),
      spFirst, m_spNoEntry));
  EXPECT_EQ(spFirst->Get_nChannels(), 2u);
  // What a side-car leaves out is 0, not the value of the one read before.
  boost::shared_ptr<QvAudio> spSecond = boost::make_shared<QvAudio>(nullptr);
  ASSERT_TRUE(m_io.IOAudio_Read(Write("b.xaa", "<audio fduration_secs=\"1\" fsamplerate=\"8000\"/>").c_str(), spSecond,
                                m_spNoEntry));
  EXPECT_EQ(spSecond->Get_nChannels(), 0u);
  EXPECT_EQ(spSecond->Get_nFrames(), 8000u);
  // A length beyond what a sound may hold is refused before anything is allocated.
  boost::shared_ptr<QvAudio> spHuge = boost::make_shared<QvAudio>(nullptr);
  EXPECT_FALSE(m_io.IOAudio_Read(
      Write("c.xaa", "<audio fsamplerate=\"192000\" nchannels=\"64\" fduration_secs=\"1e12\"/>").c_str(), spHuge,
      m_spNoEntry));
  EXPECT_EQ(spHuge->Get_pfFrames(), nullptr);
  boost::shared_ptr<QvAudio> spBroken = boost::make_shared<QvAudio>(nullptr);
  EXPECT_FALSE(m_io.IOAudio_Read(Write("d.xaa", "<audio fsamplerate=").c_str(), spBroken, m_spNoEntry));
}

TEST_F(AudioMediaFiles, CompressedAndMissingFiles) {
  boost::shared_ptr<QvAudio> spAudio = boost::make_shared<QvAudio>(nullptr);
  // Compressed sound goes to its own reader, which says once why a file is not read.
  for (const char* szName : {"song.mp3", "song.M4A", "clip.mp4"}) {
    QvTestPanels::Clear();
    EXPECT_FALSE(m_io.IOAudio_Read(Path(szName).c_str(), spAudio, m_spNoEntry)) << szName;
    EXPECT_EQ(QvTestPanels::QuestionTitles(), std::vector<std::wstring>{L"error opening file\n"}) << szName;
    EXPECT_TRUE(QvTestPanels::Shown(L"IOAudio Read\nThe file \"" + Path(szName) + L"\" cannot be read: it does not exist."))
        << szName;
  }
  EXPECT_EQ(spAudio->Get_pfFrames(), nullptr);
  QvTestPanels::Clear();
  EXPECT_FALSE(m_io.IOAudio_Read(Path("missing.wav").c_str(), spAudio, m_spNoEntry));
  // libsndfile's reason for a file that is not there.
  ASSERT_EQ(QvTestPanels::Messages().size(), 1u);
  EXPECT_EQ(QvTestPanels::Messages()[0].rfind(L"IOAudio Read\nThe file \"" + Path("missing.wav") + L"\" cannot be read: ", 0), 0u);
  EXPECT_NE(QvTestPanels::Messages()[0].find(L"No such file"), std::wstring::npos) << QvTestPanels::Messages()[0];
  std::uint32_t nFrames = 7, nChannels = 7;
  double fRate = 7.0;
  EXPECT_FALSE(m_io.IOAudio_GetFileParams(Path("missing.wav").c_str(), nFrames, fRate, nChannels));
  EXPECT_TRUE(QvTestPanels::Shown(L"IOAudio Read\nThe file \"" + Path("missing.wav") +
                                  L"\" cannot be read: it does not open as a sound file."));
  EXPECT_EQ(nFrames, 7u);
}

TEST_F(AudioMediaFiles, AStereoFileMixesToTheMeansOfItsChannels) {
  const fs::path stereo = StereoFixture("stereo.wav", 3000);
  std::uint32_t nFrames = 0, nChannels = 0;
  double fRate = 0.0;
  ASSERT_TRUE(m_io.IOAudio_GetFileParams(QvWidePath(stereo).c_str(), nFrames, fRate, nChannels));
  ASSERT_EQ(nChannels, 2u);
  ASSERT_TRUE(m_io.IOAudio_MixToMono(QvWidePath(stereo).c_str(), Path("mono.wav").c_str()));
  EXPECT_EQ(Soxi("-c", m_path / "mono.wav"), "1");
  EXPECT_EQ(Soxi("-s", m_path / "mono.wav"), "3000");
  boost::shared_ptr<QvAudio> spMono = boost::make_shared<QvAudio>(nullptr);
  ASSERT_TRUE(m_io.IOAudio_Read(Path("mono.wav").c_str(), spMono, m_spNoEntry));
  for (unsigned f : {0u, 1500u, 2999u}) EXPECT_NEAR(spMono->Get_fValue_direct(f, QV_STEREOSIDE_LEFT), 0.5f, 1e-3f) << f;
}

TEST_F(AudioMediaFiles, MixingRefusesOneFileUnderTwoNamesAndMonoInput) {
  const fs::path stereo = StereoFixture("a.wav", 100);
  const fs::path cwd = fs::current_path();
  fs::current_path(m_path);
  EXPECT_FALSE(m_io.IOAudio_MixToMono(L"./a.wav", L"a.wav"));
  EXPECT_FALSE(m_io.IOAudio_MixToMono(L"a.wav", QvWidePath(m_path / "sub" / ".." / "a.wav").c_str()));
  fs::current_path(cwd);
  EXPECT_TRUE(QvTestPanels::Shown(L"Input and output file names are the same."));
  EXPECT_EQ(Soxi("-c", stereo), "2");

  ASSERT_TRUE(m_io.IOAudio_MixToMono(QvWidePath(stereo).c_str(), Path("m.wav").c_str()));
  QvTestPanels::Clear();
  EXPECT_FALSE(m_io.IOAudio_MixToMono(Path("m.wav").c_str(), Path("n.wav").c_str()));
  EXPECT_TRUE(QvTestPanels::Shown(L"Input file '" + Path("m.wav") + L"' already mono."));
  EXPECT_FALSE(fs::exists(m_path / "n.wav"));
  EXPECT_FALSE(m_io.IOAudio_MixToMono(Path("none.wav").c_str(), Path("n.wav").c_str()));
  EXPECT_TRUE(QvTestPanels::Shown(L"Not able to open input file '" + Path("none.wav") + L"'"));
}

}  // namespace

// The damaged sound files of tests/generic/data/damaged-sound (made by its gen.py), each with the
// title of the alert the user reads, or none when the file reads, the reason the alert gives after
// the file's name (below its text "IOAudio Read"), and the frames it reads as. A failed read leaves
// the item without samples and the entry where it was; no file of the folder changes.
TEST_F(AudioMediaFiles, EveryDamagedSoundFileReadsOrGivesAClearAlert) {
  const wchar_t* const kOpen = L"error opening file\n";
  const wchar_t* const kShort = L"could not read the whole file";
  const wchar_t* const kTooMuch = L"it asks for more samples than the sound it describes holds.";
  const struct {
    const char* szFile;
    const wchar_t* wszTitle;  // nullptr: the file reads
    const wchar_t* wszWhy;    // the reason's text, nullptr: libsndfile's own (not empty)
    unsigned nFrames;
  } aCases[] = {
      {"empty.wav", kOpen, nullptr, 0},
      {"text.wav", kOpen, nullptr, 0},
      {"riff-not-wave.wav", kOpen, nullptr, 0},
      {"midi-named-wav.wav", kOpen, nullptr, 0},
      {"unknown-codec.wav", kOpen, nullptr, 0},
      {"zero-channels.wav", kOpen, nullptr, 0},
      {"zero-rate.wav", kOpen, nullptr, 0},
      {"huge-channels.wav", kOpen, nullptr, 0},
      // A data chunk longer than the file is read as far as the file goes, as other players do.
      {"header-only.wav", nullptr, nullptr, 0},
      {"truncated.wav", nullptr, nullptr, 4410},
      {"truncated.aiff", nullptr, nullptr, 1440},
      {"odd-bits.wav", nullptr, nullptr, 4410},
      {"nan-samples.wav", nullptr, nullptr, 4},
      {"short-take.wav", nullptr, nullptr, 100},
      {"header-only.aiff", kOpen, nullptr, 0},
      {"header-only.ogg", kOpen, nullptr, 0},
      {"truncated.ogg", kOpen, nullptr, 0},
      {"header-only.flac", kShort, L"it ends before the last frame its header counts.", 0},
      {"truncated.flac", kShort, L"it ends before the last frame its header counts.", 0},
      // Side-cars: a length no sound may hold, negative counts, no XML, cut off, another root.
      {"huge-length.xaa", kOpen, kTooMuch, 0},
      {"negative.xaa", kOpen, L"it gives a negative sample rate, channel count or length.", 0},
      {"not-xml.xaa", kOpen, nullptr, 0},
      {"truncated.xaa", kOpen, nullptr, 0},
      {"wrong-root.xaa", kOpen, L"it holds a \"slide\" element, not a sound's description.", 0},
      // Found by fuzzing: a name of broken UTF-8 that runs to the end of the text.
      {"utf8-lead-in-attribute-name.xaa", kOpen, nullptr, 0},
      // Values that are no numbers are left out, as a side-car that does not say them.
      {"not-a-number.xaa", nullptr, nullptr, 0},
      // A side-car may ask for what the sound file beside it holds, and no more; one alone, for a
      // minute of 48 kHz stereo: 85 bytes asking for 1398 s (537 MB) are refused.
      {"describes-its-sound.xaa", nullptr, nullptr, 100},
      {"claims-more-than-its-sound.xaa", kOpen, kTooMuch, 0},
      {"claims-more-channels.xaa", kOpen, kTooMuch, 0},
      {"silence-too-long.xaa", kOpen, kTooMuch, 0},
      {"silence-a-minute.xaa", nullptr, nullptr, 2880000},
  };
  const fs::path fsData = fs::path("tests") / "generic" / "data" / "damaged-sound";
  const std::map<fs::path, std::string> mapBefore = FolderBytes(fsData);
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.szFile);
    QvTestPanels::Clear();
    boost::shared_ptr<QvAudio> spAudio = boost::make_shared<QvAudio>(nullptr);
    boost::shared_ptr<QvMediaEntry> spEntry = boost::make_shared<QvMediaEntry>();
    spEntry->Set_wfsPath(QvBoostPath(m_path / "Before.wav"));
    bool bRead = !c.wszTitle;
    EXPECT_NO_THROW(bRead = m_io.IOAudio_Read(QvWidePath(fsData / c.szFile).c_str(), spAudio, spEntry));
    EXPECT_EQ(bRead, !c.wszTitle);
    const std::vector<qvPanelRecord> vPanels = QvOSDependent::Get_spOSDependent()->Get_vPanelLog();
    ASSERT_EQ(vPanels.size(), c.wszTitle ? 1u : 0u);
    EXPECT_EQ(spAudio->Get_nFrames(), c.nFrames);
    if (c.wszTitle) {
      EXPECT_EQ(vPanels[0].wszTitle, c.wszTitle);
      const std::wstring wszNamed = L"IOAudio Read\nThe file \"" + QvWidePath(fsData / c.szFile) + L"\" cannot be read: ";
      ASSERT_EQ(vPanels[0].wszMessage.substr(0, wszNamed.size()), wszNamed);
      const std::wstring wszWhy = vPanels[0].wszMessage.substr(wszNamed.size());
      if (c.wszWhy) {
        EXPECT_EQ(wszWhy, c.wszWhy);
      }
      EXPECT_GT(wszWhy.size(), 3u);
      EXPECT_EQ(spAudio->Get_pfFrames(), nullptr);
      EXPECT_EQ(QvStdPath(spEntry->Get_wfsPath()), m_path / "Before.wav");
      continue;
    }
    for (unsigned zi = 0; zi < spAudio->Get_nFrames() * spAudio->Get_nChannels(); ++zi)
      ASSERT_TRUE(std::isfinite(spAudio->Get_pfFrames()[zi])) << zi;
  }
  EXPECT_EQ(FolderBytes(fsData), mapBefore);
}

// Samples that are no numbers read as silence; the others keep their values.
TEST_F(AudioMediaFiles, SamplesThatAreNoNumbersReadAsSilence) {
  boost::shared_ptr<QvAudio> spAudio = boost::make_shared<QvAudio>(nullptr);
  const fs::path fsFile = fs::path("tests") / "generic" / "data" / "damaged-sound" / "nan-samples.wav";
  ASSERT_TRUE(m_io.IOAudio_Read(QvWidePath(fsFile).c_str(), spAudio, m_spNoEntry));
  ASSERT_EQ(spAudio->Get_nFrames(), 4u);
  const std::vector<float> vfRead(spAudio->Get_pfFrames(), spAudio->Get_pfFrames() + 4);
  EXPECT_EQ(vfRead, (std::vector<float>{0.0f, 0.0f, 0.0f, 0.5f}));
}
