// Item metadata texts (the panel block, the one-line file form and its round trip, texts of
// earlier versions), keys by enum, paths relative to a folder, and the age of a preview file.
#include "geometry/GSITEM.h"

#include "GSITEMTestItems.h"
#include "basics/QvUtf8.h"
#include "geometry/GGEO_PROCESSSTATE.h"

#include <gtest/gtest.h>

#include <boost/filesystem/path.hpp>
#include <boost/make_shared.hpp>

#include <utime.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>
#include <optional>

namespace {

// The host below records the kinds it is asked for as ints, so this one appears there as 1.
constexpr qvPreview kMidiPreview = static_cast<qvPreview>(1);

// Metadata kept in key order, like the notation layer keeps it. A key given an empty value is kept
// (with its empty value), so that what the file form carries is visible.
class QvMetadataItem : public QvTestItem {
public:
  QvMetadataItem() : QvTestItem(QV_ITEMTYPE_NOTATION) {}
  unsigned Get_nMetadata() override { return static_cast<unsigned>(m_mMetadata.size()); }
  // The index counts in the map's key order, not in the order of insertion. Past the end it
  // returns false and leaves both texts alone.
  bool Get_wszMetadata(unsigned zi, std::wstring& wszKey, std::wstring& wszValue) override {
    if (zi >= m_mMetadata.size()) return false;
    auto it = m_mMetadata.begin();
    std::advance(it, zi);
    wszKey = it->first;
    wszValue = it->second;
    return true;
  }
  // The result tells whether the key exists: a key stored with an empty value still gives true.
  bool Get_wszMetadata(const wchar_t* wszKey, std::wstring& wszValue) override {
    const auto it = m_mMetadata.find(wszKey);
    if (it == m_mMetadata.end()) return false;
    wszValue = it->second;
    return true;
  }
  // Overwrites an existing value, and an empty one does not erase the entry.
  void Set_wszMetadata(const wchar_t* wszKey, const wchar_t* wszValue) override { m_mMetadata[wszKey] = wszValue; }

  std::map<std::wstring, std::wstring> m_mMetadata;
};

// What the native file does: write every entry's line, read every line back into a new item.
std::map<std::wstring, std::wstring> ThroughFile(QvMetadataItem& source) {
  // The target starts empty, so what it holds at the end came through the written lines.
  QvMetadataItem target;
  for (unsigned zi = 0; zi < source.Get_nMetadata(); ++zi) {
    std::wstring wszLine = source.Get_wszMetadata_ForIO(zi);
    target.Add_wszMetadata_ForIO(wszLine);
  }
  return target.m_mMetadata;
}

// The cast also lets a test pass numbers outside the nine keys, such as 9 and -1.
qvMetaData Key(int i) { return static_cast<qvMetaData>(i); }

}  // namespace

// ---- Panel text ---------------------------------------------------------------------------------

TEST(ItemMetadataPanel, AnItemWithoutMetadataSaysSoAndWritesNoLine) {
  // This item does not override the metadata methods, so the base answers; the second item
  // overrides them but holds nothing. Both have to give the same text.
  QvTestItem item(QV_ITEMTYPE_CURVE);
  EXPECT_EQ(item.Get_wszMetadata_ForPanel(), L"No Metadata Defined");
  EXPECT_EQ(item.Get_wszMetadata_ForIO(0), L"");
  QvMetadataItem empty;
  EXPECT_EQ(empty.Get_wszMetadata_ForPanel(), L"No Metadata Defined");
}

// The expected texts fit tab stops of four characters, with the value column at longest / 4 + 1
// and a key taking column - length / 4 tabs. For a longest key of 8 the column is 3, so TITLE
// needs 3 - 1 = 2 tabs and COMPOSER 3 - 2 = 1. SUBTITLE is as long as COMPOSER but gets one more,
// so that extra tab hangs on the key and not on its length. An empty value shows as None.
TEST(ItemMetadataPanel, ValuesStartInTheTabColumnAfterTheLongestKey) {
  const struct {
    std::map<std::wstring, std::wstring> mEntries;
    const wchar_t* wszExpected;
  } cases[] = {
      // Longest key 8: column 3; TITLE gets 2 tabs, COMPOSER 1.
      {{{L"TITLE", L"Fugue"}, {L"COMPOSER", L"Bach"}}, L"COMPOSER\tBach\nTITLE\t\tFugue\n"},
      // Longest key 12: column 4; INSTRUCTIONS gets its own tab and then one more.
      {{{L"INSTRUCTIONS", L"Slowly"}, {L"TITLE", L""}}, L"INSTRUCTIONS\t\tSlowly\nTITLE\t\t\tNone\n"},
      // SUBTITLE gets its own tab too.
      {{{L"SUBTITLE", L"Part I"}, {L"ARTIST", L"Anon"}}, L"ARTIST\t\tAnon\nSUBTITLE\t\tPart I\n"},
  };
  for (const auto& c : cases) {
    QvMetadataItem item;
    // The map sorts its entries, which is why COMPOSER is expected before TITLE although the table
    // lists it second.
    item.m_mMetadata = c.mEntries;
    EXPECT_EQ(item.Get_wszMetadata_ForPanel(), c.wszExpected);
  }
}

// ---- File form ----------------------------------------------------------------------------------

TEST(ItemMetadataFile, AwkwardValuesSurviveAWriteAndARead) {
  // Bars, backslashes and outer blanks are the hard cases: a bar ends the key, a backslash can
  // begin an escape, and blanks around plain text are trimmed on reading. The last entry has a bar
  // in the key as well, so keys need the same care as values.
  QvMetadataItem item;
  item.m_mMetadata = {
      {L"TITLE", L"a|b"},
      {L"SUBTITLE", L""},
      {L"ARTIST", L"Dvo\u0159\u00e1k \u266b \u65e5\u672c"},
      {L"ALBUM", L"key=value"},
      {L"COMPOSER", L"one, two,three"},
      {L"COPYRIGHT", L"|"},
      {L"TRANSCRIBER", L"C:\\new\\|old\\"},
      {L"INSTRUCTIONS", L"  padded\t"},
      {L"COMMENTS", L"   "},
      {L"MY|KEY", L"\\|"},
  };
  // Whole maps are compared, so a lost, added or renamed entry fails just as a changed value does.
  EXPECT_EQ(ThroughFile(item), item.m_mMetadata);
}

TEST(ItemMetadataFile, PlainValuesAreWrittenAsKeyBarValue) {
  QvMetadataItem item;
  item.m_mMetadata = {{L"TITLE", L"Blue in Green"}};
  EXPECT_EQ(item.Get_wszMetadata_ForIO(0), L"TITLE|Blue in Green");
  // An index past the last entry gives an empty line.
  EXPECT_EQ(item.Get_wszMetadata_ForIO(1), L"");
}

// Lines written before values were escaped.
TEST(ItemMetadataFile, OlderTextsStillRead) {
  // The first bar ends the key, so TITLE|a|b splits into TITLE and a|b, and blanks around both
  // parts are dropped. A line without a key or without a bar adds nothing, but an empty value
  // still makes an entry.
  const struct {
    const wchar_t* wszLine;
    std::map<std::wstring, std::wstring> mExpected;
  } cases[] = {
      {L"TITLE|Song", {{L"TITLE", L"Song"}}},
      {L"  TITLE |  Song  ", {{L"TITLE", L"Song"}}},
      {L"ARTIST|Dvo\u0159\u00e1k", {{L"ARTIST", L"Dvo\u0159\u00e1k"}}},
      // An old writer's value with a bar in it: the bar now stays in the value.
      {L"TITLE|a|b", {{L"TITLE", L"a|b"}}},
      // A backslash before an ordinary character was never an escape.
      {L"COMMENTS|C:\\dir\\file", {{L"COMMENTS", L"C:\\dir\\file"}}},
      {L"TITLE|", {{L"TITLE", L""}}},
      {L"|Song", {}},
      {L"no bar at all", {}},
      {L"", {}},
  };
  for (const auto& c : cases) {
    // A new item for each line keeps an entry of one case from hiding a failure in the next.
    QvMetadataItem item;
    std::wstring wszLine = c.wszLine;
    item.Add_wszMetadata_ForIO(wszLine);
    EXPECT_EQ(item.m_mMetadata, c.mExpected) << c.wszLine;
  }
}

// ---- Keys by enum -------------------------------------------------------------------------------

TEST(ItemMetadataKeys, TheNineKeysAndAccessByThem) {
  // The position in this list is the key's number, so reordering the enum breaks the test even if
  // the words stay the same.
  const wchar_t* wszKeys[] = {L"TITLE",     L"SUBTITLE",    L"ARTIST",       L"ALBUM",   L"COMPOSER",
                              L"COPYRIGHT", L"TRANSCRIBER", L"INSTRUCTIONS", L"COMMENTS"};
  for (int k = 0; k < 9; ++k) EXPECT_EQ(QvItem::Get_wszMetaData(Key(k)), wszKeys[k]);
  // One past the last key and a negative number both give an empty text, not a read outside the
  // table.
  EXPECT_EQ(QvItem::Get_wszMetaData(Key(9)), L"");
  EXPECT_EQ(QvItem::Get_wszMetaData(Key(-1)), L"");

  QvMetadataItem item;
  // Key 7 is INSTRUCTIONS, so the value has to arrive in the map under that word.
  item.Set_wszMetadata_Enum(Key(7), L"Play slowly");
  EXPECT_EQ(item.m_mMetadata.at(L"INSTRUCTIONS"), L"Play slowly");
  std::wstring wszValue;
  EXPECT_TRUE(item.Get_wszMetadata_Enum(Key(7), wszValue));
  EXPECT_EQ(wszValue, L"Play slowly");
  // Key 0 is TITLE, which was not set. The item does hold another entry, so the lookup really goes
  // by key.
  EXPECT_FALSE(item.Get_wszMetadata_Enum(Key(0), wszValue));
}

// ---- Relative paths -----------------------------------------------------------------------------

namespace {

// Keeps the path in a plain member. Set_wfsRelativePath can change that member through the
// Set_wfsPath override alone, so a refused path is one that never reaches the override.
class QvPathItem : public QvTestItem {
public:
  QvPathItem() : QvTestItem(QV_ITEMTYPE_MEDIA_ENTRY) {}
  boost::filesystem::path Get_wfsPath() override { return m_wfsPath; }
  void Set_wfsPath(boost::filesystem::path wfsPath) override { m_wfsPath = wfsPath; }
  boost::filesystem::path m_wfsPath;
};

// Paths from wide text the way the core holds it, as UTF-8 bytes; compared by those bytes.
boost::filesystem::path P(const std::wstring& wsz) { return boost::filesystem::path(QvUtf8::Encode(wsz)); }

}  // namespace

// Single dots and doubled separators disappear, and a double dot removes the name before it, so
// ./media/../c.png ends as c.png directly in the folder. Three dots are an ordinary file name, and
// an empty folder leaves the relative path as it is.
TEST(ItemRelativePath, PathsThatStayInsideTheFolderAreJoinedAndNormalised) {
  const struct {
    const wchar_t* wszFolder;
    const wchar_t* wszRelative;
    const wchar_t* wszExpected;
  } cases[] = {
      {L"/home/t/Scales.lesson", L"media/c.png", L"/home/t/Scales.lesson/media/c.png"},
      {L"/home/t/Scales.lesson/", L"media/c.png", L"/home/t/Scales.lesson/media/c.png"},
      {L"/home/t/Scales.lesson", L"./media/../c.png", L"/home/t/Scales.lesson/c.png"},
      {L"/home/t/Scales.lesson", L"media//deep/./c.png", L"/home/t/Scales.lesson/media/deep/c.png"},
      // The old relative form began with the separator.
      {L"/home/t/Scales.lesson", L"/media/c.png", L"/home/t/Scales.lesson/media/c.png"},
      {L"/home/t/Scales.lesson", L"media/..", L"/home/t/Scales.lesson"},
      {L"/home/t/Scales.lesson", L"", L"/home/t/Scales.lesson"},
      {L"/home/t/\u00c9tudes.lesson", L"m\u00e9dia/\u266b.png", L"/home/t/\u00c9tudes.lesson/m\u00e9dia/\u266b.png"},
      {L"", L"media/c.png", L"media/c.png"},
      {L"/home/t/a.lesson", L"...", L"/home/t/a.lesson/..."},
  };
  for (const auto& c : cases) {
    QvPathItem item;
    item.Set_wfsRelativePath(P(c.wszFolder), P(c.wszRelative));
    // Comparing the native strings also pins the separators, which a comparison of path elements
    // can overlook.
    EXPECT_EQ(item.m_wfsPath.native(), P(c.wszExpected).native()) << QvUtf8::Encode(c.wszRelative);
  }
}

// What counts is the depth at each step, not where the path ends. For a/b/../../.. the depth runs
// 1, 2, 1, 0 and then falls below the folder. For media/../../c.png it does so before c.png is
// reached.
TEST(ItemRelativePath, PathsThatClimbOutOfTheFolderAreRefused) {
  for (const wchar_t* wszRelative :
       {L"..", L"../other.lesson/c.png", L"media/../../c.png", L"./../c.png", L"media/../../../../etc/passwd",
        L"/../c.png", L"a/b/../../.."}) {
    QvPathItem item;
    // Old values stand in both the item and the output path, so a refusal can be seen to leave
    // them untouched.
    item.m_wfsPath = P(L"/home/t/Scales.lesson/old.png");
    boost::filesystem::path wfsJoined = P(L"untouched");
    EXPECT_FALSE(QvItem::Get_bJoinedRelativePath(P(L"/home/t/Scales.lesson"), P(wszRelative), wfsJoined))
        << QvUtf8::Encode(wszRelative);
    EXPECT_EQ(wfsJoined.native(), "untouched");
    item.Set_wfsRelativePath(P(L"/home/t/Scales.lesson"), P(wszRelative));
    EXPECT_EQ(item.m_wfsPath.native(), "/home/t/Scales.lesson/old.png") << QvUtf8::Encode(wszRelative);
  }
}

// Taking the folder off yields a path without a leading separator, whether or not the folder ends
// in one. If the path does not lie below the folder, it comes back whole.
TEST(ItemRelativePath, ThePartBelowTheFolderOrTheWholePath) {
  const struct {
    const wchar_t* wszPath;
    const wchar_t* wszFolder;
    const wchar_t* wszExpected;
  } cases[] = {
      {L"/home/t/Scales.lesson/media/c.png", L"/home/t/Scales.lesson", L"media/c.png"},
      {L"/home/t/Scales.lesson/media/c.png", L"/home/t/Scales.lesson/", L"media/c.png"},
      {L"/home/t/Scales.lesson/media/c.png", L"", L"/home/t/Scales.lesson/media/c.png"},
      {L"/home/t/c.png", L"/home/t/Scales.lesson/media", L"/home/t/c.png"},
      // A folder whose name is a prefix of the path's folder is not its folder.
      {L"/home/t/Scales.lesson2/c.png", L"/home/t/Scales.lesson", L"/home/t/Scales.lesson2/c.png"},
      {L"/elsewhere/c.png", L"/home/t/Scales.lesson", L"/elsewhere/c.png"},
      {L"media/c.png", L"/home/t/Scales.lesson", L"media/c.png"},
  };
  for (const auto& c : cases) {
    QvPathItem item;
    item.m_wfsPath = P(c.wszPath);
    EXPECT_EQ(item.Get_wfsRelativePath(P(c.wszFolder)).native(), P(c.wszExpected).native()) << QvUtf8::Encode(c.wszPath);
  }
}

TEST(ItemRelativePath, RelativeAndBackGivesThePath) {
  // The folder is tried with and without its closing separator, because either form has to lead
  // back to the same bytes.
  for (const wchar_t* wszFolder : {L"/home/t/\u00c9tudes.lesson", L"/home/t/\u00c9tudes.lesson/"}) {
    QvPathItem item;
    item.m_wfsPath = P(L"/home/t/\u00c9tudes.lesson/media/\u266b.png");
    // The relative path goes into a second item, so the result cannot be the path the first item
    // already held.
    const boost::filesystem::path wfsRelative = item.Get_wfsRelativePath(P(wszFolder));
    QvPathItem other;
    other.Set_wfsRelativePath(P(wszFolder), wfsRelative);
    EXPECT_EQ(other.m_wfsPath.native(), item.m_wfsPath.native());
  }
}

// ---- Image media and preview files --------------------------------------------------------------

namespace {

// A stand-in for the library's preview paths, recording the kinds asked for.
class QvPreviewHost : public QvTestItemHost {
public:
  boost::filesystem::path Get_wfsPreviewPath(const boost::shared_ptr<QvMediaEntry>& spEntry,
                                             qvPreview ePreview) override {
    // The kind is recorded before the entry is looked at, so a request with a null entry would be
    // counted too.
    m_vePreviews.push_back(static_cast<int>(ePreview));
    return spEntry ? m_wfsPreview : boost::filesystem::path();
  }
  boost::filesystem::path m_wfsPreview;
  std::vector<int> m_vePreviews;
};

class QvImageItem : public QvTestItem {
public:
  QvImageItem() : QvTestItem(QV_ITEMTYPE_CELL) {}
  boost::shared_ptr<QvMediaEntry> Get_spImageMediaEntry() override { return m_spImage; }
  boost::shared_ptr<QvMediaEntry> m_spImage;
};

// Gives each test a recording host and a folder of its own. The folder's name contains the test's
// name, which keeps the files of two tests apart.
struct ItemPreview : ::testing::Test {
  void SetUp() override {
    // spHost already exists here, since its initialiser runs when the fixture is constructed,
    // before SetUp.
    m_scopedItemHost.emplace(spHost);
    fsFolder = std::filesystem::temp_directory_path() /
               ("qv_itemmeta_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(fsFolder);
  }
  std::optional<QvScopedHost<QvItemHost>> m_scopedItemHost;
  void TearDown() override {
    std::error_code ec;
    // With an error code the removal does not throw, so a leftover file cannot fail a test that
    // has passed.
    std::filesystem::remove_all(fsFolder, ec);
  }
  boost::shared_ptr<QvPreviewHost> spHost = boost::make_shared<QvPreviewHost>();
  std::filesystem::path fsFolder;
};

}  // namespace

// Without an image entry the answer is the fixed kind 3; with one it is the entry's own m_iMedia.
TEST_F(ItemPreview, TheImageMediaKindIsImageWithoutImageMedia) {
  QvImageItem item;
  EXPECT_EQ(static_cast<int>(item.Get_spImageMediaEntry_eMedia()), 3);
  item.m_spImage = boost::make_shared<QvMediaEntry>();
  item.m_spImage->m_iMedia = 6;
  EXPECT_EQ(static_cast<int>(item.Get_spImageMediaEntry_eMedia()), 6);
}

TEST_F(ItemPreview, NoMediaEntryOrNoFileGivesNoTime) {
  QvTestItem item(QV_ITEMTYPE_SLIDE);
  // Any value but a real time would do: it shows that a failed call leaves the output alone.
  long nTime = 17;
  EXPECT_FALSE(item.Get_nLastPreviewWriteTime(kMidiPreview, nTime));
  EXPECT_EQ(nTime, 17);

  const boost::shared_ptr<QvMediaEntry> spEntry = boost::make_shared<QvMediaEntry>();  // the item holds it weakly
  item.Set_spAssociatedMediaEntry(spEntry);
  spHost->m_wfsPreview = boost::filesystem::path((fsFolder / "missing.mid").native());
  EXPECT_FALSE(item.Get_nLastPreviewWriteTime(kMidiPreview, nTime));
  EXPECT_EQ(nTime, 17);
  // A single request was recorded, although two calls were made. The first stopped at the missing
  // media entry without asking the host, and the second asked for kind 1 and then found no file.
  EXPECT_EQ(spHost->m_vePreviews, std::vector<int>{1});
}

// The time is the file system's own modification time, in seconds since the epoch.
TEST_F(ItemPreview, ThePreviewFileGivesItsLastWriteTime) {
  const std::filesystem::path fsPreview = fsFolder / u8"\u00e9tude.mid";
  // The temporary stream closes at the end of this statement. Were it still open, a later flush
  // could replace the time set below.
  std::ofstream(fsPreview) << "MThd";
  const long nWritten = 1234567890;
  // The two fields are the access and the modification time; the second is the one expected back.
  utimbuf times{nWritten, nWritten};
  // If the time cannot be set, the comparison at the end means nothing, so the test stops here.
  ASSERT_EQ(::utime(fsPreview.c_str(), &times), 0);

  QvTestItem item(QV_ITEMTYPE_SLIDE);
  const boost::shared_ptr<QvMediaEntry> spEntry = boost::make_shared<QvMediaEntry>();  // the item holds it weakly
  item.Set_spAssociatedMediaEntry(spEntry);
  spHost->m_wfsPreview = boost::filesystem::path(fsPreview.native());
  long nTime = 0;
  EXPECT_TRUE(item.Get_nLastPreviewWriteTime(kMidiPreview, nTime));
  EXPECT_EQ(nTime, nWritten);
}
