// The movie-writing family: sound resources laid out as the Sound Manager defines them, read into
// their descriptions (a table of headers, damaged ones among them); a movie of three item images
// and the sound resource written through the FFmpeg services and read back by ffprobe and ffmpeg;
// a failed write leaving no file; two movies assembled only when the second sound track is AC-3.
#include "generic/document/QvOSDependent_MOVIE.h"

#include "QvMovieFFmpeg.h"
#include "basics/QvOSDependent.h"
#include "basics/QvScopedValue.h"
#include "basics/QvUtf8.h"
#include "generic/base/GGENERIC_ENUMS_MOVIE.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"
#include "generic/document/GGENERIC_TRACK_MOVIE.h"
#include "images/QvImageStl.h"
#include "images/QvMovie.h"
#include "support/QvRunProgram.h"
#include "support/QvTestPanels.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Writes the low nBytes of n, high byte first, as the Sound Manager's big-endian fields need. The
// vector grows with zeros and never shrinks, so bytes skipped between two calls read as zero and a
// later call can overwrite a field in place.
void Put(Bytes& v, std::size_t nAt, std::uint64_t n, int nBytes) {
  if (v.size() < nAt + nBytes) v.resize(nAt + nBytes);
  // For 0x8051 in two bytes the shifts are 8 and then 0, which gives 0x80 and 0x51.
  for (int zi = 0; zi < nBytes; ++zi) v[nAt + zi] = static_cast<std::uint8_t>(n >> (8 * (nBytes - 1 - zi)));
}

// A standard sound header (22 bytes): length, rate (16.16), encoding 0, base note 60.
Bytes StandardHeader(std::uint32_t nLength, std::uint32_t nRate) {
  // Byte 20, the encoding, keeps its zero here; that is what marks the header as standard. The
  // data follows the 22nd byte directly.
  Bytes v(22, 0);
  Put(v, 4, nLength, 4);
  Put(v, 8, nRate, 4);
  v[21] = 60;
  return v;
}

// An extended (0xFF) or compressed (0xFE) sound header (64 bytes).
Bytes LongHeader(std::uint8_t nEncoding, std::uint32_t nChannels, std::uint32_t nFrames, std::uint16_t nSampleSize,
                 std::uint16_t nCompression = 0) {
  Bytes v(64, 0);
  // Offset 4 holds the channel count here, while a standard header keeps its length there. A
  // reader must therefore look at the encoding in byte 20, at the same place in both layouts,
  // before it can interpret this field.
  Put(v, 4, nChannels, 4);
  Put(v, 8, 22050u << 16, 4);
  v[20] = nEncoding;
  Put(v, 22, nFrames, 4);
  // The two long headers share their first 26 bytes and their size but keep the sample size at
  // different offsets, 48 and 62. The compression number exists only in the compressed one, so
  // nCompression is ignored for 0xFF.
  if (nEncoding == 0xFF) {
    Put(v, 48, nSampleSize, 2);
  } else {
    Put(v, 56, nCompression, 2);
    Put(v, 62, nSampleSize, 2);
  }
  return v;
}

// A 'snd ' resource whose one command (bufferCmd, or soundCmd for format 2, with the data-pointer
// flag) points at the header that follows it, then nData bytes of a ramp.
Bytes Resource(int nFormat, const Bytes& vHeader, std::size_t nData) {
  // nData is independent of the length in the header, so a caller can build a resource whose data
  // is shorter than promised, as the damaged cases do.
  Bytes v;
  if (nFormat == 1) {
    Put(v, 0, 1, 2);        // format
    Put(v, 2, 1, 2);        // one data format
    Put(v, 4, 5, 2);        // sampled synthesizer
    Put(v, 6, 0, 4);        // its initialisation
    Put(v, 10, 1, 2);       // one command
    Put(v, 12, 0x8051, 2);  // bufferCmd, data-pointer flag
    Put(v, 16, 20, 4);      // the header at 20
  } else {
    Put(v, 0, 2, 2);
    Put(v, 2, 0, 2);  // reference count
    Put(v, 4, 1, 2);
    Put(v, 6, 0x8050, 2);  // soundCmd, data-pointer flag
    Put(v, 10, 14, 4);     // the header at 14
  }
  // The last Put ends at byte 20 for format 1 (2+2+2+4+2+8) and at byte 14 for format 2 (2+2+2+8),
  // so the header lands exactly where the command points. A field added before it must move the
  // offset written in the command too.
  v.insert(v.end(), vHeader.begin(), vHeader.end());
  for (std::size_t zi = 0; zi < nData; ++zi) v.push_back(static_cast<std::uint8_t>(zi * 7));
  return v;
}

// Counts whole-string matches only: a message with further text after the words is not counted,
// and the trailing space in "GetSndHdrOffset " matters.
std::size_t Count(const std::vector<std::wstring>& v, const std::wstring& wsz) {
  return static_cast<std::size_t>(std::count(v.begin(), v.end(), wsz));
}

}  // namespace

// The sound header's offset, the description and the data of each kind of header; every corrupt
// one is said once and gives no data.
TEST(QvSoundResourceTest, EachHeaderGivesItsDescriptionAndDataAndADamagedOneNone) {
  // One row of the table: a resource and what the reader must give for it. On corrupt rows the
  // fields that could still be read keep their values, so a row may expect a format and channels
  // together with a size of 0.
  struct QvCase {
    const char* szWhat;
    Bytes vResource;
    std::size_t nHeader;  // expected header offset (0: none found)
    const char* szFormat;
    unsigned nChannels, nSampleSize;
    std::uint32_t nSamples, nSize;
    std::size_t nDataOffset;
    bool bCorrupt;
  };
  // Format 1 with no data formats and no commands: well formed as far as it goes, but nothing
  // points at a header.
  const Bytes vNoCommand = {0, 1, 0, 0, 0, 0};
  // The offset is replaced after building. Added to the 22 header bytes in 32 bits, 0xFFFFFFF0
  // wraps to 6, so a bounds check made in that width would let it pass. The row expects the offset
  // itself to be returned as found and the corruption to be said when the description is made.
  Bytes vFarOffset = Resource(1, StandardHeader(10, 22050u << 16), 10);
  Put(vFarOffset, 16, 0xFFFFFFF0u, 4);
  Bytes vManyModifiers = Resource(1, StandardHeader(10, 22050u << 16), 10);
  // 65535 data formats of 6 bytes each would put the commands at about 393000, in a resource of 52
  // bytes.
  Put(vManyModifiers, 2, 0xFFFF, 2);
  // Format 2 claiming 65535 commands, with only two bytes of the first one present.
  Bytes vManyCommands = {0, 2, 0, 0, 0xFF, 0xFF, 0, 1};
  // The expected data offset is the header's offset plus its size: 20+22=42, 14+22=36 and
  // 20+64=84. The size of the extended row is 1000 frames of 2 channels of 2 bytes, 4000. The MACE
  // rows expect six samples for a frame, 600 for 100. In the row with 0x7FFFFFFF frames the size
  // comes to 8589934588 bytes, more than 32 bits can hold.
  const std::vector<QvCase> vCases = {
      {"standard, format 1", Resource(1, StandardHeader(22050, 22050u << 16), 22050), 20, "raw ", 1, 8, 22050, 22050,
       42, false},
      {"standard, format 2", Resource(2, StandardHeader(100, 11025u << 16), 100), 14, "raw ", 1, 8, 100, 100, 36,
       false},
      {"extended stereo 16-bit", Resource(1, LongHeader(0xFF, 2, 1000, 16), 4000), 20, "raw ", 2, 16, 1000, 4000, 84,
       false},
      {"MACE 6:1 mono", Resource(1, LongHeader(0xFE, 1, 100, 8, 4), 600), 20, "MAC6", 1, 8, 600, 600, 84, false},
      {"MACE 6:1 stereo", Resource(1, LongHeader(0xFE, 2, 100, 8, 4), 2400), 20, "MAC6", 2, 8, 600, 2400, 84, false},
      {"MACE 3:1 stereo", Resource(1, LongHeader(0xFE, 2, 100, 8, 3), 800), 20, "MAC3", 2, 8, 600, 800, 84, false},
      {"MACE 3:1 mono", Resource(1, LongHeader(0xFE, 1, 100, 8, 3), 200), 20, "MAC3", 1, 8, 600, 200, 84, false},
      {"compressed, three channels", Resource(1, LongHeader(0xFE, 3, 100, 8, 3), 800), 20, "MAC3", 3, 8, 600, 0, 84,
       true},
      {"compressed, unknown compression", Resource(1, LongHeader(0xFE, 1, 100, 8, 7), 800), 20, "\0\0\0\0", 1, 8, 0, 0,
       84, true},
      {"unknown encoding",
       Resource(
           1,
           [] {
             // Encoding 1 is none of 0, 0xFF and 0xFE, so the header's layout is unknown. The row
             // expects the data offset to stay at the header's own 20, with no header size added.
             Bytes v = StandardHeader(10, 0);
             v[20] = 1;
             return v;
           }(),
           10),
       20, "\0\0\0\0", 0, 0, 0, 0, 20, true},
      {"standard, data cut short", Resource(1, StandardHeader(22050, 22050u << 16), 100), 20, "raw ", 1, 8, 0, 0, 42,
       true},
      {"extended, frames past the end", Resource(1, LongHeader(0xFF, 2, 0x7FFFFFFF, 16), 16), 20, "raw ", 2, 16, 0, 0,
       84, true},
      {"header past the end", vFarOffset, 0xFFFFFFF0u, "\0\0\0\0", 0, 0, 0, 0, 0xFFFFFFF0u, true},
      {"modifiers past the end", vManyModifiers, 0, "\0\0\0\0", 0, 0, 0, 0, 0, true},
      {"commands past the end", vManyCommands, 0, "\0\0\0\0", 0, 0, 0, 0, 0, true},
      {"no command", vNoCommand, 0, "\0\0\0\0", 0, 0, 0, 0, 0, true},
      {"empty", {}, 0, "\0\0\0\0", 0, 0, 0, 0, 0, true},
  };
  for (const QvCase& c : vCases) {
    SCOPED_TRACE(c.szWhat);
    // Messages pile up between rows, and the counts below must see those of this row alone. They
    // cover both reader calls together.
    QvTestPanels::Clear();
    EXPECT_EQ(QvQTExportPimpl::GetSndHdrOffset(c.vResource), c.nHeader);
    const QvSoundResourceData data = QvQTExportPimpl::CreateSoundDescription(c.vResource);
    // These two hold for the corrupt rows as well: the description is a valid empty one even when
    // nothing could be read.
    EXPECT_EQ(data.description.nDescSize, 36u);
    EXPECT_EQ(data.description.nDataRefIndex, 1u);
    // The length of 4 is given because the rows without a format hold four zero bytes, which a
    // plain C string conversion would turn into an empty string.
    EXPECT_EQ(data.description.Get_szDataFormat(), std::string(c.szFormat, 4));
    EXPECT_EQ(data.description.nChannels, c.nChannels);
    EXPECT_EQ(data.description.nSampleSize, c.nSampleSize);
    EXPECT_EQ(data.nSamples, c.nSamples);
    EXPECT_EQ(data.nDataSize, c.nSize);
    EXPECT_EQ(data.nDataOffset, c.nDataOffset);
    const std::vector<std::wstring> vMessages = QvTestPanels::Messages();
    EXPECT_EQ(Count(vMessages, L"Corrupt sound data"), c.bCorrupt ? 1u : 0u);
    // Only a search that finds no header says this. A header found beyond the end of the resource
    // counts as found, so that row expects only the corruption message.
    EXPECT_EQ(Count(vMessages, L"GetSndHdrOffset "), c.nHeader == 0 ? 1u : 0u);
  }
  QvTestPanels::Clear();
}

// The fraction must survive: 0x56EE is 22254 and 0x8BA3/65536 is about 0.5454. A reader that kept
// whole hertz would give 0x56EE0000.
TEST(QvSoundResourceTest, AStandardHeaderKeepsItsRate) {
  const QvSoundResourceData data =
      QvQTExportPimpl::CreateSoundDescription(Resource(1, StandardHeader(22050, 0x56EE8BA3), 22050));
  EXPECT_EQ(data.description.nSampleRate, 0x56EE8BA3u) << "22254.5454 Hz, the classic rate, as 16.16";
}

// The resource the program ships is a sound the reader takes without a word.
TEST(QvSoundResourceTest, TheShippedResourceIsHalfASecondOfEightBitMono) {
  QvTestPanels::Clear();
  const fs::path fsResource = QvPathFromWide(QvOSDependent::Get_spOSDependent()->Get_wszOSCompleteFileName(
      QV_PREDEFDIR_RESOURCES, QvOSDependent_MOVIE::m_wszSoundResource));
  std::ifstream in(fsResource, std::ios::binary);
  ASSERT_TRUE(in) << fsResource;
  // The extra parentheses around the first iterator keep this from being parsed as the declaration
  // of a function.
  const Bytes vResource((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const QvSoundResourceData data = QvQTExportPimpl::CreateSoundDescription(vResource);
  EXPECT_EQ(data.description.Get_szDataFormat(), "raw ");
  EXPECT_EQ(data.description.nChannels, 1u);
  EXPECT_EQ(data.description.nSampleRate, 22050u << 16);
  // 11025 samples at 22050 Hz are the half second.
  EXPECT_EQ(data.nSamples, 11025u);
  // The data must reach the last byte exactly, with nothing cut off and nothing left over.
  EXPECT_EQ(data.nDataOffset + data.nDataSize, vResource.size());
  EXPECT_TRUE(QvTestPanels::Messages().empty());
}

namespace {

// The movie family over the FFmpeg services, in a folder of its own that is also the resource
// folder and the temporary folder (where the assembled movie goes).
class QvOSMovieWritingTest : public ::testing::Test {
protected:
  // The folder is made before TMPDIR is changed, because temp_directory_path reads that variable.
  // The random number keeps test processes running at the same time apart.
  void SetUp() override {
    std::random_device rd;
    m_fsFolder = fs::temp_directory_path() / ("qv-osmovie-" + std::to_string(rd()));
    fs::create_directories(m_fsFolder);
    m_scopedEditor.emplace(QvMovieFFmpeg::New_spEditor());
    // The old value is copied into a string before setenv, which may invalidate the pointer getenv
    // returned.
    const char* szTmp = std::getenv("TMPDIR");
    if (szTmp) m_oszTmpDir = szTmp;
    setenv("TMPDIR", m_fsFolder.c_str(), 1);
    QvOSDependent::Get_spOSDependent()->Set_wszResourceFolder(QvUtf8::Decode(m_fsFolder.string()));
    QvTestPanels::Clear();
  }
  void TearDown() override {
    // The movie being written is held by the class and not by a test object, so one left open by a
    // failed ASSERT would reach the next test. Beginning again gives it up, and this is done while
    // its folder still exists.
    QvOSDependent_MOVIE::OSMovie_QuickTime_Begin(L"");
    QvOSDependent::Get_spOSDependent()->Set_wszResourceFolder(L"");
    // An unset TMPDIR is put back as unset, not as an empty value.
    if (m_oszTmpDir)
      setenv("TMPDIR", m_oszTmpDir->c_str(), 1);
    else
      unsetenv("TMPDIR");
    QvTestPanels::Clear();
    // The error_code form keeps a failed removal from throwing out of TearDown.
    std::error_code ec;
    fs::remove_all(m_fsFolder, ec);
  }
  // The application's sound: a second of a 440 Hz tone, 8-bit offset binary at 22050 Hz.
  void WriteSoundResource() {
    // The header promises 22050 bytes and none are added here; the loop below appends exactly that
    // many, so the resource is whole. The samples run from 28 to 228 around the middle of 128 and
    // never clip.
    Bytes vResource = Resource(1, StandardHeader(22050, 22050u << 16), 0);
    for (int zi = 0; zi < 22050; ++zi)
      vResource.push_back(static_cast<std::uint8_t>(128 + std::lround(100 * std::sin(2 * M_PI * 440 * zi / 22050.0))));
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before a movie call reads it.
    std::ofstream(m_fsFolder / "snd128.snd", std::ios::binary)
        .write(reinterpret_cast<const char*>(vResource.data()), static_cast<std::streamsize>(vResource.size()));
  }
  // A 64 by 48 opaque picture of one colour. Set_cPixel is called with coordinates that start at
  // 1.
  static boost::shared_ptr<QvImageStl> Still(double r, double g, double b) {
    const boost::shared_ptr<QvImageStl> spImage = QvImageStl::New_spScratchImage(64, 48, 4);
    double rgba[4] = {r, g, b, 1.0};
    for (unsigned y = 1; y <= 48; ++y)
      for (unsigned x = 1; x <= 64; ++x) spImage->Set_cPixel(rgba, x, y);
    return spImage;
  }
  // Returns ffprobe's bare values, with commas between fields and a line for each stream or
  // packet. Only the line ends at the tail are removed, so several rows compare as "video\naudio".
  // The exit status is not looked at: a failed run shows up as text that does not match.
  static std::string Probe(const fs::path& fsFile, const std::string& szEntries, const std::string& szStreams = "") {
    std::vector<std::string> vszArgs = {"/usr/bin/ffprobe", "-v", "error"};
    if (!szStreams.empty()) vszArgs.insert(vszArgs.end(), {"-select_streams", szStreams});
    vszArgs.insert(vszArgs.end(), {"-show_entries", szEntries, "-of", "csv=p=0", fsFile.string()});
    int iStatus = -1;
    std::string sz = QvRunProgram(vszArgs, &iStatus, false);
    while (!sz.empty() && (sz.back() == '\n' || sz.back() == '\r')) sz.pop_back();
    return sz;
  }
  // The folder's files but this process's folder of resource links, which lives as long as the
  // process does (QvOSDependent), by design and not left by the export.
  std::vector<fs::path> Files() const {
    std::vector<fs::path> v;
    // The closing dash keeps process 12 from also hiding the folder of process 123.
    const std::string szLinks = "qv-resources-" + std::to_string(::getpid()) + "-";
    for (const fs::directory_entry& entry : fs::directory_iterator(m_fsFolder))
      if (entry.path().filename().string().rfind(szLinks, 0) != 0) v.push_back(entry.path().filename());
    // A directory iterator gives no fixed order, and the tests compare whole lists.
    std::sort(v.begin(), v.end());
    return v;
  }
  fs::path m_fsFolder;
  std::optional<QvScopedHost<QvMovieEditor>> m_scopedEditor;
  // Holds no value when TMPDIR was not set before the test.
  std::optional<std::string> m_oszTmpDir;
};

}  // namespace

// Walks through the calls out of order: without a movie each one is refused, and with a movie but
// no video track a frame still is. The refusals must leave the state usable, since the same movie
// is then finished normally.
TEST_F(QvOSMovieWritingTest, AFrameBeforeTheVideoTrackBeginsIsRefused) {
  EXPECT_FALSE(QvOSDependent_MOVIE::OSMovie_AddFrameInVideoTrack(Still(1, 0, 0), 0)) << "no movie";
  EXPECT_FALSE(QvOSDependent_MOVIE::OSMovie_CreateVideoTrack_Begin(480, 640, 0)) << "no movie";
  EXPECT_FALSE(QvOSDependent_MOVIE::OSMovie_AddAudioTrack({})) << "no movie";
  EXPECT_FALSE(QvOSDependent_MOVIE::OSMovie_QuickTime_End()) << "no movie";
  const fs::path fsTarget = m_fsFolder / "Early.mov";
  ASSERT_TRUE(QvOSDependent_MOVIE::OSMovie_QuickTime_Begin(QvUtf8::Decode(fsTarget.string())));
  EXPECT_FALSE(QvOSDependent_MOVIE::OSMovie_AddFrameInVideoTrack(Still(1, 0, 0), 0)) << "no video track";
  // The height comes first: 48 high and 64 wide.
  ASSERT_TRUE(QvOSDependent_MOVIE::OSMovie_CreateVideoTrack_Begin(48, 64, 0));
  EXPECT_FALSE(QvOSDependent_MOVIE::OSMovie_AddFrameInVideoTrack({}, 0)) << "no image";
  ASSERT_TRUE(QvOSDependent_MOVIE::OSMovie_AddFrameInVideoTrack(Still(0, 0, 1), 0));
  ASSERT_TRUE(QvOSDependent_MOVIE::OSMovie_QuickTime_End());
  EXPECT_EQ(Probe(fsTarget, "stream=nb_frames", "v:0"), "1") << "the refused frames added nothing";
  // One frame lasts three seconds; ffprobe prints six decimals, of which the first three
  // characters are enough.
  EXPECT_EQ(Probe(fsTarget, "format=duration").substr(0, 3), "3.0");
}

TEST_F(QvOSMovieWritingTest, ThreeImagesAndTheSoundResourceMakeANineSecondMovie) {
  WriteSoundResource();
  const fs::path fsTarget = m_fsFolder / "Lesson movie.mov";
  ASSERT_TRUE(QvOSDependent_MOVIE::OSMovie_QuickTime_Begin(QvUtf8::Decode(fsTarget.string())));
  ASSERT_TRUE(QvOSDependent_MOVIE::OSMovie_CreateVideoTrack_Begin(480, 640, 0));
  // The order is top, left, bottom, right, so 480 is the height and 640 the width.
  const std::array<std::uint16_t, 4> anRect{{0, 0, 480, 640}};
  EXPECT_EQ(QvOSDependent_MOVIE::Get_kPimpl().m_anFrameRect, anRect);
  // Each frame is added with 99 as its last argument, yet the frames must start at 0, 3 and 6 s,
  // so that number does not set the time. The 64 by 48 pictures also have to fill the 640 by 480
  // track.
  for (const auto& rgb : {std::array<double, 3>{1, 0, 0}, {0, 1, 0}, {0, 0, 1}})
    ASSERT_TRUE(QvOSDependent_MOVIE::OSMovie_AddFrameInVideoTrack(Still(rgb[0], rgb[1], rgb[2]), 99));
  EXPECT_TRUE(QvOSDependent_MOVIE::OSMovie_CreateVideoTrack_End());
  ASSERT_TRUE(QvOSDependent_MOVIE::OSMovie_AddAudioTrack({}));
  EXPECT_FALSE(fs::exists(fsTarget)) << "nothing at the target until the movie is whole";
  ASSERT_TRUE(QvOSDependent_MOVIE::OSMovie_QuickTime_End());
  EXPECT_TRUE(QvTestPanels::Messages().empty());
  EXPECT_EQ(Probe(fsTarget, "stream=codec_type,width,height,nb_frames", "v:0"), "video,640,480,3");
  EXPECT_NEAR(std::atof(Probe(fsTarget, "format=duration").c_str()), 9.0, 0.05);
  EXPECT_EQ(Probe(fsTarget, "stream=codec_type,sample_rate,channels", "a:0"), "audio,22050,1");
  // Each image is one frame lasting three seconds: they start at 0, 3 and 6 s, and the second is
  // the green one.
  EXPECT_EQ(Probe(fsTarget, "packet=pts_time", "v:0"), "0.000000\n3.000000\n6.000000");
  int iStatus = -1;
  // Takes frame 1, counted from 0, and cuts 2 by 2 pixels at the centre: 4 pixels of 3 bytes give
  // the 12 expected. The comma inside eq is escaped because a bare one would end the filter.
  const std::string szRgb =
      QvRunProgram({"/usr/bin/ffmpeg", "-v", "error", "-i", fsTarget.string(), "-vf",
                    "select=eq(n\\,1),crop=2:2:320:240", "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "rgb24", "-"},
                   &iStatus, false);
  ASSERT_EQ(szRgb.size(), 12u);
  // The limits of 40 and 200 leave room for colour conversion on the way through the movie while
  // still telling green from red and blue.
  EXPECT_LT(static_cast<unsigned char>(szRgb[0]), 40);
  EXPECT_GT(static_cast<unsigned char>(szRgb[1]), 200);
  EXPECT_LT(static_cast<unsigned char>(szRgb[2]), 40);
  // The sound is the resource's tone: 440 Hz in its first second (zero crossings counted in
  // ffmpeg's decoding of the written track).
  const std::string szSound = QvRunProgram({"/usr/bin/ffmpeg", "-v", "error", "-i", fsTarget.string(), "-map", "0:a",
                                            "-t", "1", "-f", "s16le", "-ac", "1", "-"},
                                           &iStatus, false);
  // The loop below reads up to sample 19999, so at least 20000 samples of two bytes must be there.
  ASSERT_GE(szSound.size(), 2u * 20000);
  const auto* pn = reinterpret_cast<const std::int16_t*>(szSound.data());
  int nCrossings = 0;
  // Counts sign changes between neighbours, leaving out the first 2000 samples so that the start
  // of the track does not weigh in.
  for (std::size_t zi = 2000; zi + 1 < 20000; ++zi) nCrossings += (pn[zi] < 0) != (pn[zi + 1] < 0);
  // 18000 samples at 22050 Hz are about 0.816 s, and a tone crosses zero twice a cycle, so 440 Hz
  // gives about 718 crossings.
  EXPECT_NEAR(nCrossings / (18000.0 / 22050.0) / 2.0, 440.0, 10.0);
  EXPECT_EQ(Files(), std::vector<fs::path>({"Lesson movie.mov", "snd128.snd"})) << "no temporary file is left";
}

TEST_F(QvOSMovieWritingTest, AMissingOrDamagedSoundResourceIsSaidAndTheMovieGoesOnWithoutIt) {
  const fs::path fsTarget = m_fsFolder / "Silent.mov";
  ASSERT_TRUE(QvOSDependent_MOVIE::OSMovie_QuickTime_Begin(QvUtf8::Decode(fsTarget.string())));
  ASSERT_TRUE(QvOSDependent_MOVIE::OSMovie_CreateVideoTrack_Begin(48, 64, 0));
  ASSERT_TRUE(QvOSDependent_MOVIE::OSMovie_AddFrameInVideoTrack(Still(1, 1, 1), 0));
  // The two failures differ in their result: a resource that is not there returns false, while a
  // damaged one, further down, returns true. Both are said once, neither adds a track, and the
  // movie can still be ended.
  EXPECT_FALSE(QvOSDependent_MOVIE::OSMovie_AddAudioTrack({}));
  EXPECT_EQ(QvTestPanels::Messages(), std::vector<std::wstring>({L"GetResource"}));
  QvTestPanels::Clear();
  // The header promises 22050 bytes and 10 follow.
  const Bytes vCut = Resource(1, StandardHeader(22050, 22050u << 16), 10);
  std::ofstream(m_fsFolder / "snd128.snd", std::ios::binary)
      .write(reinterpret_cast<const char*>(vCut.data()), static_cast<std::streamsize>(vCut.size()));
  EXPECT_TRUE(QvOSDependent_MOVIE::OSMovie_AddAudioTrack({}));
  EXPECT_EQ(QvTestPanels::Messages(), std::vector<std::wstring>({L"Corrupt sound data"}));
  ASSERT_TRUE(QvOSDependent_MOVIE::OSMovie_QuickTime_End());
  EXPECT_EQ(Probe(fsTarget, "stream=codec_type"), "video");
}

TEST_F(QvOSMovieWritingTest, AMovieThatCannotBeWrittenIsFalseAndLeavesNoFile) {
  // The target is a folder: the whole movie cannot take its place.
  const fs::path fsTarget = m_fsFolder / "Taken.mov";
  // The folder has something in it, so a finished file can neither replace it nor be renamed over
  // it.
  fs::create_directories(fsTarget / "inside");
  ASSERT_TRUE(QvOSDependent_MOVIE::OSMovie_QuickTime_Begin(QvUtf8::Decode(fsTarget.string())));
  ASSERT_TRUE(QvOSDependent_MOVIE::OSMovie_CreateVideoTrack_Begin(48, 64, 0));
  ASSERT_TRUE(QvOSDependent_MOVIE::OSMovie_AddFrameInVideoTrack(Still(1, 0, 0), 0));
  EXPECT_FALSE(QvOSDependent_MOVIE::OSMovie_QuickTime_End());
  EXPECT_TRUE(QvTestPanels::Shown(L"Error saving movie: " + QvUtf8::Decode(fsTarget.string())));
  EXPECT_EQ(Files(), std::vector<fs::path>({"Taken.mov"})) << "no half file beside the target";
  // The failed write must not have cleared the target's own contents.
  EXPECT_TRUE(fs::is_directory(fsTarget / "inside"));
  // Nowhere to build: not begun.
  EXPECT_FALSE(QvOSDependent_MOVIE::OSMovie_QuickTime_Begin(QvUtf8::Decode((m_fsFolder / "no" / "x.mov").string())));
  // The failed beginning leaves no movie behind, not even the one ended above.
  EXPECT_FALSE(QvOSDependent_MOVIE::OSMovie_CreateVideoTrack_Begin(48, 64, 0));
  // A movie begun again gives up the first one's file.
  ASSERT_TRUE(QvOSDependent_MOVIE::OSMovie_QuickTime_Begin(QvUtf8::Decode((m_fsFolder / "First.mov").string())));
  ASSERT_TRUE(QvOSDependent_MOVIE::OSMovie_QuickTime_Begin(QvUtf8::Decode((m_fsFolder / "Second.mov").string())));
  // The movie is built in a file named after the target with .temp added. The first one was never
  // ended, so only the second beginning can have removed it.
  EXPECT_FALSE(fs::exists(m_fsFolder / "First.mov.temp"));
}

// The assembled copy is made only for a movie whose second sound track is AC-3, and then without
// that track (ffprobe's count of the streams written).
TEST_F(QvOSMovieWritingTest, TwoMoviesAreAssembledOnlyWhenTheSecondSoundTrackIsAc3) {
  const fs::path fsPcm = m_fsFolder / "pcm.mov", fsAc3 = m_fsFolder / "ac3.mov";
  int iStatus = -1;
  QvRunProgram({"/usr/bin/ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=s=64x48:r=10:d=1", "-f", "lavfi",
                "-i", "sine=d=1:r=22050", "-c:v", "png", "-c:a", "pcm_s16le", fsPcm.string()},
               &iStatus);
  ASSERT_EQ(iStatus, 0);
  // This file has a single stream, so its sound is track 0; in the PCM movie the pictures are
  // track 0 and the sound is track 1.
  QvRunProgram(
      {"/usr/bin/ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", "sine=d=1:r=48000", "-c:a", "ac3", fsAc3.string()},
      &iStatus);
  ASSERT_EQ(iStatus, 0);
  const boost::shared_ptr<QvMovieEditor> spEditor = QvMovieEditor::Get_spMovieEditor();
  const auto open = [&](const fs::path& fsFile) {
    const boost::shared_ptr<QvMovie> sp = boost::make_shared<QvMovie>(QV_WORKMOVIE_SRC_MEDIA);
    EXPECT_TRUE(spEditor->CreateMovie(*sp, QvBoostPath(fsFile), QvImageStl::kImageMovie)) << fsFile;
    return sp;
  };
  const boost::shared_ptr<QvMovie> spPcm = open(fsPcm), spAc3 = open(fsAc3);
  EXPECT_EQ(spEditor->QTKit_Get_szTrackFormat(*spPcm, 1), "pcm_s16le");
  EXPECT_EQ(spEditor->QTKit_Get_szTrackFormat(*spAc3, 0), "ac3");
  EXPECT_EQ(spEditor->QTKit_Get_szTrackFormat(*spAc3, 1), "") << "no such track";
  QvQTTimeRange whole;
  whole.fDuration = 1.0;
  // Pictures, the PCM sound and then a second sound track of the kind given.
  const auto compose = [&](QvMovie& second, unsigned ziSecondSound) {
    // The order of the insertions fixes the track numbers: pictures 0, PCM sound 1 and the second
    // sound 2, which is the track whose format is checked below.
    const boost::shared_ptr<QvMovie> sp = boost::make_shared<QvMovie>(QV_WORKMOVIE_EDITING);
    EXPECT_TRUE(spEditor->CreateMovie(*sp, {}, QvImageStl::kImageMovie));
    spEditor->QTKit_Edit_InsertSegmentOfTrack(*sp, *spPcm, 0, whole, 0.0);
    spEditor->QTKit_Edit_InsertSegmentOfTrack(*sp, *spPcm, 1, whole, 0.0);
    spEditor->QTKit_Edit_InsertSegmentOfTrack(*sp, second, ziSecondSound, whole, 0.0);
    return sp;
  };
  // The path lies in the test's folder because SetUp pointed TMPDIR there.
  const fs::path fsAssembled = QvPathFromWide(QvOSDependent_MOVIE::Get_wszAssembledPath());
  EXPECT_EQ(fsAssembled, m_fsFolder / "ATV_Output.mov");
  const boost::shared_ptr<QvMovie> spTwoPcm = compose(*spPcm, 1);
  EXPECT_EQ(spEditor->QTKit_Get_szTrackFormat(*spTwoPcm, 2), "pcm_s16le");
  EXPECT_FALSE(QvOSDependent_MOVIE::AssembleAndFlattenATVMovieFile(*spTwoPcm, *spPcm));
  EXPECT_EQ(QvTestPanels::Messages(), std::vector<std::wstring>({L"Error during movie assembly."}));
  // The refused movie must leave nothing at this path, or the check after the AC-3 case could pass
  // on an old file.
  EXPECT_FALSE(fs::exists(fsAssembled));
  QvTestPanels::Clear();
  const boost::shared_ptr<QvMovie> spWithAc3 = compose(*spAc3, 0);
  EXPECT_EQ(spEditor->QTKit_Get_szTrackFormat(*spWithAc3, 2), "ac3");
  ASSERT_TRUE(QvOSDependent_MOVIE::AssembleAndFlattenATVMovieFile(*spWithAc3, *spPcm));
  EXPECT_TRUE(QvTestPanels::Messages().empty());
  EXPECT_EQ(Probe(fsAssembled, "stream=codec_type"), "video\naudio") << "the AC-3 track is left out";
}
