/*
 * Builds small projects in memory, adds entries, slides, tracks, clips and snippets to them, and
 * checks what the project's lists, lookups, copies and state marks give back. The fixture supplies
 * the library, the helpers that add entries and a folder for real files, which the path and date
 * tests need. Modification marks are tested by clearing the flag first, since building the project
 * may already have set it. Some state is static and shared between projects, such as the
 * modification switch and the view modes, so tests change it through scoped values that put it
 * back.
 */
#include <algorithm>
#include <ctime>
#include <iterator>

#include "GGENERIC_DocRootFixture.h"
#include "basics/QvUtf8.h"
#include "generic/items/GGENERIC_CLIP.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/items/GGENERIC_TAGS.h"
#include "basics/QvScopedValue.h"

namespace {

using QvProjectTest = QvDocRootTest;

TEST_F(QvProjectTest, ANewProjectIsAnUntitledLessonAndTheProjectTarget) {
  const boost::shared_ptr<QvProject> spProject = boost::make_shared<QvProject>(nullptr);
  EXPECT_EQ(spProject->Get_wfsPath().native(), "Untitled.lesson");
  EXPECT_EQ(spProject->Get_wszName(), L"Untitled");
  EXPECT_EQ(boost::make_shared<QvProject>()->Get_wfsPath().native(), "Untitled.lesson");
  EXPECT_EQ(boost::make_shared<QvProject>(L"Scales")->Get_wfsPath().native(), "Scales.lesson");
  EXPECT_TRUE(boost::make_shared<QvProject>(L"Target")->Get_bTarget());
  EXPECT_EQ(spProject->m_eRating, QV_RATING_1);
  EXPECT_EQ(spProject->m_eRenderScope, QV_RENDERSCOPE_SLIDE);
  EXPECT_TRUE(spProject->m_bShowSlideNumbers);
  // Eleven values of -1 stand for view states that were never collected; ViewStates_Restore leaves
  // the present view alone when it meets them.
  EXPECT_EQ(spProject->m_vfViewStates, std::vector<float>(11, -1.0f));
  EXPECT_EQ(spProject->Get_spTags()->Get_wszActiveTagEntry(), L"Project");
  EXPECT_EQ(spProject->Get_nRoots(), 5u);
  // The setter has no effect on a project: its name stays the one that matches its path, Untitled
  // for Untitled.lesson.
  spProject->Set_wszName(L"Ignored");
  EXPECT_EQ(spProject->Get_wszName(), L"Untitled");
}

// Two ways of copying are compared. Get_spNewCopy makes a renamed project with entries of its own
// and leaves the snippets behind, while the copy constructor keeps the snippet as well.
TEST_F(QvProjectTest, CopiesAreNamedAfterTheProjectAndCopyItsEntries) {
  const boost::shared_ptr<QvProject> spProject = boost::make_shared<QvProject>(nullptr);
  spProject->m_ePresentation = QV_PRESENTATION_SELF_PLAYING;
  spProject->m_wszAbout = L"Chords";
  const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(spProject, QV_MEDIA_AUDIO, L"Take");
  spProject->Add_spSnippet(boost::make_shared<QvSnippet>());

  const boost::shared_ptr<QvProject> spCopy = boost::dynamic_pointer_cast<QvProject>(spProject->Get_spNewCopy());
  ASSERT_TRUE(spCopy);
  // The suffix goes before the extension, so the copy is still a .lesson path.
  EXPECT_EQ(spCopy->Get_wfsPath().native(), "Untitled_Copy.lesson");
  EXPECT_EQ(spCopy->m_ePresentation, QV_PRESENTATION_SELF_PLAYING);
  EXPECT_EQ(spCopy->m_wszAbout, L"Chords");
  EXPECT_TRUE(spCopy->Get_bTarget());
  ASSERT_TRUE(spCopy->Get_spMediaEntry(0));
  // The entry must be a new object whose parent is the copy; a shared one could name only one of
  // the two projects as its parent.
  EXPECT_NE(spCopy->Get_spMediaEntry(0), spEntry);
  EXPECT_EQ(spCopy->Get_spMediaEntry(0)->Get_wszName(), L"Take.wav");
  EXPECT_EQ(spCopy->Get_spMediaEntry(0)->Get_spParentProject(), spCopy);
  EXPECT_EQ(spCopy->Get_nItems(QV_PROJECTROOT_SNIPPETS), 0u);

  const QvProject constructed(*spProject);
  EXPECT_EQ(constructed.m_vspMediaEntries.size(), 1u);
  EXPECT_EQ(constructed.m_vspSnippets.size(), 1u);
  // Even a constructed copy takes an index of its own, so an id still tells the two projects
  // apart.
  EXPECT_NE(constructed.m_id.m_ziIndex, spProject->m_id.m_ziIndex);

  EXPECT_FALSE(spProject->Assign(boost::shared_ptr<QvItem>()));
  // Assigning an item of another type reports true but leaves the project's text as it was; only
  // the empty pointer gives false.
  EXPECT_TRUE(spProject->Assign(boost::make_shared<QvSlide>()));
  EXPECT_EQ(spProject->m_wszAbout, L"Chords");
}

TEST_F(QvProjectTest, GettersByIndexReturnEmptyOutsideTheirList) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  AddEntry(spProject, QV_MEDIA_AUDIO, L"One");
  // The project holds one media entry, so 0 is its only valid index: -1 lies before the list, 1 is
  // the first position past it and 100 is far outside.
  for (int i : {-1, 1, 100}) {
    EXPECT_FALSE(spProject->Get_spMediaEntry(i)) << i;
    EXPECT_FALSE(spProject->Get_spSnippet(i)) << i;
    EXPECT_FALSE(spProject->Get_spSlideClip(i)) << i;
    EXPECT_FALSE(spProject->Get_spMediaEntryRef_REFMEDIA(i)) << i;
    EXPECT_FALSE(spProject->Get_spMediaEntryRef_IMAGE(i)) << i;
  }
  EXPECT_FALSE(spProject->Get_spItem(0, 5));
}

TEST_F(QvProjectTest, EntriesAreInsertedAfterAGivenEntryOrAppended) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvMediaEntry> spA = AddEntry(spProject, QV_MEDIA_AUDIO, L"A");
  const boost::shared_ptr<QvMediaEntry> spB = AddEntry(spProject, QV_MEDIA_AUDIO, L"B");
  const boost::shared_ptr<QvMediaEntry> spC =
      boost::make_shared<QvMediaEntry>(QV_MEDIA_AUDIO, QV_IMAGE_BITMAP, boost::shared_ptr<QvItem>(), L"C", false);
  // C goes directly behind A, so the order A, B becomes A, C, B.
  spProject->Add_spMediaEntry(spC, spA);
  EXPECT_EQ(spProject->Get_spMediaEntry(1), spC);
  const boost::shared_ptr<QvMediaEntry> spStranger =
      boost::make_shared<QvMediaEntry>(QV_MEDIA_AUDIO, QV_IMAGE_BITMAP, boost::shared_ptr<QvItem>(), L"S", false);
  const boost::shared_ptr<QvMediaEntry> spD =
      boost::make_shared<QvMediaEntry>(QV_MEDIA_AUDIO, QV_IMAGE_BITMAP, boost::shared_ptr<QvItem>(), L"D", false);
  // The stranger was never added to this project, so there is no place to insert after and D goes
  // to the end, at index 3.
  spProject->Add_spMediaEntry(spD, spStranger);
  EXPECT_EQ(spProject->Get_spMediaEntry(3), spD);
  EXPECT_TRUE(spProject->Get_bModified());
  // Adding an entry writes the project's type and index into the entry's id, and the parent lookup
  // must lead back to this same project.
  EXPECT_EQ(spB->m_id.m_eParentType, QV_ITEMTYPE_PROJECT);
  EXPECT_EQ(spB->m_id.m_ziParentIndex, spProject->m_id.m_ziIndex);
  EXPECT_EQ(spB->Get_spParentItem(), spProject);
  EXPECT_EQ(spProject->Get_nAnimatedFLipSteps(), 16u);
  EXPECT_EQ(boost::make_shared<QvProject>()->Get_nAnimatedFLipSteps(), 1u);
}

TEST_F(QvProjectTest, DeletingAnEntryCanTakeTheTracksThatPlayIt) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvMediaEntry> spSlideEntry = AddSlideEntry(spProject, L"Song");
  const boost::shared_ptr<QvMediaEntry> spAudio = AddEntry(spProject, QV_MEDIA_AUDIO, L"Take");
  const boost::shared_ptr<QvSlide> spSlide = spSlideEntry->Get_spItem_SLIDE();
  const boost::shared_ptr<QvTrack> spPlaying = boost::make_shared<QvTrack>();
  const boost::shared_ptr<QvTrack> spOther = boost::make_shared<QvTrack>();
  spSlide->Add_spTrack(spPlaying);
  spSlide->Add_spTrack(spOther);
  spPlaying->Set_spImageMediaEntry(spAudio, false);

  // Adding the entries and tracks may have marked the project, so the flag is cleared first; only
  // then does the check after the refused deletion show that it changed nothing.
  spProject->Set_bModified(false);
  EXPECT_FALSE(spProject->Del_spMediaEntry(boost::make_shared<QvMediaEntry>(), false));
  EXPECT_FALSE(spProject->Get_bModified());

  // With true as the second argument, the track that plays the entry goes too. The other track
  // moves from index 1 to 0, which leaves index 1 empty, and the library no longer finds the entry
  // by its id.
  EXPECT_TRUE(spProject->Del_spMediaEntry(spAudio, true));
  EXPECT_TRUE(spProject->Get_bModified());
  EXPECT_EQ(spProject->Get_nMediaEntriesByType(QV_MEDIA_AUDIO), 0u);
  EXPECT_EQ(spSlide->Get_spTrack(0), spOther);
  EXPECT_FALSE(spSlide->Get_spTrack(1));
  EXPECT_FALSE(Library()->Get_spIdOwner(spAudio->m_id));
}

TEST_F(QvProjectTest, EntriesByKindSkipHiddenAndAutomaticOnesUnlessAskedForAll) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvMediaEntry> spHidden = AddSlideEntry(spProject, L"Hidden");
  const boost::shared_ptr<QvMediaEntry> spShown = AddSlideEntry(spProject, L"Shown");
  const boost::shared_ptr<QvMediaEntry> spAuto = AddEntry(spProject, QV_MEDIA_AUDIO, L"Auto");
  spHidden->m_bShowInMediaBay = false;
  spAuto->Set_bAutoAudio(true);
  // The index counts only entries that pass the filter. Hidden is skipped here, so Shown is number
  // 0; when all are asked for, Hidden takes number 0.
  EXPECT_EQ(spProject->Get_spMediaEntryByType(QV_MEDIA_SLIDE, 0, false, false), spShown);
  EXPECT_EQ(spProject->Get_spMediaEntryByType(QV_MEDIA_SLIDE, 0, false, true), spHidden);
  EXPECT_FALSE(spProject->Get_spMediaEntryByType(QV_MEDIA_AUDIO, 0, false, false));
  EXPECT_EQ(spProject->Get_spMediaEntryByType(QV_MEDIA_AUDIO, 0, false, true), spAuto);
  // Exportable: a slide exports as audio, so the walk counts both slides before the audio entry.
  EXPECT_EQ(spProject->Get_spMediaEntryByType(QV_MEDIA_AUDIO, 2, true, false), spAuto);
  EXPECT_EQ(spProject->Get_spSlide(1), spShown->Get_spItem_SLIDE());
  // The start value 99 proves that the index is written on success. The failed lookup further down
  // must leave the 1 from the first call untouched.
  unsigned zi = 99;
  EXPECT_TRUE(spProject->Get_ziMediaEntryByType(spShown, zi));
  EXPECT_EQ(zi, 1u);
  EXPECT_FALSE(spProject->Get_ziMediaEntryByType(boost::make_shared<QvMediaEntry>(), zi));
  EXPECT_EQ(zi, 1u);
  EXPECT_EQ(spProject->Get_spMediaEntryByUuid(spAuto->Get_wszUuid()), spAuto);
  EXPECT_FALSE(spProject->Get_spMediaEntryByUuid(L""));
  // A title is compared without regard to case but with its extension, so SHOWN.XLI matches and
  // plain Shown does not.
  EXPECT_EQ(spProject->Get_spMediaEntryByTitle(L"SHOWN.XLI"), spShown);
  EXPECT_FALSE(spProject->Get_spMediaEntryByTitle(L"Shown"));
}

TEST_F(QvProjectTest, APathIsAssignedOnlyWhenAnotherEntryNamesTheSameExistingFile) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(spProject, QV_MEDIA_AUDIO, L"Take");
  const boost::shared_ptr<QvMediaEntry> spOther = AddEntry(spProject, QV_MEDIA_AUDIO, L"Other");
  const std::filesystem::path fsFile = WriteFile("Take.wav");
  const boost::filesystem::path wfsMissing = QvBoostPath(m_fsFolder / "missing.wav");
  spEntry->Set_wfsPath(wfsMissing);
  // The entry names exactly this path, but no file exists there, so it does not count as assigned.
  EXPECT_FALSE(spProject->Get_bPathAlreadyAssigned(wfsMissing, spOther, boost::shared_ptr<QvItem>()));

  spEntry->Set_wfsPath(QvBoostPath(fsFile));
  // The same file spelt another way is the same file.
  const boost::filesystem::path wfsOtherSpelling = QvBoostPath(m_fsFolder / "." / "Take.wav");
  EXPECT_TRUE(spProject->Get_bPathAlreadyAssigned(wfsOtherSpelling, spOther, boost::shared_ptr<QvItem>()));
  // The entry passed in is the one asking and is left out of the search, so an entry never
  // conflicts with its own path.
  EXPECT_FALSE(spProject->Get_bPathAlreadyAssigned(wfsOtherSpelling, spEntry, boost::shared_ptr<QvItem>()));
  // With neither an entry nor an item to ask for, the answer is false even though the path is in
  // use. A new slide that no entry holds is enough to turn it to true.
  EXPECT_FALSE(spProject->Get_bPathAlreadyAssigned(wfsOtherSpelling, boost::shared_ptr<QvMediaEntry>(),
                                                   boost::shared_ptr<QvItem>()));
  EXPECT_TRUE(spProject->Get_bPathAlreadyAssigned(wfsOtherSpelling, boost::shared_ptr<QvMediaEntry>(),
                                                  boost::make_shared<QvSlide>()));
}

TEST_F(QvProjectTest, SlideClipsAndDerivedLists) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvMediaEntry> spSlideEntry = AddSlideEntry(spProject, L"Song");
  // Adding the entry made its clip; start the list over to exercise the list operations alone.
  spProject->m_vspSlideClips.clear();
  const boost::shared_ptr<QvClip> spClip = boost::make_shared<QvClip>(spSlideEntry);
  spProject->SlideClips_Add(spClip);
  spProject->SlideClips_Add(boost::make_shared<QvClip>());
  // Both clips count, but only the one made from an entry counts as assigned.
  EXPECT_EQ(spProject->Get_nSlideClips(), 2u);
  EXPECT_EQ(spProject->Get_nAssignedSlideClips(), 1u);
  // The clip can be found by its entry or by the item that entry holds; the argument not used is
  // passed empty.
  EXPECT_EQ(spProject->Get_spMediaEntryClip(spSlideEntry, boost::shared_ptr<QvItem>()), spClip);
  EXPECT_EQ(spProject->Get_spMediaEntryClip(boost::shared_ptr<QvMediaEntry>(), spSlideEntry->Get_spItem()), spClip);
  // Reset takes the entries out of the clips but keeps the clips themselves, so the assigned count
  // falls to 0 while the length stays 2.
  spProject->SlideClips_Reset();
  EXPECT_EQ(spProject->Get_nAssignedSlideClips(), 0u);
  EXPECT_EQ(spProject->Get_nSlideClips(), 2u);

  spProject->Add_spMediaEntryRef_IMAGE(spSlideEntry);
  EXPECT_EQ(spProject->Get_spMediaEntryRef_IMAGE(0), spSlideEntry);
  const boost::shared_ptr<QvSnippet> spSnippet = boost::make_shared<QvSnippet>();
  spProject->Add_spSnippet(spSnippet);
  EXPECT_TRUE(spProject->Del_spSnippet(spSnippet));
  EXPECT_FALSE(spProject->Del_spSnippet(spSnippet));
}

TEST_F(QvProjectTest, StateMarksFollowTheModificationSwitch) {
  const boost::shared_ptr<QvProject> spProject = boost::make_shared<QvProject>();
  spProject->Set_bModified(false);
  spProject->Set_bTabFlipped(false);
  EXPECT_FALSE(spProject->Get_bModified());
  // The value really changes from false to true here, and that marks the project.
  spProject->Set_bTabFlipped(true);
  EXPECT_TRUE(spProject->Get_bModified());
  spProject->Set_bModified(false);
  {
    // With the static switch off, neither a setter nor a direct Set_bModified(true) leaves a mark,
    // though the filter text is still stored. The closing brace turns the switch back before the
    // flag is read.
    const QvScopedValue scopedUseModifiedFlag(QvItem::m_bUseModifiedFlag, false);
    spProject->Set_wszFilter(L"guitar");
    spProject->Set_bModified(true);
  }
  EXPECT_FALSE(spProject->Get_bModified());
  EXPECT_EQ(spProject->m_wszFilter, L"guitar");
  // The switch is on again, so the missing mark comes from the setter itself: flip progress does
  // not count as a change to the document.
  spProject->Set_fAnimatedFlip(0.25f);
  EXPECT_FALSE(spProject->Get_bModified());
}

TEST_F(QvProjectTest, ViewStatesAreCollectedAndRestored) {
  const boost::shared_ptr<QvProject> spProject = boost::make_shared<QvProject>();
  // A list that is too short is filled up to eleven values with 0, not with the -1 that means
  // never collected.
  spProject->Set_vfViewStates({1.0f, 2.0f, 3.0f, 4.0f});
  EXPECT_EQ(spProject->m_vfViewStates,
            std::vector<float>({1.0f, 2.0f, 3.0f, 4.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}));

  // Restoring writes to these static values, so they are scoped, and they start at 3, 2 and 5 so
  // that an unwanted write would show.
  const QvScopedValue scopedInspectorDrawMode(QvLibrary::m_eInspectorDrawMode, 3);
  const QvScopedValue scopedMediaFilter(QvLibrary::m_eMediaFilter, 2);
  const QvScopedValue scopedKeyframe(QvLibrary::m_eKeyframe, 5);
  const boost::shared_ptr<QvProject> spFresh = boost::make_shared<QvProject>();
  // Never collected: restoring keeps the present state.
  spFresh->ViewStates_Restore();
  EXPECT_EQ(QvLibrary::m_eInspectorDrawMode, 3);
  EXPECT_EQ(QvLibrary::m_eMediaFilter, 2);
  EXPECT_EQ(QvLibrary::m_eKeyframe, 5);

  // These values count as collected, so restoring now overwrites the view; the 6.0 in the last
  // place returns as keyframe 6.
  spProject->Set_vfViewStates({0, 0, 0, 0, 0, 0, 1.0f, 1.9f, 1.0f, 0.0f, 6.0f});
  spProject->ViewStates_Restore();
  EXPECT_TRUE(QvSlide::m_bInspectorMediaView);
  EXPECT_EQ(QvLibrary::m_eInspectorDrawMode, 1);
  EXPECT_EQ(QvLibrary::m_eKeyframe, 6);
}

TEST_F(QvProjectTest, ModifiedDateIsTheLatestEntryWriteTime) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const std::time_t nZero = 0;
  // Without entries the date is time 0. Both sides go through ctime, so the local time zone and
  // the newline at its end cancel out.
  EXPECT_EQ(spProject->Get_wszModifiedDate(), QvUtf8::Decode(std::ctime(&nZero)));
  const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(spProject, QV_MEDIA_AUDIO, L"Take");
  spEntry->Set_wfsPath(QvBoostPath(WriteFile("Take.wav")));
  // The file was written a moment ago and its exact time is not known, so the test asks only that
  // the date has left time 0.
  EXPECT_NE(spProject->Get_wszModifiedDate(), QvUtf8::Decode(std::ctime(&nZero)));
}

TEST_F(QvProjectTest, SectionKindsAreGatheredOverTheEntriesOnce) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  bool abSections[QV_SECTION_KINDS];
  // All flags start as true, so one that the call failed to clear would show up.
  std::fill(std::begin(abSections), std::end(abSections), true);
  // No entries: nothing set, not even Verse, and stale flags are cleared.
  EXPECT_EQ(spProject->Get_bSection(abSections), 0);
  for (bool b : abSections) EXPECT_FALSE(b);

  // Entries without sections report Verse alone.
  const boost::shared_ptr<QvMediaEntry> spFirst = AddEntry(spProject, QV_MEDIA_IMAGE, L"Photo");
  EXPECT_EQ(spProject->Get_bSection(abSections), 1);
  for (int s = 0; s < QV_SECTION_KINDS; ++s) EXPECT_EQ(abSections[s], s == 1) << s;

  // A kind two entries share counts once.
  spFirst->m_abSections[0] = true;
  spFirst->m_abSections[3] = true;
  const boost::shared_ptr<QvMediaEntry> spSecond = AddEntry(spProject, QV_MEDIA_IMAGE, L"Score");
  spSecond->m_abSections[3] = true;
  spSecond->m_abSections[6] = true;
  // The first entry has kinds 0 and 3, the second 3 and 6: four marks but three kinds. Verse, at
  // index 1, drops out because it was reported only for want of any section.
  EXPECT_EQ(spProject->Get_bSection(abSections), 3);
  const bool abExpected[QV_SECTION_KINDS] = {true, false, false, true, false, false, true};
  for (int s = 0; s < QV_SECTION_KINDS; ++s) EXPECT_EQ(abSections[s], abExpected[s]) << s;

  // A null array gives 0 even though the entries hold three kinds.
  EXPECT_EQ(spProject->Get_bSection(nullptr), 0);
}

}  // namespace
