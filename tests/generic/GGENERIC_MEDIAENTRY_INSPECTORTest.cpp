// A media entry's own inspector pages while its item is not loaded, the edits they apply, the
// organizer's column texts and icons, and the targets that selecting an entry sets.
#include "GGENERIC_DocRootFixture.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/items/GGENERIC_TAGS.h"
#include "geometry/QvInspectorSheet.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "generic/controllers/GGENERIC_UISKIN.h"
#include "geometry/GGEO_BBOX.h"
#include "images/QvUniDrawer.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_NOTATION.h"
#include "music/GMUSIC_UTILS_SONG.h"
#include "support/QvHeadlessGL.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"
#include "music/GMUSIC_PROCESSSTATE.h"

#include <GL/gl.h>

#include <cmath>
#include <limits>
#include <optional>

namespace {

using QvMediaEntryInspectorTest = QvDocRootTest;

// The item pointer passed in is null, so the entry starts out unloaded; a test that needs a loaded
// entry calls Set_spItem afterwards.
boost::shared_ptr<QvMediaEntry> NewEntry(qvMedia eMedia, const wchar_t* wszName) {
  return boost::make_shared<QvMediaEntry>(eMedia, QV_IMAGE_BITMAP, boost::shared_ptr<QvItem>(), wszName, false);
}

// The edit the inspector hands over: a copy of the sheet's entry with a new value.
boost::shared_ptr<QvInspectorEntry> Edited(const boost::shared_ptr<QvInspectorSheet>& spSheet, int ziPage, int ziEntry) {
  const boost::shared_ptr<QvInspectorEntry> spEntry = spSheet->GetInspectorPageEntry(ziPage, ziEntry);
  // The copy keeps a test's new value out of the sheet until ApplyInspectorPageEntry puts it
  // there. A null entry is handed back as it is, because copying would dereference it.
  return spEntry ? boost::make_shared<QvInspectorEntry>(*spEntry) : spEntry;
}

TEST_F(QvMediaEntryInspectorTest, AnUnloadedEntryBuildsItsThreePagesOnce) {
  const boost::shared_ptr<QvMediaEntry> spEntry = NewEntry(QV_MEDIA_SLIDE, L"Song");
  // The angle and one section are set before the sheet is built, so the checks below can tell
  // values read from the entry from constants: 30 must turn up on page 0 and a 1 at place 3 of
  // page 1.
  spEntry->m_fAngle = 30.0f;
  spEntry->m_abSections[3] = true;
  const boost::shared_ptr<QvInspectorSheet> spSheet = boost::make_shared<QvInspectorSheet>();
  ASSERT_TRUE(spEntry->UpdateInspectorSheet(spSheet, false));
  EXPECT_EQ(spSheet->m_wszTitle, L"MediaEntry");
  ASSERT_EQ(spSheet->m_nPages, 3);
  EXPECT_EQ(spSheet->Get_spPage(0)->m_wszTitle, L"Main");
  EXPECT_EQ(spSheet->Get_spPage(1)->m_wszTitle, L"Panels");
  EXPECT_EQ(spSheet->Get_spPage(2)->m_wszTitle, L"Preview");
  EXPECT_EQ(spSheet->Get_spPage(0)->m_nEntries, 10);
  EXPECT_EQ(spSheet->Get_spPage(1)->m_nEntries, 7);
  EXPECT_EQ(spSheet->Get_spPage(2)->m_nEntries, 2);

  // Entries are reached by page and place, both counted from 0. An entry added ahead of one of
  // these shifts the numbers here and in the edit test below.
  const boost::shared_ptr<QvInspectorEntry> spName = spSheet->GetInspectorPageEntry(0, 1);
  EXPECT_EQ(spName->m_wsz, L"Song");
  EXPECT_TRUE(spName->m_b);
  EXPECT_TRUE(spName->m_bFileName);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 3)->m_f, 0.0);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 5)->m_f, 1.0);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 7)->m_f, 30.0);
  const boost::shared_ptr<QvInspectorEntry> spLoad = spSheet->GetInspectorPageEntry(0, 8);
  EXPECT_EQ(spLoad->m_eUIControl, QV_UICONTROL_BUTTON);
  EXPECT_EQ(spLoad->m_wszLabel, L"Load");
  EXPECT_EQ(spLoad->m_ziRowFirst, 4);
  EXPECT_EQ(spLoad->m_nCols, 3);
  // The order of these labels is the order of m_abSections: index 3 is Chorus, which the edit test
  // and the icon test rely on too.
  const wchar_t* awszSections[] = {L"Intro", L"Verse", L"PreChorus", L"Chorus", L"Bridge", L"Solo", L"Outro"};
  for (int zi = 0; zi < 7; ++zi) {
    const boost::shared_ptr<QvInspectorEntry> spCheck = spSheet->GetInspectorPageEntry(1, zi);
    EXPECT_EQ(spCheck->m_wszLabel, awszSections[zi]);
    EXPECT_EQ(spCheck->m_eUIControl, QV_UICONTROL_CHECK);
    // Two checks share a row, the second starting at column 2. Place 5, Solo, thus lands in row 5
    // / 2 = 2 at column 2, and place 6, Outro, stands alone in row 3 at column 0.
    EXPECT_EQ(spCheck->m_ziRowFirst, zi / 2);
    EXPECT_EQ(spCheck->m_ziColFirst, zi % 2 == 0 ? 0 : 2);
    EXPECT_EQ(spCheck->m_i, zi == 3 ? 1 : 0) << zi;
  }
  EXPECT_TRUE(spSheet->GetInspectorPageEntry(2, 1)->m_wsz.empty());

  // The same sheet is filled a second time, now with the flag for several entries. The title
  // changes but the page count stays at 3, so a second update must reuse the pages instead of
  // appending three more.
  ASSERT_TRUE(spEntry->UpdateInspectorSheet(spSheet, true));
  EXPECT_EQ(spSheet->m_wszTitle, L"Multiple MediaEntries");
  EXPECT_EQ(spSheet->m_nPages, 3);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 8)->m_nRefresh, 1);
}

TEST_F(QvMediaEntryInspectorTest, ALoadedItemShowsItsOwnSheet) {
  const boost::shared_ptr<QvMediaEntry> spEntry = NewEntry(QV_MEDIA_SLIDE, L"Song");
  // Once the entry holds an item, the same call has to yield the item's sheet: one page titled
  // "Items" in place of the entry's own three.
  spEntry->Set_spItem(boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_SLIDE));
  const boost::shared_ptr<QvInspectorSheet> spSheet = boost::make_shared<QvInspectorSheet>();
  ASSERT_TRUE(spEntry->UpdateInspectorSheet(spSheet, false));
  EXPECT_EQ(spSheet->m_wszTitle, L"Items");
  EXPECT_EQ(spSheet->m_nPages, 1);
}

TEST_F(QvMediaEntryInspectorTest, EditsApplyBackAndBadOnesAreRefused) {
  const boost::shared_ptr<QvMediaEntry> spEntry = NewEntry(QV_MEDIA_SLIDE, L"Song");
  const boost::shared_ptr<QvInspectorSheet> spSheet = boost::make_shared<QvInspectorSheet>();
  spEntry->UpdateInspectorSheet(spSheet, false);

  // Page 1, place 3 is the Chorus check, which starts at 0 because nothing set that section on
  // this entry.
  boost::shared_ptr<QvInspectorEntry> spChorus = Edited(spSheet, 1, 3);
  spChorus->m_i = 1;
  ASSERT_TRUE(spEntry->ApplyInspectorPageEntry(spSheet, 1, spChorus, QvItem::kRefill, QvItem::kSpareFlag,
                                               QvItem::kReplayedEdit));
  EXPECT_TRUE(spEntry->m_abSections[3]);
  // The edit was made on a copy, so the sheet can show 1 here only because kRefill had it filled
  // again from the changed entry.
  EXPECT_EQ(spSheet->GetInspectorPageEntry(1, 3)->m_i, 1) << "the refill shows the edit";

  boost::shared_ptr<QvInspectorEntry> spAngle = Edited(spSheet, 0, 7);
  spAngle->m_f = 45.0;
  ASSERT_TRUE(spEntry->ApplyInspectorPageEntry(spSheet, 0, spAngle, QvItem::kKeepSheet, QvItem::kSpareFlag,
                                               QvItem::kReplayedEdit));
  EXPECT_EQ(spEntry->m_fAngle, 45.0f);
  // NaN and infinity must be refused with false and leave the angle alone. The 45 accepted just
  // before serves as the witness: a refused edit that still wrote a value, or reset it to 0, would
  // show.
  for (double fBad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    spAngle->m_f = fBad;
    EXPECT_FALSE(spEntry->ApplyInspectorPageEntry(spSheet, 0, spAngle, QvItem::kKeepSheet, QvItem::kSpareFlag,
                                                  QvItem::kReplayedEdit));
    EXPECT_EQ(spEntry->m_fAngle, 45.0f);
  }

  // The name input and unknown places change nothing.
  boost::shared_ptr<QvInspectorEntry> spName = Edited(spSheet, 0, 1);
  spName->m_wsz = L"Other";
  // True here doesn't mean that something changed: the edit to the name input is accepted and
  // ignored, and the stem stays "Song".
  EXPECT_TRUE(spEntry->ApplyInspectorPageEntry(spSheet, 0, spName, QvItem::kKeepSheet, QvItem::kSpareFlag,
                                               QvItem::kReplayedEdit));
  EXPECT_EQ(spEntry->Get_wszNameStem(), L"Song");
  boost::shared_ptr<QvInspectorEntry> spStray = Edited(spSheet, 1, 3);
  // Page 1 has places 0 to 6, so 40 lies past its end and the -1 that follows lies before its
  // start. Both bounds have to be checked before the place is used as an index into the sections.
  spStray->m_ziEntry = 40;
  EXPECT_TRUE(spEntry->ApplyInspectorPageEntry(spSheet, 1, spStray, QvItem::kKeepSheet, QvItem::kSpareFlag,
                                               QvItem::kReplayedEdit));
  spStray->m_ziEntry = -1;
  EXPECT_TRUE(spEntry->ApplyInspectorPageEntry(spSheet, 1, spStray, QvItem::kKeepSheet, QvItem::kSpareFlag,
                                               QvItem::kReplayedEdit));
  // A null edit is refused, but a null sheet in the next call is not, even though that call asks
  // for a refill. The refill must therefore cope with having no sheet to fill.
  EXPECT_FALSE(spEntry->ApplyInspectorPageEntry(spSheet, 0, boost::shared_ptr<QvInspectorEntry>(), QvItem::kRefill,
                                                QvItem::kSpareFlag, QvItem::kReplayedEdit));
  EXPECT_TRUE(spEntry->ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet>(), 1, spChorus, QvItem::kRefill,
                                               QvItem::kSpareFlag, QvItem::kReplayedEdit));
}

TEST_F(QvMediaEntryInspectorTest, OrganizerColumnsOfANewEntry) {
  const boost::shared_ptr<QvMediaEntry> spEntry = NewEntry(QV_MEDIA_SLIDE, L"Song");
  spEntry->m_eKey = QV_TONIC_C;
  // The column is held as an int so that the table can also carry -1 and 9, which must give an
  // empty text. Column 1 shows the stem with its extension, "Song" becoming "Song.xli", and column
  // 4 shows the key set above.
  const struct {
    int eColumn;
    const wchar_t* wszText;
  } aCases[] = {{0, L" "}, {1, L"Song.xli"}, {2, L"..."}, {3, L"..."}, {4, L"C"}, {5, L"120"}, {8, L"Nothing"}, {9, L""}, {-1, L""}};
  for (const auto& c : aCases)
    EXPECT_EQ(spEntry->Get_wszOrganizeParam(static_cast<qvOrganizeColumn>(c.eColumn)), c.wszText) << c.eColumn;
  // The date has no fixed text to compare with, so the column is checked against the entry's own
  // getter.
  EXPECT_EQ(spEntry->Get_wszOrganizeParam(QV_ORGANIZECOLUMN_DATE_MODIFIED), spEntry->Get_wszModifiedDate());
  ASSERT_TRUE(spEntry->Get_spTags());
  // A tag is added before the comparison, since two empty texts would match without proving
  // anything. The search for "Blues" further down then makes sure that the shared text really
  // holds the tag.
  spEntry->Get_spTags()->Add_wszTagEntry(QV_TAGKIND_TAG, L"Blues");
  EXPECT_EQ(spEntry->Get_wszOrganizeParam(QV_ORGANIZECOLUMN_TAGS), spEntry->Get_spTags()->Get_wszTagEntrySum(QV_TAGKIND_TAG));
  EXPECT_NE(spEntry->Get_wszOrganizeParam(QV_ORGANIZECOLUMN_TAGS).find(L"Blues"), std::wstring::npos);
}

TEST_F(QvMediaEntryInspectorTest, EachMediaKindHasItsOrganizerIcon) {
  // The movie kind has no icon of its own in this table and shares the one for images.
  const struct {
    qvMedia eMedia;
    qvGLTextureUI eIcon;
  } aCases[] = {{QV_MEDIA_SLIDE, QV_GLTEXTUREUI_MEDIA_SLIDE},       {QV_MEDIA_AUDIO, QV_GLTEXTUREUI_MEDIA_AUDIO},
                {QV_MEDIA_MIDI, QV_GLTEXTUREUI_MEDIA_MIDI},         {QV_MEDIA_IMAGE, QV_GLTEXTUREUI_MEDIA_IMAGE},
                {QV_MEDIA_NOTATION, QV_GLTEXTUREUI_MEDIA_NOTATION}, {QV_MEDIA_GEOMETRY, QV_GLTEXTUREUI_MEDIA_GEOMETRY},
                {QV_MEDIA_MOVIE, QV_GLTEXTUREUI_MEDIA_IMAGE}};
  for (const auto& c : aCases) EXPECT_EQ(NewEntry(c.eMedia, L"A")->Get_eOrganizeIcon(), c.eIcon) << c.eMedia;
}

TEST_F(QvMediaEntryInspectorTest, SelectingMakesTheEntryAndItsProjectTargets) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvMediaEntry> spEntry = NewEntry(QV_MEDIA_AUDIO, L"Take");
  // The entry has to belong to the project before it is selected, as selecting it is expected to
  // make that project the target as well.
  spProject->Add_spMediaEntry(spEntry, boost::shared_ptr<QvMediaEntry>());
  // The targets are static state shared by all items. Clearing them here means that whatever is
  // found afterwards was set by Set_bSelected and not by the setup.
  for (QvId& id : QvItem::m_systemInfo.m_idTargets) id = QvId();
  spEntry->Set_bSelected(true);
  EXPECT_TRUE(spEntry->m_bSelected);
  EXPECT_EQ(QvLibrary::Get_spTargetMediaEntry(), spEntry);
  EXPECT_EQ(QvLibrary::Get_spTargetProject(), spProject);

  // Cleared again, because the targets from the first selection would otherwise still be there and
  // hide whether deselecting sets one.
  for (QvId& id : QvItem::m_systemInfo.m_idTargets) id = QvId();
  spEntry->Set_bSelected(false);
  EXPECT_FALSE(spEntry->m_bSelected);
  EXPECT_FALSE(QvLibrary::Get_spTargetMediaEntry());
}

TEST_F(QvMediaEntryInspectorTest, AClickOnTheThirdStarRatesTheEntryThree) {
  const boost::shared_ptr<QvMediaEntry> spEntry = NewEntry(QV_MEDIA_SLIDE, L"Song");
  // The stars must be drawn before the hit: drawing records the box of each star in QvUniDrawer,
  // and OnHitBBox looks the point up there. With the stars drawn from x 0 to 100, x 50 falls in
  // the third.
  QvUniDrawer::DrawRatingStars(0, 0.0f, 0.0f, 100.0f, 17.0f, 1, 1, 1, 1, true, 0);
  EXPECT_TRUE(spEntry->OnHitBBox(50.0f, 8.0f, qvMouseAction_Move));
  EXPECT_EQ(spEntry->Get_eRating(), QV_RATING_3);
  // x 500 is far to the right of the stars, so the rating stays at 3. The return value can't be
  // used to tell whether a star was hit.
  EXPECT_TRUE(spEntry->OnHitBBox(500.0f, 8.0f, qvMouseAction_LeftDown)) << "true even off the stars";
  EXPECT_EQ(spEntry->Get_eRating(), QV_RATING_3);
}

// A stand-in for the floating boxes: records the refreshes asked for.
struct QvTitleRefresh : QvLibraryHost {
  // The codes are kept in the order of the calls, so a test can check both which refreshes were
  // asked for and how many.
  std::vector<int> viCodes;
  void UpdateFloatingBoxes(qvUIUpdate eCode, int) override { viCodes.push_back(eCode); }
};

TEST_F(QvMediaEntryInspectorTest, SelectingLoadsTheItemWhenThePreferencesSayAndRefreshesTheTitle) {
  const boost::shared_ptr<QvTitleRefresh> spHost = boost::make_shared<QvTitleRefresh>();
  // The host is in place before the project and the entry are added, and the list is later
  // compared as a whole. Adding them must therefore not ask for a refresh either.
  const QvScopedHost<QvLibraryHost> scopedLibraryHost(spHost);
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvMediaEntry> spEntry = NewEntry(QV_MEDIA_AUDIO, L"Take");
  spProject->Add_spMediaEntry(spEntry, boost::shared_ptr<QvMediaEntry>());
  // Loading an entry that holds its item leaves the item as read: no longer modified.
  const boost::shared_ptr<QvItem> spItem = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_AUDIO);
  // The modified flag serves as the probe for loading: it is set on this new item, and loading
  // clears it. The assertion that follows makes sure the probe starts out set.
  spEntry->Set_spItem(spItem);
  ASSERT_TRUE(spItem->Get_bModified());
  const boost::shared_ptr<QvControllerPreferences> spPrefs = QvControllerPreferences::Get_spControllerPreferences();
  // The first half of the test depends on the preference being off, so it stops here if that isn't
  // so.
  ASSERT_FALSE(spPrefs->Get_bParameter(L"Advanced.LoadItemUponSongSelect"));
  spEntry->Set_bSelected(true);
  EXPECT_TRUE(spItem->Get_bModified()) << "the preference is off: nothing is loaded";
  // Selecting asks for exactly one refresh, even with nothing loaded. Deselecting below adds none,
  // so the count stays at 1.
  EXPECT_EQ(spHost->viCodes, std::vector<int>{12});
  spEntry->Set_bSelected(false);
  EXPECT_EQ(spHost->viCodes.size(), 1u);

  ASSERT_TRUE(spPrefs->Set_bParameter(L"Advanced.LoadItemUponSongSelect", true));
  spEntry->Set_bSelected(true);
  EXPECT_FALSE(spItem->Get_bModified()) << "loaded first";
  EXPECT_EQ(QvLibrary::Get_spTargetMediaEntry(), spEntry);
  // The preferences come from a static getter and outlive this entry, so the setting is put back
  // to off instead of being left on for whatever runs next.
  spPrefs->Set_bParameter(L"Advanced.LoadItemUponSongSelect", false);
}

namespace {
// A stand-in for the widget layer's skin, recording what is drawn.
struct RecordingSkin : QvUISkinHost {
  // The plates and the icon count add up over several draws, while the icon box, the flags and the
  // preview hold the last icon's values. A test that draws more than once has to read the flags
  // after each draw.
  std::vector<int> viPlates;
  int nIcons = 0;
  bool bHitBox = false, bCompact = false;
  float afIconBox[4] = {};
  boost::shared_ptr<QvGLTexture> spPreview;
  void Draw_GLTextureUI(int eSub, int, float, float, float, float, bool, float, int, float, const QvMatrix4f*,
                        bool) override {
    viPlates.push_back(eSub);
  }
  void Draw_ORGANIZE_Icon(qvGLTextureUI, bool, bool, bool, float, float, float x0, float y0, float x1, float y1, int,
                          const boost::shared_ptr<QvGLTexture>& sp, bool bC, bool bH) override {
    ++nIcons;
    afIconBox[0] = x0, afIconBox[1] = y0, afIconBox[2] = x1, afIconBox[3] = y1;
    spPreview = sp;
    bCompact = bC;
    bHitBox = bH;
  }
};
// A stand-in for the UI font manager, recording the names drawn and their sizes.
struct RecordingNames : QvStandardFontHost {
  std::vector<std::pair<std::wstring, float>> vTexts;
  qvStandardFont Get_eStandardFont() override { return QV_STANDARDFONT_SANS_REGULAR; }
  void Set_eStandardFont(qvStandardFont) override {}
  // Each character is 5 wide whatever the size asked for, which makes the layout predictable: the
  // 8 characters of "Song.xli" measure 40.
  float Get_fStringWidth(const std::wstring& wsz, float) override { return 5.0f * static_cast<float>(wsz.size()); }
  // The x position is stored beside the text so that a test can check the centring as well as the
  // wording.
  void DrawText_GL(const std::wstring& wsz, float x, float, const float[4], float) override { vTexts.emplace_back(wsz, x); }
};

struct QvMediaEntryIconTest : QvGLTest {
  boost::shared_ptr<RecordingSkin> spSkin = boost::make_shared<RecordingSkin>();
  boost::shared_ptr<RecordingNames> spFont = boost::make_shared<RecordingNames>();
  void SetUp() override {
    QvGLTest::SetUp();
    m_scopedUISkinHost.emplace(spSkin);
    m_scopedStandardFontHost.emplace(spFont);
    // With the pixel projection, the coordinates given to DrawIcon_GL are the same ones that
    // ReadPixel takes.
    UsePixelProjection(true);
  }
  // The optionals let the hosts be installed in SetUp instead of at construction. Members are
  // destroyed in reverse order, so these scopes end before the fixture lets go of the recorders
  // declared above them.
  std::optional<QvScopedHost<QvUISkinHost>> m_scopedUISkinHost;
  std::optional<QvScopedHost<QvStandardFontHost>> m_scopedStandardFontHost;
};
}  // namespace

TEST_F(QvMediaEntryIconTest, DetailsShowStarsSectionsAndTheNameOverTheIcon) {
  const boost::shared_ptr<QvMediaEntry> spEntry = NewEntry(QV_MEDIA_SLIDE, L"Song");
  // The sections are cleared first so that Chorus is the single one set; the strip then has one
  // cell, whose place can be worked out.
  spEntry->m_abSections = {};
  spEntry->m_abSections[3] = true;  // Chorus
  spEntry->m_bSelected = true;
  spEntry->DrawIcon_GL(0.0f, 0.0f, 120.0f, 120.0f, 0.0f, 0.5f, false, true, false);
  glFinish();
  // xl 6, xr 114, w 108, q 27: "Song.xli" is 40 wide, so it is centred at 60 - 20.
  ASSERT_EQ(spFont->vTexts.size(), 1u);
  EXPECT_EQ(spFont->vTexts[0].first, L"Song.xli");
  EXPECT_FLOAT_EQ(spFont->vTexts[0].second, 40.0f);
  EXPECT_EQ(spSkin->viPlates, std::vector<int>{32}) << "the selection plate behind the name";
  EXPECT_EQ(spSkin->nIcons, 1);
  // The icon box runs from 8.5 to 111.5 and is thus centred on x 60, like the name. Its y starts
  // at 17, where the row of stars ends.
  EXPECT_FLOAT_EQ(spSkin->afIconBox[0], 8.5f);
  EXPECT_FLOAT_EQ(spSkin->afIconBox[1], 17.0f);
  EXPECT_FLOAT_EQ(spSkin->afIconBox[2], 111.5f);
  EXPECT_TRUE(spSkin->bHitBox);
  EXPECT_FALSE(spSkin->bCompact);
  // The stars' boxes lie across (27, 0) to (93, 17): the third is centred on x 60.
  EXPECT_TRUE(QvUniDrawer::Get_pBBoxRatingStars(3)->Get_b2DPointInside(60.0, 8.0));
  // The strip's one cell (a seventh of 66, centred on x 60 from y 36 to 44.5) in the Chorus colour
  // under the gloss of its upper half.
  unsigned char rgba[4];
  // The cell is 66 / 7, or about 9.4, wide and so spans roughly x 55.3 to 64.7. The pixel at (60,
  // 38) lies well inside it, clear of its edges.
  ReadPixel(60, 38, rgba);
  double afChorus[3];
  // The expected colour is asked for instead of written out, so the test follows a change of
  // palette. It comes as fractions of 1, hence the factor 255, and the tolerance of 2 allows for
  // rounding.
  QvMusicUtils::Get_cSectionColor(QV_SECTION_CHORUS, afChorus);
  EXPECT_NEAR(rgba[0], afChorus[0] * 255, 2);
  EXPECT_NEAR(rgba[1], afChorus[1] * 255, 2);
  EXPECT_NEAR(rgba[2], afChorus[2] * 255, 2);
  EXPECT_TRUE(spEntry->Get_pbbox(QV_ITEMBBOX_HIT)->Get_b2DPointInside(60.0, 60.0)) << "box 0 recorded";
  EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST)) << "the clip is put back";
}

TEST_F(QvMediaEntryIconTest, LongNamesAreShortenedAndCompactOrHitlessRowsDrawOnlyTheIcon) {
  const boost::shared_ptr<QvMediaEntry> spEntry = NewEntry(QV_MEDIA_AUDIO, L"AVeryLongRecordingName");
  spEntry->DrawIcon_GL(0.0f, 0.0f, 60.0f, 60.0f, 0.0f, 0.5f, false, true, false);
  // w 54: the name fits 54 - 32 = 22 (four characters of 5) and takes "..".
  ASSERT_EQ(spFont->vTexts.size(), 1u);
  // The margin is a twentieth of the width on each side, so 60 leaves 54. Four characters take 20
  // of the 22 units and a fifth would need 25. The two dots are not counted in that limit: the
  // text drawn is 30 wide.
  EXPECT_EQ(spFont->vTexts[0].first, L"AVer..");
  EXPECT_TRUE(spSkin->viPlates.empty()) << "no plate for an entry not selected";

  // The recorded names are cleared, and the hit box is reset too, so that what is found next comes
  // from the compact draw and not from the first one.
  spFont->vTexts.clear();
  *spEntry->Get_pbbox(QV_ITEMBBOX_HIT) = QvBBox();
  spEntry->DrawIcon_GL(0.0f, 0.0f, 60.0f, 60.0f, 0.0f, 0.5f, true, true, false);
  EXPECT_TRUE(spFont->vTexts.empty());
  EXPECT_TRUE(spSkin->bCompact);
  // The count includes the first draw, so 2 means that the compact row drew one icon.
  EXPECT_EQ(spSkin->nIcons, 2);
  // This draw sits 100 to the right of the others, so its middle (130, 30) can't fall in a box
  // left by an earlier draw.
  spEntry->DrawIcon_GL(100.0f, 0.0f, 160.0f, 60.0f, 0.0f, 0.5f, false, true, true);
  EXPECT_TRUE(spFont->vTexts.empty());
  EXPECT_FALSE(spSkin->bHitBox);
  EXPECT_FALSE(spEntry->Get_pbbox(QV_ITEMBBOX_HIT)->Get_b2DPointInside(130.0, 30.0))
      << "without a hit box the row is not recorded";
  // The box was reset before the compact draw, so finding (30, 30) inside shows that a compact row
  // records its box, and that the draw without a hit box left that record as it was.
  EXPECT_TRUE(spEntry->Get_pbbox(QV_ITEMBBOX_HIT)->Get_b2DPointInside(30.0, 30.0));
}

}  // namespace
