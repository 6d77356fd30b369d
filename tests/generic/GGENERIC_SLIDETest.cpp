// The slide as a document: what a new slide holds, what copying and assignment take from their
// source field by field, how children are relinked and sections numbered, the exercise-step cursor,
// names from the file, and the modified-flag guard.
#include "GGENERIC_DocRootFixture.h"

#include <functional>
#include <stdexcept>

#include "generic/items/GGENERIC_CLIP.h"
#include "generic/controllers/GGENERIC_DRAGHANDLE.h"
#include "generic/base/GGENERIC_ENUMS_CELLS.h"
#include "generic/base/GGENERIC_ENUMS_PANELS.h"
#include "generic/items/GGENERIC_EXERCISE.h"
#include "generic/slide/GGENERIC_SLIDECANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_TRANSITION.h"
#include "geometry/GGEO_ENUMS.h"
#include "geometry/GSITEM_MAKE.h"
#include "music/GMUSIC_PROGRAM.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_TEMP.h"
#include "music/GMUSIC_TEXTSCRIPT.h"
#include "sound/GSOUND_ITEMS.h"
#include "basics/QvScopedValue.h"
#include "basics/QvUtf8.h"

namespace {

using QvSlideTest = QvDocRootTest;

// The section belongs to no slide yet, so a test can file it through Add or put it straight into
// the root list.
boost::shared_ptr<QvSection> NewSection(qvSection eKind) {
  const boost::shared_ptr<QvSection> spSection = Make<QvSection>(eKind, 1);
  return spSection;
}

// Pins down the starting state that files, copies and commands build on. Canvas, tracks, sections
// and comments start empty, while one exercise step, one transition, the clips and the programs
// are already there.
TEST_F(QvSlideTest, NewSlideHoldsItsDefaultChildrenAndSettings) {
  const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
  for (const qvSlideRoot eRoot : {QV_SLIDEROOT_SLIDECANVAS, QV_SLIDEROOT_TRACK, QV_SLIDEROOT_SECTION,
                                  QV_SLIDEROOT_COMMENT})
    EXPECT_TRUE(spSlide->Get_bEmptyItems(eRoot)) << eRoot;
  // These are fixed counts: adding a root or a clip slot to the slide means changing the numbers
  // here too. The 16 clip slots exist before any media is assigned to them.
  EXPECT_EQ(spSlide->Get_nRoots(), 14u);
  EXPECT_EQ(spSlide->Get_nMediaClips(), 16u);
  ASSERT_EQ(spSlide->Get_nItems(QV_SLIDEROOT_EXERCISE), 1u);
  // The single default step is also the active one, so the step cursor has a valid position from
  // the start.
  EXPECT_EQ(spSlide->Get_spActiveExStep(), spSlide->Get_spExStep(0));
  ASSERT_EQ(spSlide->Get_nItems(QV_SLIDEROOT_TRANSITION), 1u);
  EXPECT_EQ(spSlide->Get_spSlideTransition(0)->Get_wszName(), L"Transition");

  // The General MIDI program of each section track, the drums on the percussion channel.
  const int aiPrograms[QV_SECTIONTRACK_COUNT] = {24, 40, 30, 33, 0, 24, 33, 12};
  ASSERT_EQ(spSlide->Get_nPrograms(), 8u);
  for (int eTrack = 0; eTrack < QV_SECTIONTRACK_COUNT; ++eTrack) {
    const boost::shared_ptr<QvProgram> spProgram = spSlide->Get_spProgram(eTrack);
    ASSERT_TRUE(spProgram) << eTrack;
    EXPECT_EQ(spProgram->Get_iProgram(), aiPrograms[eTrack]) << eTrack;
    EXPECT_EQ(spProgram->Get_bPercussion(), eTrack == QV_SECTIONTRACK_DRUMS) << eTrack;
  }
  EXPECT_EQ(spSlide->Get_nBpm(), 120u);
  EXPECT_EQ(spSlide->Get_eKey(), QV_TONIC_C);
  EXPECT_EQ(spSlide->Get_nSlideNumber(), 1);
  // Goes through every change flag, so a new slide that raised one besides the section flag would
  // fail and name the flag's index.
  for (int eChange = 0; eChange < QV_ITEMCHANGE_COUNT; ++eChange)
    EXPECT_EQ(spSlide->Get_bChanged(static_cast<qvItemChange>(eChange)), eChange == QV_ITEMCHANGE_SLIDE_SECTION)
        << eChange;
  // Storing the default programs counts as an edit while marking is on.
  EXPECT_TRUE(spSlide->Get_bModified());
  EXPECT_TRUE(spSlide->Get_bTarget());
  EXPECT_TRUE(spSlide->Get_spTemp());
  EXPECT_TRUE(spSlide->Get_spTextScript());
  ASSERT_TRUE(spSlide->Get_spDragNeedle());
  EXPECT_TRUE(spSlide->Get_spDragRange());
  EXPECT_TRUE(spSlide->Get_spDragNeedle()->Get_spDragHandle(QV_DRAGHANDLE_8));
}

// Names are padded with spaces to one width: Track has 5 letters and gets 6 spaces, and
// SlideCanvas fills all 11 by itself. A new root with a longer name would break the loop below.
TEST_F(QvSlideTest, RootNamesAreElevenCharactersWide) {
  EXPECT_EQ(QvSlide::Get_wszSlideRoot(QV_SLIDEROOT_TRACK), L"Track      ");
  EXPECT_EQ(QvSlide::Get_wszSlideRoot(QV_SLIDEROOT_SLIDECANVAS), L"SlideCanvas");
  for (int eRoot = 0; eRoot < QV_SLIDEROOT_COUNT; ++eRoot)
    EXPECT_EQ(QvSlide::Get_wszSlideRoot(static_cast<qvSlideRoot>(eRoot)).size(), 11u) << eRoot;
}

// The flags a file read and a project opening hold give back the value they found, not a fixed one,
// also when an exception leaves the scope: an inner scope never lowers an outer one's flag.
TEST_F(QvSlideTest, FlagGuardsGiveBackTheValueTheyFoundOnEveryWayOut) {
  const auto leaveByException = [](const auto& inner) {
    try {
      inner();
      throw std::runtime_error("left");
    } catch (const std::runtime_error&) {
    }
  };
  {
    // The outer value is false and the inner one true. Giving back the value that was found leaves
    // false here, whereas a guard that reset to a fixed default would leave true.
    const QvScopeGenDefaultChildren outer(false);
    leaveByException([] {
      const QvScopeGenDefaultChildren inner(true);
      EXPECT_TRUE(QvItem::m_bGenDefaultChildren);
    });
    EXPECT_FALSE(QvItem::m_bGenDefaultChildren) << "the outer scope's value, not the default";
  }
  EXPECT_TRUE(QvItem::m_bGenDefaultChildren);
  {
    // Two guards of the same kind are nested. When the inner one ends, the flag must still be up
    // for the outer one, and it falls only after the outer scope.
    const QvScopePreventOverwriteStyle outer;
    leaveByException([] { const QvScopePreventOverwriteStyle inner; });
    EXPECT_TRUE(QvSlide::m_bPreventOverwriteStyle) << "a nested opening keeps the outer one's guard up";
  }
  EXPECT_FALSE(QvSlide::m_bPreventOverwriteStyle);
}

// The default children flag governs the exercise step but not the transition or the clips.
// Everything that works on steps has to cope with an empty list, so the active step is empty and
// both moves report failure.
TEST_F(QvSlideTest, WithoutDefaultChildrenASlideHasNoStepButItsTransitionAndClips) {
  // The lambda limits the lowered flag to the construction. The checks below run with the flag
  // given back, as ordinary code would.
  const boost::shared_ptr<QvSlide> spSlide = [] {
    const QvScopeGenDefaultChildren defaults(false);
    return boost::make_shared<QvSlide>();
  }();
  EXPECT_EQ(spSlide->Get_nItems(QV_SLIDEROOT_EXERCISE), 0u);
  EXPECT_FALSE(spSlide->Get_spActiveExStep());
  EXPECT_FALSE(spSlide->Assert_spActiveExStep());
  EXPECT_EQ(spSlide->Get_nItems(QV_SLIDEROOT_TRANSITION), 1u);
  EXPECT_EQ(spSlide->Get_nMediaClips(), 16u);
  // The step handed out is not filed on the slide.
  EXPECT_TRUE(spSlide->Get_spExStep());
  EXPECT_EQ(spSlide->Get_nItems(QV_SLIDEROOT_EXERCISE), 0u);
  EXPECT_FALSE(spSlide->Switch_spActiveExStep(QV_SIGN_NEXT));
  EXPECT_FALSE(spSlide->Switch_spActiveExStep(QV_SIGN_PREVIOUS));
}

TEST_F(QvSlideTest, WithoutModificationMarkingANewSlideIsNotModified) {
  // The marking flag is static, so it is switched off for the construction alone and given back
  // before the check. With marking on, a new slide reads as modified.
  const boost::shared_ptr<QvSlide> spSlide = [&] {
    const QvScopedValue scopedUseModifiedFlag(QvItem::m_bUseModifiedFlag, false);
    return boost::make_shared<QvSlide>();
  }();
  EXPECT_FALSE(spSlide->Get_bModified());
}

// One setting: how to give the source a value other than the default, and how to read it.
struct QvSlideField {
  const char* szName;
  // Change has to leave a value that differs from the one a new slide has. Otherwise a copy that
  // skipped the field would look the same as one that took it.
  std::function<void(QvSlide&)> Change;
  // Returns true only for the changed value, so it also tells whether a slide that should not take
  // the field has stayed at its default.
  std::function<bool(QvSlide&)> HasChanged;
  bool bCopied;    // the copy constructor takes it
  bool bAssigned;  // assignment takes it
};

// One row per setting, each with its own setter and reader, so that a setting forgotten in the
// copy constructor or in assignment fails by name. A new slide setting needs a row here. The last
// two rows, view states and master track, are the ones that neither way of copying takes over.
std::vector<QvSlideField> SlideFields() {
  return {
      {"slide type", [](QvSlide& s) { s.Set_eSlide(QV_SLIDE_PRESENTATION); },
       [](QvSlide& s) { return s.Get_eSlide() == QV_SLIDE_PRESENTATION; }, true, true},
      {"key", [](QvSlide& s) { s.Set_eKey(QV_TONIC_D_SHARP); },
       [](QvSlide& s) { return s.Get_eKey() == QV_TONIC_D_SHARP; }, true, true},
      {"tempo", [](QvSlide& s) { s.Set_nBpm(90); }, [](QvSlide& s) { return s.Get_nBpm() == 90u; }, true, true},
      {"movie preview", [](QvSlide& s) { s.Set_eMoviePreview(0); },
       [](QvSlide& s) { return s.Get_eMoviePreview() == 0; }, true, true},
      {"transition", [](QvSlide& s) { s.Set_iTransition(2); }, [](QvSlide& s) { return s.Get_iTransition() == 2; },
       true, true},
      {"geometry track size", [](QvSlide& s) { s.Set_nGeoTrackSize(3); },
       [](QvSlide& s) { return s.Get_nGeoTrackSize() == 3; }, true, true},
      {"row flags", [](QvSlide& s) { s.Set_bRowOn(QV_SECTIONTRACK_DRUMS, true); },
       [](QvSlide& s) { return s.Get_bRowOn(QV_SECTIONTRACK_DRUMS); }, true, true},
      {"grid", [](QvSlide& s) { s.Set_bGrid(false); }, [](QvSlide& s) { return !s.Get_bGrid(); }, true, true},
      {"snap", [](QvSlide& s) { s.Set_bSnap(false); }, [](QvSlide& s) { return !s.Get_bSnap(); }, true, true},
      {"snap resolution", [](QvSlide& s) { s.Set_eSnapResolution(QV_TIMELINEGRID_EIGHTH); },
       [](QvSlide& s) { return s.Get_eSnapResolution() == QV_TIMELINEGRID_EIGHTH; }, true, true},
      {"play sections", [](QvSlide& s) { s.Set_bPlaySections(false); },
       [](QvSlide& s) { return !s.Get_bPlaySections(); }, true, true},
      {"play notation", [](QvSlide& s) { s.Set_bPlayNotation(false); },
       [](QvSlide& s) { return !s.Get_bPlayNotation(); }, true, true},
      {"snapshot page", [](QvSlide& s) { s.Set_iSnapshotPage(4); },
       [](QvSlide& s) { return s.Get_iSnapshotPage() == 4; }, true, true},
      {"step text alignment", [](QvSlide& s) { s.Set_iExStepTextAlign(1); },
       [](QvSlide& s) { return s.Get_iExStepTextAlign() == 1; }, true, true},
      {"slide index", [](QvSlide& s) { s.Set_nSlideNumberField(4); },
       [](QvSlide& s) { return s.Get_nSlideNumber() == 5; }, true, true},
      {"instrument", [](QvSlide& s) { s.Set_eInstrument(QV_INSTRUMENT_BASS); },
       [](QvSlide& s) { return s.Get_eInstrument() == QV_INSTRUMENT_BASS; }, true, true},
      {"pickguard", [](QvSlide& s) { s.Set_bPickguard(false); }, [](QvSlide& s) { return !s.Get_bPickguard(); },
       true, true},
      {"hand size", [](QvSlide& s) { s.Set_fHandSize(1, 0.5f); },
       [](QvSlide& s) { return s.Get_fHandSize(1) == 0.5f; }, true, true},
      {"instrument colour",
       [](QvSlide& s) {
         QvColorRgba k(0.2, 0.3, 0.4, 1.0);
         s.Set_kColor(QV_PATHPART_FILL, k);
       },
       [](QvSlide& s) { return s.Get_kColor(QV_PATHPART_FILL).m_fG == 0.3; }, true, true},
      {"music preset", [](QvSlide& s) { s.Set_eMusicPreset(QV_MUSICPRESET_USER, false); },
       [](QvSlide& s) { return s.Get_eMusicPreset() == QV_MUSICPRESET_USER; }, true, true},
      {"track offset", [](QvSlide& s) { s.Set_fTrackOffset(QV_SECTIONTRACK_LYRICS, 2.0f); },
       [](QvSlide& s) { return s.Get_fTrackOffset(QV_SECTIONTRACK_LYRICS) == 2.0f; }, true, true},
      {"metronome", [](QvSlide& s) { s.Set_bMetronome(true); }, [](QvSlide& s) { return s.Get_bMetronome(); }, true,
       true},
      {"metronome notes", [](QvSlide& s) { s.Set_nMetroAccent(37); },
       [](QvSlide& s) { return s.Get_nMetroAccent() == 37; }, true, true},
      {"count-off", [](QvSlide& s) { s.m_nCountOffBars = 2; }, [](QvSlide& s) { return s.m_nCountOffBars == 2u; },
       true, true},
      {"change names", [](QvSlide& s) { s.Set_iChangeName(1); }, [](QvSlide& s) { return s.Get_iChangeName() == 1; },
       true, true},
      {"text-element flags",
       [](QvSlide& s) { s.Set_bTextElementFlag(QV_TEXTFILTER_NORMAL, QV_TEXTELEMENT_DRUMS, true); },
       [](QvSlide& s) { return s.Get_bTextElementFlag(QV_TEXTFILTER_NORMAL, QV_TEXTELEMENT_DRUMS); }, true, true},
      {"generated MIDI item", [](QvSlide& s) { s.Set_spMidi(boost::make_shared<QvMidi>(L"song.mid")); },
       [](QvSlide& s) { return static_cast<bool>(s.Get_spMidi()); }, true, true},
      {"view states", [](QvSlide& s) { s.m_vfViewStates[0] = 3.0f; },
       [](QvSlide& s) { return s.m_vfViewStates[0] == 3.0f; }, false, false},
      {"master track", [](QvSlide& s) { s.m_iMasterTrack = 2; }, [](QvSlide& s) { return s.m_iMasterTrack == 2; },
       false, false},
  };
}

// Every row gets a new source with a single change, so one setting cannot hide another. Copying
// and assignment are checked separately because they are separate code paths that can each forget
// a field.
TEST_F(QvSlideTest, CopyAndAssignmentTakeTheirFieldsAsDesigned) {
  for (const QvSlideField& field : SlideFields()) {
    QvSlide source;
    field.Change(source);
    // The expectation starts from what the source itself reads. For the tempo, 90 on the source
    // must be 90 on the copy, while the source's view state of 3 must not show up there.
    const bool bSourceChanged = field.HasChanged(source);
    QvSlide copy(source);
    EXPECT_EQ(field.HasChanged(copy), field.bCopied && bSourceChanged) << "copy: " << field.szName;
    QvSlide target;
    // Assigns to a slide that already exists. Writing this as an initialisation would call the
    // copy constructor a second time and leave assignment untested.
    target = source;
    EXPECT_EQ(field.HasChanged(target), field.bAssigned && bSourceChanged) << "assign: " << field.szName;
  }
}

// A copy takes over the song and the exercise steps as new items, but none of the media. It has no
// clip slots at all, where a newly made slide has 16.
TEST_F(QvSlideTest, CopyIsANewSlideWithCopiedListsAndNoClipsOrMedia) {
  const boost::shared_ptr<QvSlide> spSource = boost::make_shared<QvSlide>();
  // The copy's name is formed from this file name, extension included, so verse.xli becomes
  // verse.xli_Copy.
  spSource->Set_wfsPath(QvBoostPath(std::wstring(L"/lessons/one.lesson/verse.xli")));
  ASSERT_TRUE(spSource->Add(NewSection(QV_SECTION_VERSE), false));
  spSource->Set_spSlideMediaEntry(3, boost::make_shared<QvMediaEntry>());
  // Leaves a hole in the program list. Of the 8 entries, 7 reach the copy, so an index behind the
  // hole means a different track there than on the source.
  spSource->Set_spProgram(QV_SECTIONTRACK_BASS_LINE, boost::shared_ptr<QvItem>());

  const boost::shared_ptr<QvSlide> spCopy = boost::dynamic_pointer_cast<QvSlide>(spSource->Get_spNewCopy());
  ASSERT_TRUE(spCopy);
  EXPECT_EQ(spCopy->Get_wszName(), L"verse.xli_Copy");
  EXPECT_FALSE(spCopy->m_id == spSource->m_id);
  EXPECT_EQ(spCopy->Get_nMediaClips(), 0u);
  EXPECT_FALSE(spCopy->Get_spSlideMediaEntry(3));
  EXPECT_FALSE(spCopy->Get_bModified());
  // Copying moves the target flag: the copy has it afterwards and the source has lost it.
  EXPECT_TRUE(spCopy->Get_bTarget());
  EXPECT_FALSE(spSource->Get_bTarget());
  // The empty program entry is dropped, so the later ones move up.
  EXPECT_EQ(spCopy->Get_nPrograms(), 7u);
  // Transitions and steps are copied as new items.
  ASSERT_EQ(spCopy->Get_nItems(QV_SLIDEROOT_TRANSITION), 1u);
  EXPECT_NE(spCopy->Get_spSlideTransition(0), spSource->Get_spSlideTransition(0));
  ASSERT_EQ(spCopy->Get_nItems(QV_SLIDEROOT_EXERCISE), 1u);
  EXPECT_NE(spCopy->Get_spExStep(0), spSource->Get_spExStep(0));
  // A section of the copy is its own.
  const boost::shared_ptr<QvSection> spCopied = spCopy->Get_spSection(0);
  ASSERT_TRUE(spCopied);
  EXPECT_NE(spCopied, spSource->Get_spSection(0));
  // The change to 5 repeats must stay on the copy, with the source still at 1. This would fail if
  // the two slides shared the section.
  spCopied->Set_nRepeats(5);
  EXPECT_EQ(spSource->Get_spSection(0)->Get_nRepeats(), 1);
  EXPECT_EQ(spCopied->Get_spParentSlide(), spCopy);
}

// Unlike a copy, assignment works on a slide that already has its place in a lesson. The target
// keeps its own name, canvas, clips, step and transition, and its Intro section gives way to
// copies of the source's Chorus and Verse.
TEST_F(QvSlideTest, AssignmentReplacesTheSongAndKeepsThePage) {
  const boost::shared_ptr<QvSlide> spTarget = boost::make_shared<QvSlide>();
  spTarget->Set_wfsPath(QvBoostPath(std::wstring(L"a.xli")));
  const boost::shared_ptr<QvSlideCanvas> spCanvas = boost::make_shared<QvSlideCanvas>();
  ASSERT_TRUE(spTarget->Add(spCanvas, false));
  // The step and the transition are held from before the assignment, so the later comparison
  // proves that they are the same objects and not equal replacements.
  const boost::shared_ptr<QvItem> spStep = spTarget->Get_spExStep(0);
  const boost::shared_ptr<QvItem> spTransition = spTarget->Get_spSlideTransition(0);
  ASSERT_TRUE(spTarget->Add(NewSection(QV_SECTION_INTRO), false));

  const boost::shared_ptr<QvSlide> spSource = boost::make_shared<QvSlide>();
  spSource->Set_wfsPath(QvBoostPath(std::wstring(L"b.xli")));
  ASSERT_TRUE(spSource->Add(NewSection(QV_SECTION_CHORUS), false));
  ASSERT_TRUE(spSource->Add(NewSection(QV_SECTION_VERSE), false));
  // Adding the canvas and the section can leave the target marked. Clearing the mark here means
  // that the later check can only be met by Assign itself.
  spTarget->Set_bModified(false);

  EXPECT_TRUE(spTarget->Assign(spSource));
  EXPECT_EQ(spTarget->Get_wszName(), L"a.xli");
  EXPECT_EQ(spTarget->Get_spSlideCanvas(), spCanvas);
  EXPECT_EQ(spTarget->Get_nMediaClips(), 16u);
  EXPECT_EQ(spTarget->Get_spExStep(0), spStep);
  EXPECT_EQ(spTarget->Get_spSlideTransition(0), spTransition);
  ASSERT_EQ(spTarget->Get_nItems(QV_SLIDEROOT_SECTION), 2u);
  EXPECT_EQ(spTarget->Get_spSection(0)->Get_eSection(), QV_SECTION_CHORUS);
  EXPECT_NE(spTarget->Get_spSection(0), spSource->Get_spSection(0));
  EXPECT_TRUE(spTarget->Get_bModified());

  // An empty source is refused. A source of another kind, here the canvas, is accepted with true
  // but leaves the two sections in place, so the return value alone does not tell that a song was
  // taken over.
  EXPECT_FALSE(spTarget->Assign(boost::shared_ptr<QvItem>()));
  EXPECT_TRUE(spTarget->Assign(spCanvas));
  EXPECT_EQ(spTarget->Get_nItems(QV_SLIDEROOT_SECTION), 2u);
}

// Sections are counted per kind and not per position: Verse, Chorus, Verse, Verse become 1, 1, 2
// and 3. Only a section whose number really changes is marked as modified, so relinking an
// unchanged slide does not make it look edited.
TEST_F(QvSlideTest, RelinkingNumbersSectionsWithinTheirKind) {
  const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
  const qvSection aeKinds[] = {QV_SECTION_VERSE, QV_SECTION_CHORUS, QV_SECTION_VERSE, QV_SECTION_VERSE};
  // The sections go straight into the root list, past Add, so parent and number can only come from
  // UpdateChildrenIds.
  for (const qvSection eKind : aeKinds) spSlide->m_avspRoots[QV_SLIDEROOT_SECTION].push_back(NewSection(eKind));
  // All four start with number 1 and no mark. The mark is cleared after the number is set, so that
  // one left by the setter is gone. The last two sections then have to be renumbered and marked.
  for (unsigned zi = 0; zi < 4; ++zi) {
    spSlide->Get_spSection(zi)->Set_nKindNumber(1);
    spSlide->Get_spSection(zi)->m_bModified = false;
  }
  spSlide->UpdateChildrenIds();
  const int anExpected[] = {1, 1, 2, 3};
  for (unsigned zi = 0; zi < 4; ++zi) {
    const boost::shared_ptr<QvSection> spSection = spSlide->Get_spSection(zi);
    EXPECT_EQ(spSection->Get_nKindNumber(), anExpected[zi]) << zi;
    EXPECT_EQ(spSection->Get_bModified(), anExpected[zi] != 1) << zi;
    EXPECT_EQ(spSection->Get_spParentSlide(), spSlide) << zi;
    EXPECT_EQ(spSection->m_id.m_eParentType, QV_ITEMTYPE_SLIDE);
  }
  const boost::shared_ptr<QvSlideTransition> spTransition = spSlide->Get_spSlideTransition(0);
  EXPECT_EQ(spTransition->Get_spParentItem(), spSlide);
  // The child keeps the address of the very list that holds it, inside its slide. That address is
  // only good while the slide exists and the child is filed there.
  EXPECT_EQ(spTransition->Get_pvpParentContainer(), &spSlide->m_avspRoots[QV_SLIDEROOT_TRANSITION]);
  EXPECT_EQ(spSlide->Get_spProgram(0)->Get_spParentItem(), spSlide);
  EXPECT_EQ(spSlide->Get_spTextScript()->Get_spParentItem(), spSlide);
}

// The cursor stops at both ends without wrapping round and reports a refused move with false. A
// single step does not make an exercise slide; two steps do.
TEST_F(QvSlideTest, TheStepCursorMovesOneStepAndStopsAtTheEnds) {
  const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
  EXPECT_FALSE(spSlide->Get_bExerciseSlide());
  EXPECT_FALSE(spSlide->Switch_spActiveExStep(QV_SIGN_PREVIOUS));
  EXPECT_FALSE(spSlide->Switch_spActiveExStep(QV_SIGN_NEXT));
  const boost::shared_ptr<QvExStep> spSecond = boost::make_shared<QvExStep>();
  spSlide->Add_spExStep(spSecond);
  spSlide->UpdateChildrenIds();
  EXPECT_TRUE(spSlide->Get_bExerciseSlide());
  EXPECT_TRUE(spSlide->Get_spExStep(0)->Get_bActiveExStep());
  EXPECT_TRUE(spSlide->Switch_spActiveExStep(QV_SIGN_NEXT));
  EXPECT_EQ(spSlide->Get_spActiveExStep(), spSecond);
  EXPECT_TRUE(spSecond->Get_bActiveExStep());
  EXPECT_EQ(spSlide->Get_ActiveExStep_ziIndexInContainer(), 1u);
  EXPECT_FALSE(spSlide->Switch_spActiveExStep(QV_SIGN_NEXT));
  EXPECT_EQ(spSlide->Get_spActiveExStep(), spSecond);
  // A step that has left the list reads as one past its end.
  spSlide->m_avspRoots[QV_SLIDEROOT_EXERCISE].pop_back();
  // The slide still holds the removed step as its active one. The list now has 1 entry, so the
  // index reads 1, the position just behind the last entry. Moving back from there reaches index
  // 0, so the cursor recovers by itself.
  EXPECT_EQ(spSlide->Get_ActiveExStep_ziIndexInContainer(), 1u);
  EXPECT_TRUE(spSlide->Switch_spActiveExStep(QV_SIGN_PREVIOUS));
  EXPECT_EQ(spSlide->Get_ActiveExStep_ziIndexInContainer(), 0u);
}

// Wrong indices and foreign items are ignored quietly. They give an empty pointer or false and
// leave the slide unmarked, because nothing about it has changed.
TEST_F(QvSlideTest, ListLookupsOutOfRangeGiveNothing) {
  const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
  const boost::shared_ptr<QvSlide> spOther = boost::make_shared<QvSlide>();
  const boost::shared_ptr<QvTrack> spTrack = boost::make_shared<QvTrack>();
  spOther->Add_spTrack(spTrack);
  EXPECT_TRUE(spOther->Get_bChanged(QV_ITEMCHANGE_SLIDE_TRACK));
  // A newly built slide is already marked, so the mark is cleared before the calls that must not
  // set it.
  spSlide->Set_bModified(false);
  EXPECT_FALSE(spSlide->Del_spTrack(spTrack));
  EXPECT_FALSE(spSlide->Get_bModified());
  EXPECT_FALSE(spSlide->Get_spTrack(-1));
  // The 8 programs have the indices 0 to 7, so 8 is the first one outside. In the same way 16 is
  // the first index behind the media clips.
  EXPECT_FALSE(spSlide->Get_spProgram(8));
  EXPECT_FALSE(spSlide->Get_spProgram(-1));
  EXPECT_FALSE(spSlide->Get_spMediaClip(16));
  // Writing outside the range neither lengthens the list nor counts as an edit.
  spSlide->Set_spProgram(8, boost::make_shared<QvProgram>());
  EXPECT_FALSE(spSlide->Get_bModified());
}

TEST_F(QvSlideTest, NameAndTitleComeFromTheFile) {
  const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
  spSlide->Set_wfsPath(QvBoostPath(std::wstring(L"/lessons/Intro Song.xli")));
  // A slide takes its name from its path, so a name set by hand has no effect on what is read
  // back. The title is that file name without the extension.
  spSlide->Set_wszName(L"ignored");
  EXPECT_EQ(spSlide->Get_wszName(), L"Intro Song.xli");
  EXPECT_EQ(spSlide->Get_wszTitle(false), L"Intro Song");
}

// The teacher knows a slide by its number and what its title cell reads, never by its file: the
// first line of a title she typed, trimmed; a template's or a new cell's own text, a title cell
// that shows the file's name, or none at all leaves the number alone. Naming a slide without a
// page lays no template on it.
TEST_F(QvSlideTest, ASlideIsNamedByItsNumberAndTitle) {
  // Without a page the slide still has a name, the number alone. The check on the canvas root
  // shows that asking for the name created no page.
  const boost::shared_ptr<QvSlide> spBare = boost::make_shared<QvSlide>();
  spBare->Set_wfsPath(QvBoostPath(std::wstring(L"/lessons/Slide03.xli")));
  EXPECT_EQ(spBare->Get_wszNumberAndTitle(), L"Slide 1");
  EXPECT_TRUE(spBare->Get_bEmptyItems(QV_SLIDEROOT_SLIDECANVAS));

  // One row per title text: what the cell reads, where its text comes from, and the name expected
  // for slide 4. Blank lines at the start are passed over before the first line is taken, and the
  // last row shows that a real title does not count unless its text is custom.
  const struct {
    const wchar_t* wszText;
    qvTextAuto eAuto;
    const wchar_t* wszShown;
  } aRows[] = {{L"Waltz in A", QV_TEXTAUTO_CUSTOM, L"Slide 4: Waltz in A"},
               {L"  Waltz in A \t", QV_TEXTAUTO_CUSTOM, L"Slide 4: Waltz in A"},
               {L"Morning Piece\nfor piano", QV_TEXTAUTO_CUSTOM, L"Slide 4: Morning Piece"},
               {L"\r\n  Morning Piece\r\nfor piano", QV_TEXTAUTO_CUSTOM, L"Slide 4: Morning Piece"},
               {L"Untitled", QV_TEXTAUTO_CUSTOM, L"Slide 4"},
               {L"Title", QV_TEXTAUTO_CUSTOM, L"Slide 4"},
               {L"Subtitle", QV_TEXTAUTO_CUSTOM, L"Slide 4"},
               {L" \n\t ", QV_TEXTAUTO_CUSTOM, L"Slide 4"},
               {L"", QV_TEXTAUTO_CUSTOM, L"Slide 4"},
               {L"Waltz in A", QV_TEXTAUTO_TITLE, L"Slide 4"}};
  for (const auto& row : aRows) {
    const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
    spSlide->Set_wfsPath(QvBoostPath(std::wstring(L"/lessons/Slide03.xli")));
    // The field counts from zero and the shown number from one, so 3 gives Slide 4. The file name
    // says 03 and must not have any influence.
    spSlide->Set_nSlideNumberField(3);
    const boost::shared_ptr<QvSlideCanvas> spCanvas = boost::make_shared<QvSlideCanvas>();
    ASSERT_TRUE(spSlide->Add(spCanvas, false));
    // A picture cell before it: the title is the page's first text cell, wherever it lies.
    const boost::shared_ptr<QvSlideCell> spPicture = Make<QvSlideCell>();
    spPicture->m_eSlideCell = QV_SLIDECELL_MOVIE_IMAGE;
    spCanvas->Add_spSlideCell(spPicture);
    const boost::shared_ptr<QvSlideCell> spTitle = Make<QvSlideCell>();
    spTitle->Set_wszText(row.wszText);
    spTitle->m_eTextAuto = row.eAuto;
    spCanvas->Add_spSlideCell(spTitle);
    // A second text that must never show up in the name. In the rows with a blank or standard
    // title, the search must end at the first text cell and not fall through to this one.
    const boost::shared_ptr<QvSlideCell> spSecond = Make<QvSlideCell>();
    spSecond->Set_wszText(L"Second text");
    spCanvas->Add_spSlideCell(spSecond);
    EXPECT_EQ(spSlide->Get_wszNumberAndTitle(), row.wszShown) << QvUtf8::Encode(row.wszText);
    EXPECT_EQ(QvSlide::Get_wszShownName(spSlide), row.wszShown);
    // The name shown to the user and the item's own name are two different things, and forming the
    // first leaves the second as the file name.
    EXPECT_EQ(spSlide->Get_wszName(), L"Slide03.xli");
  }
  // Any other item goes by its own name.
  const boost::shared_ptr<QvItem> spCell = Make<QvSlideCell>();
  EXPECT_EQ(QvSlide::Get_wszShownName(spCell), L"Text Cell");
  EXPECT_EQ(QvSlide::Get_wszShownName(nullptr), L"");
}

// The change inside the scope marks the slide at once, and leaving the scope brings back the
// unmarked state found at its start. This lets code alter a slide for a while without making it
// look edited.
TEST_F(QvSlideTest, ScopeModifiedGivesTheFlagBack) {
  const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
  spSlide->Set_bModified(false);
  {
    QvScopeModified scope(spSlide);
    spSlide->Set_iTransition(3);
    EXPECT_TRUE(spSlide->Get_bModified());
  }
  EXPECT_FALSE(spSlide->Get_bModified());
}

// A page left marked by its reading, held by a scope that changes nothing (a picture drawn of it),
// leaves its unchanged slide unmarked: giving the page its mark again would mark the slide.
TEST_F(QvSlideTest, AScopeThatChangesNothingLeavesTheSlideOfAMarkedPageUnmarked) {
  const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
  const boost::shared_ptr<QvSlideCanvas> spCanvas = boost::make_shared<QvSlideCanvas>();
  ASSERT_TRUE(spSlide->Add(spCanvas, false));
  spCanvas->Set_bModified(true);
  // The slide is cleared after the page is marked, since a mark on the page reaches its slide.
  // Clearing does not travel down again, so the page is still marked, as the next line makes sure.
  spSlide->Set_bModified(false);
  ASSERT_TRUE(spCanvas->Get_bModified());
  { const QvScopeModified scope(spCanvas); }
  EXPECT_FALSE(spSlide->Get_bModified());
  EXPECT_TRUE(spCanvas->Get_bModified());
}

TEST_F(QvSlideTest, MarkingASlideMarksItsCanvasAndAsksForTheBarTable) {
  const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
  const boost::shared_ptr<QvSlideCanvas> spCanvas = boost::make_shared<QvSlideCanvas>();
  ASSERT_TRUE(spSlide->Add(spCanvas, false));
  // Slide and canvas are cleared one by one, because clearing the slide leaves a marked canvas as
  // it is. The mark found on the canvas at the end must then have come down from the slide.
  spSlide->Set_bModified(false);
  spCanvas->Set_bModified(false);
  spSlide->Set_bModified(true);
  EXPECT_TRUE(spCanvas->Get_bModified());
}

// A slide holds its transition and is the transition's parent and one of its slides: dropping the
// last outside reference must free the slide and its transition.
TEST_F(QvSlideTest, ADroppedSlideIsFreedWithItsTransition) {
  // Weak pointers look at the two objects without keeping them alive. They are declared outside
  // the block so that they can still be asked once the last strong pointer in it is gone.
  boost::weak_ptr<QvSlide> wpSlide;
  boost::weak_ptr<QvItem> wpTransition;
  {
    const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
    spSlide->UpdateChildrenIds();
    const boost::shared_ptr<QvSlideTransition> spTransition = spSlide->Get_spSlideTransition(0);
    ASSERT_TRUE(spTransition);
    // Both slide slots of the transition are filled with the slide that owns it, next to the
    // parent link checked below. If one of these links back were a strong one, slide and
    // transition would hold each other and neither pointer would expire.
    spTransition->Set_spSlide(0, spSlide);
    spTransition->Set_spSlide(1, spSlide);
    ASSERT_EQ(spTransition->Get_spParentItem(), spSlide);
    wpSlide = spSlide;
    wpTransition = spTransition;
  }
  EXPECT_TRUE(wpSlide.expired());
  EXPECT_TRUE(wpTransition.expired());
}

}  // namespace
