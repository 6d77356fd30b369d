/*
 * Checks a movie as an image item that adds a purpose, a length in seconds, a platform movie and a
 * sound, and shows its media file in the inspector. The first tests build movies in memory and
 * look at what copying, assigning and unit conversion give. The inspector tests let the movie fill
 * a sheet and read back page 0, where row r has its label at entry 2r and its value at 2r + 1. The
 * movie reaches its media file through the item host, so the last test installs a host of its own
 * and changes the entry it returns between refills.
 */
#include "images/QvMovie.h"

#include <gtest/gtest.h>

#include <boost/filesystem/path.hpp>
#include <boost/make_shared.hpp>
#include <unistd.h>

#include <cwchar>
#include <filesystem>
#include <fstream>
#include <string>
#include <optional>

#include "geometry/GSITEM_HOST.h"
#include "geometry/QvInspectorSheet.h"
#include "geometry/GGEO_PROCESSSTATE.h"

namespace {

const qvWorkMovie kSrcMedia = static_cast<qvWorkMovie>(1);
// A second purpose, different from the first, lets the assignment test see the purpose change from
// this one to the source's.
const qvWorkMovie kEditing = static_cast<qvWorkMovie>(2);

TEST(QvMovie, AMovieIsAnImageItemOfItsOwnTypeNamedAfterItsCounter) {
  QvMovie movie(kEditing);
  EXPECT_EQ(movie.Get_eItemType(), QV_ITEMTYPE_MOVIE);
  EXPECT_EQ(movie.Get_eWorkMovie(), kEditing);
  EXPECT_EQ(movie.Get_eImage(), static_cast<qvImage>(QvImageStl::kImageMovie));
  EXPECT_EQ(movie.Get_fDurationSeconds(), 0.0);
  EXPECT_FLOAT_EQ(movie.Get_fTrackedVolume(), 0.5f);
  EXPECT_TRUE(movie.Get_bTarget());
  wchar_t wszExpected[32];
  // The counter is shared by all movies of the process, so the expected name is built from its
  // value after construction instead of a fixed number. A counter of 7 gives Movie07.
  std::swprintf(wszExpected, 32, L"Movie%02i", QvItem::m_nNameCount[QV_ITEMTYPE_MOVIE]);
  EXPECT_EQ(movie.Get_wszName(), wszExpected);
  // The frame raster is the image item's.
  ASSERT_TRUE(movie.Init(static_cast<qvImage>(QvImageStl::kImageMovie), 64, 36, 4));
  EXPECT_EQ(movie.Get_nNx(), 64u);
  EXPECT_EQ(movie.Get_nNy(), 36u);
}

TEST(QvMovie, CopiesKeepPurposeLengthAndFrameButAreMoviesOfTheirOwn) {
  const boost::shared_ptr<QvMovie> spSource = boost::make_shared<QvMovie>(kSrcMedia);
  spSource->Set_fDurationSeconds(12.5);
  spSource->Init(static_cast<qvImage>(QvImageStl::kImageMovie), 4, 2, 4);
  // The copy comes back as a plain item. The cast gives null if it is not a movie, which the
  // assertion catches before the pointer is used.
  const boost::shared_ptr<QvMovie> spCopy = boost::dynamic_pointer_cast<QvMovie>(spSource->Get_spNewCopy());
  ASSERT_TRUE(spCopy);
  EXPECT_EQ(spCopy->Get_eItemType(), QV_ITEMTYPE_MOVIE);
  EXPECT_NE(spCopy->m_id.m_ziIndex, spSource->m_id.m_ziIndex);
  EXPECT_EQ(spCopy->Get_eWorkMovie(), kSrcMedia);
  EXPECT_EQ(spCopy->Get_fDurationSeconds(), 12.5);
  EXPECT_EQ(spCopy->Get_nNx(), 4u);
  // Timelines ask any item for its length: the movie answers through the item interface too.
  const boost::shared_ptr<QvItem> spItem = spCopy;
  EXPECT_EQ(spItem->Get_fDurationSeconds(), 12.5);

  QvMovie target(kEditing);
  // A null source is refused with false, unlike the image below, which is accepted with true
  // although nothing is copied. The result therefore does not tell whether the target changed.
  EXPECT_FALSE(target.Assign(boost::shared_ptr<QvItem>()));
  // An image is not a movie: nothing is taken from it.
  EXPECT_TRUE(target.Assign(boost::make_shared<QvImageStl>(QV_IMAGE_BITMAP, 9, 9, 3)));
  // The image was 9 by 9, so a width of 0 shows that its raster was not taken.
  EXPECT_EQ(target.Get_nNx(), 0u);
  EXPECT_TRUE(target.Assign(spSource));
  EXPECT_EQ(target.Get_eWorkMovie(), kSrcMedia);
  EXPECT_EQ(target.Get_fDurationSeconds(), 12.5);
}

// Its length comes from its seconds whatever its beat box says: a 3 s movie is 6 beats at 120 BPM.
TEST(QvMovie, ItsLengthInBeatsFollowsTheTempoAsked) {
  QvMovie movie(kSrcMedia);
  movie.Set_fDurationSeconds(3.0);
  movie.Set_fBeat(QV_ITEMBEAT_DURATION, 99.0, false);
  const struct {
    qvRulerUnit eUnit;
    // Beats are seconds * tempo / 60: 3 s at 120 is 6 and at 60 is 3. Milliseconds are 3 * 1000. A
    // tempo of 0 and a unit outside the known ones both give a length of 0.
    double fTempo, fLength;
  } aCases[] = {{QV_RULERUNIT_MSECS, 120.0, 3000.0}, {QV_RULERUNIT_BEATS, 120.0, 6.0}, {QV_RULERUNIT_BEATS, 60.0, 3.0},
                {QV_RULERUNIT_BEATS, 0.0, 0.0},      {static_cast<qvRulerUnit>(7), 120.0, 0.0}};
  for (const auto& c : aCases) EXPECT_DOUBLE_EQ(movie.Get_fDuration(c.eUnit, c.fTempo), c.fLength) << c.fTempo;
}

// A movie writes no file of its own and, without an extracted sound, draws no waveform; its
// platform movie and sound are its own, not a copy's.
TEST(QvMovie, AMovieKeepsItsFileAndItsPlatformMovieIsNotCopied) {
  const boost::shared_ptr<QvMovie> spMovie = boost::make_shared<QvMovie>(kSrcMedia);
  // Writing as a movie reports success without making a file, so a caller cannot take true as
  // proof that the path exists. Asking for a bitmap is refused.
  EXPECT_TRUE(spMovie->WriteImage(L"/nowhere/clip.mov", static_cast<qvImage>(QvImageStl::kImageMovie), 0.5f));
  EXPECT_FALSE(spMovie->WriteImage(L"/nowhere/clip.png", static_cast<qvImage>(QvImageStl::kImageBitmap), 0.5f));
  EXPECT_TRUE(spMovie->UpdateDownSampleBuffer());
  EXPECT_TRUE(spMovie->Draw_GL_DownSamples({}, 0, 0, 1, 1, 0, 1, nullptr));
  // Both are set on the source before it is copied; otherwise the two empty pointers at the end
  // would prove nothing.
  spMovie->Set_spPlatformMovie(boost::make_shared<QvPlatformMovie>());
  spMovie->Set_spAudio(boost::make_shared<QvImageStl>(QV_IMAGE_BITMAP));
  const boost::shared_ptr<QvMovie> spCopy = boost::dynamic_pointer_cast<QvMovie>(spMovie->Get_spNewCopy());
  ASSERT_TRUE(spCopy);
  EXPECT_FALSE(spCopy->Get_spPlatformMovie());
  EXPECT_FALSE(spCopy->Get_spAudio());
}

// The movie shows the image's page: its size, and a depth of 24 bits whatever its channels.
TEST(QvMovie, TheInspectorShowsTheFramesSizeUnderTheImagesTitle) {
  QvMovie movie(kSrcMedia);
  ASSERT_TRUE(movie.Init(static_cast<qvImage>(QvImageStl::kImageMovie), 640, 480, 4));
  const boost::shared_ptr<QvInspectorSheet> spSheet = boost::make_shared<QvInspectorSheet>();
  ASSERT_TRUE(movie.UpdateInspectorSheet(spSheet, false));
  EXPECT_EQ(spSheet->m_wszTitle, L"Image");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 3)->m_wsz, L"640 x 480");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 5)->m_wsz, L"24-bit");
  // A fresh sheet, so that the title for several items cannot be mistaken for one left by the
  // first fill.
  const boost::shared_ptr<QvInspectorSheet> spSeveral = boost::make_shared<QvInspectorSheet>();
  ASSERT_TRUE(movie.UpdateInspectorSheet(spSeveral, true));
  EXPECT_EQ(spSeveral->m_wszTitle, L"Multiple Images");
}

namespace fs = std::filesystem;

// A stand-in for the media entry of the inspected movie: only its path.
class QvMovieFileEntry : public QvItem {
public:
  explicit QvMovieFileEntry(const fs::path& fsPath) : QvItem(QV_ITEMTYPE_MOVIE), m_fsPath(fsPath) {}
  boost::shared_ptr<QvItem> Get_spNewCopy() override { return {}; }
  bool Assign(boost::shared_ptr<QvItem>) override { return true; }
  // The item interface speaks boost paths while the tests use std::filesystem, so the path crosses
  // over as its native string.
  boost::filesystem::path Get_wfsPath() override { return boost::filesystem::path(m_fsPath.native()); }
  fs::path m_fsPath;
};

// A stand-in for the library: the movie's media entry is the one the test gives.
class QvMovieEntryHost : public QvItemHost {
public:
  // Ignores which media entry is asked for, so the movie under test needs none of its own. An
  // empty m_spEntry plays the part of a movie without a media entry.
  boost::shared_ptr<QvItem> Get_spMediaEntryItem(const boost::shared_ptr<QvMediaEntry>&) override { return m_spEntry; }
  boost::shared_ptr<QvItem> m_spEntry;
};

// Dereferences the entry unchecked, so the page must be filled first and the index must lie within
// 0 to 11.
std::wstring ValueText(QvInspectorSheet& sheet, int ziEntry) { return sheet.GetInspectorPageEntry(0, ziEntry)->m_wsz; }

// Six rows of a label over the first third and its value over the other two.
TEST(QvMovieInspector, TheMainPageHoldsSixLabelsEachBeforeItsValue) {
  QvMovie movie(kSrcMedia);
  const boost::shared_ptr<QvInspectorSheet> spSheet = boost::make_shared<QvInspectorSheet>();
  ASSERT_TRUE(movie.UpdateInspectorSheet(spSheet, false));
  ASSERT_EQ(spSheet->m_nPages, 1);
  EXPECT_EQ(spSheet->Get_spPage(0)->m_wszTitle, L"Main");
  const wchar_t* const awszLabels[] = {L"Name:", L"Resolution:", L"Depth:", L"Format:", L"Path:", L"Size:"};
  for (int zr = 0; zr < 6; ++zr) {
    const boost::shared_ptr<QvInspectorEntry> spLabel = spSheet->GetInspectorPageEntry(0, 2 * zr);
    const boost::shared_ptr<QvInspectorEntry> spValue = spSheet->GetInspectorPageEntry(0, 2 * zr + 1);
    ASSERT_TRUE(spLabel && spValue) << "row " << zr;
    const struct {
      // A reference to the shared pointer held by the row's local variable, which outlives the
      // table built from it.
      const boost::shared_ptr<QvInspectorEntry>& spEntry;
      const wchar_t* wszLabel;
      qvUIControl eControl;
      qvUIRefreshCondition eRefresh;
      // Ends are exclusive: the label takes column 0 of three and the value columns 1 and 2. Rows
      // work the same way, from zr to zr + 1.
      int ziColFirst, ziColEnd;
    } aEntries[] = {{spLabel, awszLabels[zr], QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 0, 1},
                    {spValue, L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 1, 3}};
    for (const auto& c : aEntries) {
      EXPECT_EQ(c.spEntry->m_wszLabel, c.wszLabel) << "row " << zr;
      EXPECT_EQ(c.spEntry->m_eUIControl, c.eControl) << "row " << zr;
      EXPECT_EQ(c.spEntry->m_eRefreshCondition, c.eRefresh) << "row " << zr;
      EXPECT_EQ(c.spEntry->m_ziRowFirst, zr);
      EXPECT_EQ(c.spEntry->m_ziRowEnd, zr + 1);
      EXPECT_EQ(c.spEntry->m_ziColFirst, c.ziColFirst) << "row " << zr;
      EXPECT_EQ(c.spEntry->m_ziColEnd, c.ziColEnd) << "row " << zr;
      EXPECT_EQ(c.spEntry->m_nCols, 3);
    }
  }
  // The last value is at 2 * 5 + 1 = 11, so 12 is the first index past the end, and it gives an
  // empty pointer.
  EXPECT_FALSE(spSheet->GetInspectorPageEntry(0, 12)) << "twelve entries and no more";
}

// The movie file's kind, name and size; the size in K up to 0xFFFFF bytes, in MB from there.
TEST(QvMovieInspector, TheMediaFileGivesItsFormatNameAndSize) {
  // The process id in the folder name keeps test runs that overlap from sharing files.
  const fs::path fsFolder = fs::temp_directory_path() / ("qv_movie_inspect_" + std::to_string(::getpid()));
  fs::create_directories(fsFolder);
  const boost::shared_ptr<QvMovieEntryHost> spHost = boost::make_shared<QvMovieEntryHost>();
  // Held in an optional so that the test can end the host's scope by hand, before the name edits
  // further down.
  std::optional<QvScopedHost<QvItemHost>> scopedItemHost(std::in_place, spHost);
  QvMovie movie(kSrcMedia);
  ASSERT_TRUE(movie.Init(static_cast<qvImage>(QvImageStl::kImageMovie), 640, 480, 4));
  const struct {
    const char* szFile;
    std::uintmax_t nBytes;
    const wchar_t* wszFormat;
    // Sizes are cut to whole K: 500 bytes give 0K and 1048575 give 1023K. One byte more switches
    // to MB with two decimals, and 5 * 1048576 + 262144 bytes are 5.25MB. CLIP.MOV shows that the
    // extension's case does not matter, and an unknown extension leaves the format empty.
    const wchar_t* wszSize;
  } aCases[] = {{"Lesson clip.mov", 500, L"Quicktime Movie", L"0K"},
                {"CLIP.MOV", 1048575, L"Quicktime Movie", L"1023K"},
                {"clip.mpeg", 1048576, L"MPEG Movie", L"1.00MB"},
                {"clip.unknownkind", 5 * 1048576 + 262144, L"", L"5.25MB"}};
  for (const auto& c : aCases) {
    const fs::path fsFile = fsFolder / c.szFile;
    { std::ofstream(fsFile, std::ios::binary | std::ios::trunc); }
    // The block above creates the file and closes it, since resizing needs an existing file.
    // Growing it this way gives megabytes of size without writing any content.
    fs::resize_file(fsFile, c.nBytes);
    spHost->m_spEntry = boost::make_shared<QvMovieFileEntry>(fsFile);
    const boost::shared_ptr<QvInspectorSheet> spSheet = boost::make_shared<QvInspectorSheet>();
    ASSERT_TRUE(movie.UpdateInspectorSheet(spSheet, false));
    EXPECT_EQ(ValueText(*spSheet, 3), L"640 x 480");
    EXPECT_EQ(ValueText(*spSheet, 5), L"24-bit");
    EXPECT_EQ(ValueText(*spSheet, 7), c.wszFormat) << c.szFile;
    // Widens the name one char at a time, which is right here because the names are plain ASCII.
    EXPECT_EQ(ValueText(*spSheet, 9), std::wstring(c.szFile, c.szFile + std::char_traits<char>::length(c.szFile)));
    EXPECT_EQ(ValueText(*spSheet, 11), c.wszSize) << c.szFile;
  }
  // Without a media entry the file's rows keep what they showed.
  const boost::shared_ptr<QvInspectorSheet> spSheet = boost::make_shared<QvInspectorSheet>();
  // The host still returns the loop's last entry, so this fill puts clip.unknownkind and 5.25MB on
  // the sheet before the entry is taken away.
  ASSERT_TRUE(movie.UpdateInspectorSheet(spSheet, false));
  spHost->m_spEntry.reset();
  // The new frame size proves that the second fill did run: the resolution changes while the
  // file's rows stay.
  ASSERT_TRUE(movie.Init(static_cast<qvImage>(QvImageStl::kImageMovie), 320, 240, 4));
  ASSERT_TRUE(movie.UpdateInspectorSheet(spSheet, false));
  EXPECT_EQ(ValueText(*spSheet, 3), L"320 x 240");
  EXPECT_EQ(ValueText(*spSheet, 9), L"clip.unknownkind");
  EXPECT_EQ(ValueText(*spSheet, 11), L"5.25MB");
  scopedItemHost.reset();
  fs::remove_all(fsFolder);

  // Editing the name leaves the movie's name; only a refill writes the page again.
  const std::wstring wszName = movie.Get_wszName();
  const boost::shared_ptr<QvInspectorEntry> spName = spSheet->GetInspectorPageEntry(0, 1);
  spName->m_wsz = L"Renamed";
  ASSERT_TRUE(
      movie.ApplyInspectorPageEntry(spSheet, 0, spName, QvItem::kKeepSheet, QvItem::kSpareFlag, QvItem::kReplayedEdit));
  EXPECT_EQ(movie.Get_wszName(), wszName);
  EXPECT_EQ(ValueText(*spSheet, 1), L"Renamed");
  // The same edit with a refill asked for: the page is written from the movie again, so the typed
  // text gives way to the unchanged name.
  ASSERT_TRUE(
      movie.ApplyInspectorPageEntry(spSheet, 0, spName, QvItem::kRefill, QvItem::kSpareFlag, QvItem::kReplayedEdit));
  EXPECT_EQ(ValueText(*spSheet, 1), wszName);
}

}  // namespace
