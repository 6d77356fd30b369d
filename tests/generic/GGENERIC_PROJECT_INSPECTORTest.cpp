// A project's inspector pages and the edits they apply, its organizer column texts, its icon
// anchor and the targets that selecting it sets.
#include "GGENERIC_DocRootFixture.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/items/GGENERIC_TAGS.h"
#include "geometry/QvInspectorSheet.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "geometry/GGEO_BBOX.h"
#include "images/QvDrawing.h"
#include "images/QvTextAttributes.h"
#include "images/QvUniDrawer.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"

namespace {

using QvProjectInspectorTest = QvDocRootTest;

// Builds an audio entry with the given key and tempo and adds it with no neighbour named. The
// column and selection tests rely on entries staying in the order of these calls.
boost::shared_ptr<QvMediaEntry> AddKeyedEntry(const boost::shared_ptr<QvProject>& spProject, qvTonic eKey, int nBpm) {
  const boost::shared_ptr<QvMediaEntry> spEntry =
      boost::make_shared<QvMediaEntry>(QV_MEDIA_AUDIO, QV_IMAGE_BITMAP, boost::shared_ptr<QvItem>(), L"Take", false);
  spEntry->m_eKey = eKey;
  spEntry->m_nBpm = nBpm;
  spProject->Add_spMediaEntry(spEntry, boost::shared_ptr<QvMediaEntry>());
  return spEntry;
}

// The edit the inspector hands over: a copy of the sheet's entry with a new value.
boost::shared_ptr<QvInspectorEntry> Edited(const boost::shared_ptr<QvInspectorSheet>& spSheet, int ziPage, int ziEntry,
                                           int iValue) {
  // Working on a copy leaves the sheet's own entry at its old value. A later check that the sheet
  // shows the new value then proves that the project refilled it.
  const boost::shared_ptr<QvInspectorEntry> spEntry =
      boost::make_shared<QvInspectorEntry>(*spSheet->GetInspectorPageEntry(ziPage, ziEntry));
  spEntry->m_i = iValue;
  return spEntry;
}

// The sheet is filled once from a new project and then plays both roles: the edits are copied from
// its entries, and the project writes the results back into it.
struct QvProjectSheetTest : QvProjectInspectorTest {
  void SetUp() override {
    QvProjectInspectorTest::SetUp();
    m_spProject = AddProject();
    m_spSheet = boost::make_shared<QvInspectorSheet>();
    // A fatal failure in SetUp keeps the test body from running on an unfilled sheet. The false
    // flag fills it for one project; a later fill with true merges into what is there.
    ASSERT_TRUE(m_spProject->UpdateInspectorSheet(m_spSheet, false));
  }
  // Sends one edit through the project and returns whether it was accepted. It carries an integer
  // value only, so a text edit has to set m_wsz on the copied entry itself.
  bool Apply(int ziPage, int ziEntry, int iValue, bool bRefill = QvItem::kRefill) {
    return m_spProject->ApplyInspectorPageEntry(m_spSheet, ziPage, Edited(m_spSheet, ziPage, ziEntry, iValue), bRefill,
                                                QvItem::kSpareFlag, QvItem::kReplayedEdit);
  }
  // The tags are fetched anew on each call, so a check sees the state after the latest edit. The
  // project must have tags, since the pointer is dereferenced.
  QvTags& Tags() { return *m_spProject->Get_spTags(); }
  boost::shared_ptr<QvProject> m_spProject;
  boost::shared_ptr<QvInspectorSheet> m_spSheet;
};

TEST_F(QvProjectSheetTest, ThePagesShowTheProject) {
  EXPECT_EQ(m_spSheet->m_wszTitle, L"Song");
  ASSERT_EQ(m_spSheet->m_nPages, 2);
  EXPECT_EQ(m_spSheet->Get_spPage(0)->m_wszTitle, L"Main");
  EXPECT_EQ(m_spSheet->Get_spPage(0)->m_nEntries, 10);
  EXPECT_EQ(m_spSheet->Get_spPage(1)->m_wszTitle, L"Tags");
  EXPECT_EQ(m_spSheet->Get_spPage(1)->m_nEntries, 7);
  // A label and its control take separate slots: the rating label is at index 8 and its choice box
  // at index 9, the index the edit tests use.
  EXPECT_EQ(m_spSheet->GetInspectorPageEntry(0, 8)->m_wszLabel, L"Rating:");
  EXPECT_EQ(m_spSheet->GetInspectorPageEntry(1, 6)->m_wszLabel, L"Delete");
  EXPECT_EQ(m_spSheet->GetInspectorPageEntry(0, 1)->m_wsz, m_spProject->Get_wszName());

  const boost::shared_ptr<QvInspectorEntry> spCategory = m_spSheet->GetInspectorPageEntry(0, 7);
  EXPECT_EQ(spCategory->m_eUIControl, QV_UICONTROL_POPUPBOX);
  ASSERT_EQ(spCategory->m_vwszPopupEntries.size(), 2u);
  EXPECT_EQ(spCategory->m_vwszPopupEntries[0], L"Normal");
  EXPECT_EQ(spCategory->m_vwszPopupEntries[1], L"Self-Playing");
  // Six choices stand for the ratings 0 to 5.
  EXPECT_EQ(m_spSheet->GetInspectorPageEntry(0, 9)->m_vwszPopupEntries.size(), 6u);
  EXPECT_EQ(m_spSheet->GetInspectorPageEntry(1, 1)->m_vwszPopupEntries.size(), 7u);
  EXPECT_EQ(m_spSheet->GetInspectorPageEntry(1, 4)->m_wsz, L"Project");

  AddKeyedEntry(m_spProject, QV_TONIC_C, 120);
  AddKeyedEntry(m_spProject, QV_TONIC_G, 90);
  // The sheet was already filled in SetUp, so this second fill merges. The title turns plural,
  // while the two pages and the two category choices must not double.
  ASSERT_TRUE(m_spProject->UpdateInspectorSheet(m_spSheet, true));
  EXPECT_EQ(m_spSheet->m_wszTitle, L"Multiple Songs");
  EXPECT_EQ(m_spSheet->m_nPages, 2);
  EXPECT_EQ(m_spSheet->GetInspectorPageEntry(0, 5)->m_i, 2);
  EXPECT_EQ(m_spSheet->GetInspectorPageEntry(0, 7)->m_vwszPopupEntries.size(), 2u) << "choices are not repeated";
  EXPECT_EQ(m_spSheet->GetInspectorPageEntry(0, 7)->m_nRefresh, 1) << "refresh kinds are not repeated";
}

TEST_F(QvProjectSheetTest, PresentationAndRatingEditsApplyAndBadChoicesAreRefused) {
  // The flag is cleared first, so that the check after the next edit can tell a repeated choice
  // from a real change.
  m_spProject->Set_bModified(false);
  // The return value says that the edit was accepted, not that something changed: repeating the
  // current choice gives true and leaves the project unmodified.
  EXPECT_TRUE(Apply(0, 7, QV_PRESENTATION_NORMAL));
  EXPECT_FALSE(m_spProject->Get_bModified()) << "the same choice again";
  EXPECT_TRUE(Apply(0, 7, QV_PRESENTATION_SELF_PLAYING));
  EXPECT_EQ(m_spProject->m_ePresentation, QV_PRESENTATION_SELF_PLAYING);
  EXPECT_TRUE(m_spProject->Get_bModified());
  // The refill after the edit brings the new choice back into the sheet.
  EXPECT_EQ(m_spSheet->GetInspectorPageEntry(0, 7)->m_i, 1);

  EXPECT_TRUE(Apply(0, 9, 4));
  EXPECT_EQ(m_spProject->Get_eRating(), QV_RATING_4);
  // For six rating choices 6 is the first value too high, and for two presentation choices it is
  // 2. Refused edits must leave the earlier values in place, as the checks after the loops
  // confirm.
  for (int iBad : {-1, 6, 99}) EXPECT_FALSE(Apply(0, 9, iBad)) << iBad;
  for (int iBad : {-1, 2, 99}) EXPECT_FALSE(Apply(0, 7, iBad)) << iBad;
  EXPECT_EQ(m_spProject->Get_eRating(), QV_RATING_4);
  EXPECT_EQ(m_spProject->m_ePresentation, QV_PRESENTATION_SELF_PLAYING);
  // An edit without an entry is refused, too.
  EXPECT_FALSE(m_spProject->ApplyInspectorPageEntry(m_spSheet, 0, boost::shared_ptr<QvInspectorEntry>(),
                                                    QvItem::kRefill, QvItem::kSpareFlag, QvItem::kReplayedEdit));
}

TEST_F(QvProjectSheetTest, AddingTagsTwiceLeavesTheSecondActiveAndDeleteRemovesIt) {
  const int eKind = Tags().m_eActiveTagKind;
  // The number of tags a new project starts with is not assumed; later counts and indices build on
  // this one.
  const unsigned nBefore = Tags().Get_nTagEntries(static_cast<qvTagKind>(eKind));
  // This entry acts as a button: the value passed is 0 and the effect is one more tag per call.
  EXPECT_TRUE(Apply(1, 5, 0));
  EXPECT_TRUE(Apply(1, 5, 0));
  ASSERT_EQ(Tags().Get_nTagEntries(static_cast<qvTagKind>(eKind)), nBefore + 2);
  // Indices start at zero, so after two additions the last tag is at nBefore + 1. Starting from
  // one tag, the three tags have indices 0 to 2 and the active one is 2.
  EXPECT_EQ(Tags().m_ziActiveTagEntry, static_cast<int>(nBefore) + 1);
  EXPECT_EQ(Tags().Get_wszActiveTagEntry(), L"NewEntry");
  EXPECT_EQ(m_spSheet->GetInspectorPageEntry(1, 3)->m_vwszPopupEntries.size(), nBefore + 2);

  boost::shared_ptr<QvInspectorEntry> spText = Edited(m_spSheet, 1, 4, 0);
  // Apply carries only an integer, so the text is set here and the entry is handed over directly.
  spText->m_wsz = L"Jazz";
  EXPECT_TRUE(m_spProject->ApplyInspectorPageEntry(m_spSheet, 1, spText, QvItem::kRefill, QvItem::kSpareFlag,
                                                   QvItem::kReplayedEdit));
  EXPECT_EQ(Tags().Get_wszActiveTagEntry(), L"Jazz");
  EXPECT_EQ(m_spSheet->GetInspectorPageEntry(1, 4)->m_wsz, L"Jazz");

  // "Jazz" is the last tag, so removing it would leave the active index one past the end. It has
  // to step back to the tag added before, which is still called "NewEntry".
  EXPECT_TRUE(Apply(1, 6, 0));
  EXPECT_EQ(Tags().Get_nTagEntries(static_cast<qvTagKind>(eKind)), nBefore + 1);
  EXPECT_EQ(Tags().Get_wszActiveTagEntry(), L"NewEntry") << "the active index stays on an entry";

  EXPECT_TRUE(Apply(1, 3, 0));
  EXPECT_EQ(Tags().m_ziActiveTagEntry, 0);
  // After the deletion nBefore + 1 tags remain, so this index is the first one out of range. The
  // active index must stay at 0.
  EXPECT_FALSE(Apply(1, 3, static_cast<int>(nBefore) + 1));
  EXPECT_FALSE(Apply(1, 3, -1));
  EXPECT_EQ(Tags().m_ziActiveTagEntry, 0);

  EXPECT_TRUE(Apply(1, 1, QV_TAGKIND_AUTHOR));
  EXPECT_EQ(Tags().m_eActiveTagKind, QV_TAGKIND_AUTHOR);
  // The count constant is one past the last kind and is refused like any other bad choice.
  EXPECT_FALSE(Apply(1, 1, QV_TAGKIND_COUNT));
  EXPECT_EQ(Tags().m_eActiveTagKind, QV_TAGKIND_AUTHOR);
}

TEST_F(QvProjectInspectorTest, KeyAndBpmColumnsCollapseRunsOfEqualValues) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  EXPECT_EQ(spProject->Get_wszOrganizeParam(QV_ORGANIZECOLUMN_BPM), L"");
  EXPECT_EQ(spProject->Get_wszOrganizeParam(QV_ORGANIZECOLUMN_KEY), L"");
  AddKeyedEntry(spProject, QV_TONIC_C, 120);
  AddKeyedEntry(spProject, QV_TONIC_C, 120);
  AddKeyedEntry(spProject, QV_TONIC_G, 90);
  AddKeyedEntry(spProject, QV_TONIC_C, 120);
  // Only neighbours with equal values merge. The two leading C entries become one, but the C after
  // the G is listed again.
  EXPECT_EQ(spProject->Get_wszOrganizeParam(QV_ORGANIZECOLUMN_KEY), L"C, G, C");
  EXPECT_EQ(spProject->Get_wszOrganizeParam(QV_ORGANIZECOLUMN_BPM), L"120, 90, 120");
}

TEST_F(QvProjectInspectorTest, OtherColumnsOfANewProject) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  // Raw numbers allow the table to include -3 as well, which gives empty text. Column 0 gives a
  // single space, not an empty string.
  const struct {
    int eColumn;
    const wchar_t* wszText;
  } aCases[] = {{0, L" "}, {2, L""}, {3, L""}, {7, L"Project"}, {8, L"Nothing"}, {9, L""}, {-3, L""}};
  for (const auto& c : aCases)
    EXPECT_EQ(spProject->Get_wszOrganizeParam(static_cast<qvOrganizeColumn>(c.eColumn)), c.wszText) << c.eColumn;
  // Name and date are compared with the project's own getters, so the test needs no fixed texts
  // for them.
  EXPECT_EQ(spProject->Get_wszOrganizeParam(QV_ORGANIZECOLUMN_NAME), spProject->Get_wszName());
  EXPECT_EQ(spProject->Get_wszOrganizeParam(QV_ORGANIZECOLUMN_DATE_MODIFIED), spProject->Get_wszModifiedDate());
}

TEST_F(QvProjectInspectorTest, TheIconNailSitsInTheMiddleAndLowInTheBox) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  float x = 0, y = 0;
  spProject->Get_fIconNailPos(0.0f, 0.0f, 117.0f, 117.0f, &x, &y);
  EXPECT_FLOAT_EQ(x, 58.5f);
  // In a box 117 wide and high, x is 117 / 2 = 58.5 and y is 17 + 65 = 82, well below the middle.
  EXPECT_FLOAT_EQ(y, 17.0f + 100.0f * 0.65f);
  // Both outputs are optional; this call only has to return without writing through the null
  // pointers.
  spProject->Get_fIconNailPos(0.0f, 0.0f, 1.0f, 1.0f, nullptr, nullptr);
}

TEST_F(QvProjectInspectorTest, SelectingMakesTheProjectAndItsFirstEntryTargets) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvMediaEntry> spFirst = AddKeyedEntry(spProject, QV_TONIC_C, 120);
  AddKeyedEntry(spProject, QV_TONIC_G, 90);
  // The targets are static and shared, so they are reset before each step. Otherwise a target left
  // from earlier could satisfy the checks.
  for (QvId& id : QvItem::m_systemInfo.m_idTargets) id = QvId();
  spProject->Set_bSelected(true);
  EXPECT_TRUE(spProject->m_bSelected);
  EXPECT_EQ(QvLibrary::Get_spTargetProject(), spProject);
  EXPECT_EQ(QvLibrary::Get_spTargetMediaEntry(), spFirst);

  for (QvId& id : QvItem::m_systemInfo.m_idTargets) id = QvId();
  // Deselecting sets no target, so the project target stays empty after the reset.
  spProject->Set_bSelected(false);
  EXPECT_FALSE(spProject->m_bSelected);
  EXPECT_FALSE(QvLibrary::Get_spTargetProject());

  // A project whose saved target entry is still to be resolved leaves the entry target alone.
  for (QvId& id : QvItem::m_systemInfo.m_idTargets) id = QvId();
  spProject->m_wszTempTargetMediaEntry = L"pending";
  spProject->Set_bSelected(true);
  EXPECT_EQ(QvLibrary::Get_spTargetProject(), spProject);
  EXPECT_FALSE(QvLibrary::Get_spTargetMediaEntry());

  // A project without entries has no first entry to offer, but it still becomes the project
  // target.
  const boost::shared_ptr<QvProject> spEmpty = AddProject(L"Empty");
  spEmpty->Set_bSelected(true);
  EXPECT_EQ(QvLibrary::Get_spTargetProject(), spEmpty);
}

// The window title is refreshed (code 12) when a project or an entry is selected. A stand-in for
// the floating boxes records the refreshes asked for.
struct QvRefreshRecorder : QvLibraryHost {
  // Keeps the codes in order of arrival, so comparing the whole list also catches a refresh that
  // was asked for twice.
  std::vector<int> viCodes;
  void UpdateFloatingBoxes(qvUIUpdate eCode, int) override { viCodes.push_back(eCode); }
};

TEST_F(QvProjectInspectorTest, SelectingRefreshesTheWindowTitleAndDeselectingDoesNot) {
  const boost::shared_ptr<QvRefreshRecorder> spHost = boost::make_shared<QvRefreshRecorder>();
  // The recorder is in place before the project is created. The exact list expected below
  // therefore also shows that creating the project asks for no refresh.
  const QvScopedHost<QvLibraryHost> scopedLibraryHost(spHost);
  const boost::shared_ptr<QvProject> spProject = AddProject();
  spProject->Set_bSelected(true);
  EXPECT_EQ(spHost->viCodes, std::vector<int>{12});
  spProject->Set_bSelected(false);
  EXPECT_EQ(spHost->viCodes.size(), 1u);
}

TEST_F(QvProjectInspectorTest, TheThumbnailIsTheNameOverABlurredWhiteCopy) {
  const boost::shared_ptr<QvProject> spProject = AddProject(L"Blues");
  // Without a drawing to fill, the call reports failure.
  EXPECT_FALSE(spProject->Draw_AGG(0, 0, 100, 40, {}, QV_INSTRUMENT_KEYBOARD, false, 0, false));
  const boost::shared_ptr<QvDrawing> spDrawing = boost::make_shared<QvDrawing>();
  ASSERT_TRUE(spProject->Draw_AGG(0, 0, 100, 40, spDrawing, QV_INSTRUMENT_KEYBOARD, false, 1, false));
  EXPECT_EQ(QvDrawing::dwDrawingSrc(), spProject);
  EXPECT_TRUE(spDrawing->m_vspLayers.empty()) << "a mode other than 0 only names the source";

  ASSERT_TRUE(spProject->Draw_AGG(0, 0, 100, 40, spDrawing, QV_INSTRUMENT_KEYBOARD, false, 0, false));
  ASSERT_EQ(spDrawing->m_vspLayers.size(), 2u);
  // The blurred copy has to be the first layer so that the name lies over it. Casting to a
  // reference throws if a layer is of another type, which fails the test.
  const QvDrawingLayer& halo = dynamic_cast<const QvDrawingLayer&>(*spDrawing->m_vspLayers[0]);
  const QvDrawingLayer& name = dynamic_cast<const QvDrawingLayer&>(*spDrawing->m_vspLayers[1]);
  ASSERT_TRUE(halo.m_spTextAttributes);
  ASSERT_TRUE(name.m_spTextAttributes);
  EXPECT_EQ(halo.m_wszText, spProject->Get_wszName());
  EXPECT_FLOAT_EQ(halo.m_spTextAttributes->m_fSize[0], 20.0f) << "half the box's height";
  EXPECT_TRUE(halo.m_spTextAttributes->m_bStyle[0]) << "bold";
  EXPECT_EQ(halo.m_spTextAttributes->m_eAlign, QV_TEXTALIGN_CENTERED);
  EXPECT_EQ(halo.m_spTextAttributes->m_fColor[0], 1.0);
  EXPECT_TRUE(halo.m_bBlur);
  EXPECT_FLOAT_EQ(halo.m_fBlurX, 4.0f);
  EXPECT_FLOAT_EQ(halo.m_fBlurAlpha, 0.9f);
  EXPECT_EQ(name.m_spTextAttributes->m_fColor[0], 0.0);
  EXPECT_FALSE(name.m_bBlur);
  EXPECT_EQ(QvDrawing::dwDrawingSrc(), spProject);
}

TEST_F(QvProjectInspectorTest, AClickOnTheStarsSetsTheHighestRatingWhoseBoxHoldsIt) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  // The star boxes lie side by side, 10 wide: rating r covers x from 10r to 10r + 10, so rating 2
  // covers 20 to 30.
  for (int r = 1; r <= 5; ++r) *QvUniDrawer::Get_pBBoxRatingStars(r) = QvBBox(r * 10.0, r * 10.0 + 10.0, 0, 10, 0, 0);
  // The boxes of ratings 3 and 4 overlap.
  *QvUniDrawer::Get_pBBoxRatingStars(4) = QvBBox(30.0, 45.0, 0, 10, 0, 0);
  // The point x = 35 lies in the box of rating 3 (30 to 40) and in that of rating 4 (30 to 45).
  // The higher rating wins.
  EXPECT_TRUE(spProject->OnHitBBox(35.0f, 5.0f, qvMouseAction_LeftDown));
  EXPECT_EQ(spProject->Get_eRating(), QV_RATING_4);
  // A move over a box sets the rating just as a press does, and the rating can also go down.
  EXPECT_TRUE(spProject->OnHitBBox(25.0f, 5.0f, qvMouseAction_Move));
  EXPECT_EQ(spProject->Get_eRating(), QV_RATING_2);
  // The first box starts at x = 10, so this point hits nothing and the rating is kept.
  EXPECT_FALSE(spProject->OnHitBBox(5.0f, 5.0f, qvMouseAction_LeftDown));
  EXPECT_EQ(spProject->Get_eRating(), QV_RATING_2);
  // The boxes are shared by all users of the drawer, so they are emptied again for the tests that
  // follow.
  for (int r = 1; r <= 5; ++r) *QvUniDrawer::Get_pBBoxRatingStars(r) = QvBBox();
}

}  // namespace
