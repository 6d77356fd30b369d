// Clips and snippets: what a clip answers from its media entry and without one, the slide-open
// flag kept by the entry (shared by every clip of it), the id a file gives a clip before it is
// linked, the inspector page, and snippets that keep a private copy of their item.
#include "GGENERIC_DocRootFixture.h"

#include <boost/uuid/uuid.hpp>

#include "basics/QvScopedValue.h"
#include "generic/items/GGENERIC_CLIP.h"
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_SECTION.h"

namespace {

// Gives each test a project with two entries: a slide entry that has an item, and an audio entry
// made with a null item. Tests that need an item or its modified mark use the slide entry.
class QvClipTest : public QvDocRootTest {
protected:
  void SetUp() override {
    // The base set-up comes first, since AddProject and AddSlideEntry belong to that fixture.
    QvDocRootTest::SetUp();
    m_spProject = AddProject();
    m_spSlideEntry = AddSlideEntry(m_spProject, L"Song");
    m_spAudioEntry = boost::make_shared<QvMediaEntry>(QV_MEDIA_AUDIO, QV_IMAGE_BITMAP, boost::shared_ptr<QvItem>(), L"Take.wav", false);
    m_spProject->Add_spMediaEntry(m_spAudioEntry, boost::shared_ptr<QvMediaEntry>());
  }
  boost::shared_ptr<QvProject> m_spProject;
  boost::shared_ptr<QvMediaEntry> m_spSlideEntry;
  boost::shared_ptr<QvMediaEntry> m_spAudioEntry;
};

TEST_F(QvClipTest, AClipWithoutAnEntryAnswersItsDefaultsAndIgnoresChanges) {
  QvClip clip;
  EXPECT_EQ(clip.Get_wszName(), L"Untitled");
  EXPECT_EQ(clip.Get_wszNameStem(), L"Untitled");
  EXPECT_EQ(clip.Get_wszTitle(), L"Untitled");
  EXPECT_EQ(clip.Get_eRating(), 0);
  EXPECT_EQ(clip.Get_eMedia(), QV_MEDIA_SLIDE);
  EXPECT_EQ(clip.Get_wszUuid(), L"error");
  EXPECT_TRUE(clip.Get_rUuid().is_nil());
  EXPECT_FALSE(clip.Get_spMediaEntry_ITEM());
  EXPECT_FALSE(clip.Get_bSlideOpen());
  // Neither call may create an entry or read through the null one: the flag has nowhere to be
  // kept, and the slide handed over is dropped.
  clip.Toggle_bSlideOpen();
  clip.Set_spMediaEntry_ITEM(boost::make_shared<QvSlide>());
  EXPECT_FALSE(clip.Get_spMediaEntry_ITEM());

  const auto spSheet = boost::make_shared<QvInspectorSheet>();
  ASSERT_TRUE(clip.UpdateInspectorSheet(spSheet, false));
  EXPECT_EQ(spSheet->m_wszTitle, L"Clip");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 1)->m_wsz, L"Error");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 3)->m_wsz, L"---");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 9)->m_wsz, L"None");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 8)->m_wszLabel, L"Observers:");
}

TEST_F(QvClipTest, AClipFollowsItsEntryAndTheirSlideOpenFlagIsShared) {
  // The modified marks checked below are read with this static switch on.
  const QvScopedValue useFlag(QvItem::m_bUseModifiedFlag, true);
  QvClip clip(m_spSlideEntry), other(m_spSlideEntry), audio(m_spAudioEntry);
  EXPECT_EQ(clip.Get_wszName(), m_spSlideEntry->Get_wszName());
  EXPECT_EQ(clip.Get_wszUuid(), m_spSlideEntry->Get_wszUuid());
  // The addresses are compared, not the values: the clip hands out a reference to the entry's own
  // id, so the reference is good no longer than the entry.
  EXPECT_EQ(&clip.Get_rUuid(), &m_spSlideEntry->m_uuid);
  EXPECT_EQ(audio.Get_eMedia(), QV_MEDIA_AUDIO);

  // The mark is cleared before the call so that the next check sees what this call did and nothing
  // earlier.
  m_spProject->m_bModified = false;
  clip.Set_bSlideOpen(m_spSlideEntry->m_bSlideOpen);
  EXPECT_FALSE(m_spProject->m_bModified) << "the same flag is no change";
  clip.Toggle_bSlideOpen();
  EXPECT_TRUE(m_spProject->m_bModified);
  EXPECT_EQ(other.Get_bSlideOpen(), clip.Get_bSlideOpen()) << "the entry keeps the flag";
  EXPECT_TRUE(other.Get_bSlideOpen());

  // Set on the entry directly, past the clip. An audio clip still reads false, and its setter and
  // toggle leave the entry's true alone, so the stored flag and the clip's answer may differ.
  m_spAudioEntry->m_bSlideOpen = true;
  m_spProject->m_bModified = false;
  EXPECT_FALSE(audio.Get_bSlideOpen()) << "only a slide clip opens";
  audio.Set_bSlideOpen(false);
  audio.Toggle_bSlideOpen();
  EXPECT_TRUE(m_spAudioEntry->m_bSlideOpen);
  EXPECT_FALSE(m_spProject->m_bModified);

  // An entry's mark is its item's.
  const boost::shared_ptr<QvItem> spSlide = m_spSlideEntry->Get_spItem();
  spSlide->m_bModified = false;
  // A copy, so that changing a byte below does not change the entry's id behind the setter's back.
  boost::uuids::uuid uuid = m_spSlideEntry->m_uuid;
  clip.Set_rUuid(uuid);
  EXPECT_FALSE(spSlide->m_bModified) << "its own id is no change";
  // Flipping the eight bits of one byte gives an id that is sure to differ from the old one.
  uuid.data[0] ^= 0xFF;
  clip.Set_rUuid(uuid);
  EXPECT_EQ(m_spSlideEntry->m_uuid, uuid);
  EXPECT_TRUE(spSlide->m_bModified);
}

TEST_F(QvClipTest, AClipReadFromAFileFindsItsEntryByTheIdTheFileGave) {
  const std::wstring wszId = m_spAudioEntry->Get_wszUuid();
  QvClip clip;
  // Text that is no full id is refused with false, and the clip can still take a proper one
  // afterwards.
  EXPECT_FALSE(clip.Set_wszUuid(L"short"));
  ASSERT_TRUE(clip.Set_wszUuid(wszId));
  EXPECT_EQ(clip.Get_wszUuid(), wszId) << "written back as read while not yet linked";
  // Linking is a separate step after reading: the clip holds the id until the project's entries
  // are there to search. A second call answers false because the clip has its entry already.
  ASSERT_TRUE(clip.Resolve_ForIO(m_spProject));
  EXPECT_EQ(clip.m_spMediaEntry, m_spAudioEntry);
  EXPECT_EQ(clip.Get_wszName(), m_spAudioEntry->Get_wszName());
  EXPECT_FALSE(clip.Resolve_ForIO(m_spProject)) << "linked once";
}

TEST_F(QvClipTest, TheInspectorEditsStartAndEndInSinglePrecisionAndCopiesKeepTheEntry) {
  const QvScopedValue useFlag(QvItem::m_bUseModifiedFlag, true);
  const auto spSection = boost::make_shared<QvSection>(QV_SECTION_VERSE, 1);
  const auto spClip = boost::make_shared<QvClip>(m_spSlideEntry);
  spClip->Set_spParentSection(spSection);
  const auto spSheet = boost::make_shared<QvInspectorSheet>();
  ASSERT_TRUE(spClip->UpdateInspectorSheet(spSheet, true));
  EXPECT_EQ(spSheet->m_wszTitle, L"Multiple Clips");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 1)->m_wsz, L"Slide");
  // A slide goes by its number, not by the file the lesson named ("Song.xli"); a sound by its file.
  const boost::shared_ptr<QvSlide> spSlide = m_spSlideEntry->Get_spItem_SLIDE();
  ASSERT_TRUE(spSlide);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 3)->m_wsz, L"Slide " + spSlide->Get_wszSlideNumber());
  const auto spSoundSheet = boost::make_shared<QvInspectorSheet>();
  ASSERT_TRUE(QvClip(m_spAudioEntry).UpdateInspectorSheet(spSoundSheet, false));
  EXPECT_EQ(spSoundSheet->GetInspectorPageEntry(0, 3)->m_wsz, m_spAudioEntry->Get_wszName());
  const auto spEdit = boost::make_shared<QvInspectorEntry>();
  spEdit->m_ziEntry = 5;
  spEdit->m_f = 0.1;
  // The section's mark is cleared first, so that it can only come from the edit of its clip.
  spSection->m_bModified = false;
  EXPECT_TRUE(
      spClip->ApplyInspectorPageEntry(spSheet, 0, spEdit, QvItem::kRefill, QvItem::kSpareFlag, QvItem::kReplayedEdit));
  EXPECT_EQ(spClip->m_fStart, static_cast<double>(0.1f));
  EXPECT_TRUE(spSection->m_bModified) << "the mark reaches the section";
  spEdit->m_ziEntry = 1;
  EXPECT_TRUE(spClip->ApplyInspectorPageEntry(spSheet, 0, spEdit, QvItem::kKeepSheet, QvItem::kSpareFlag,
                                              QvItem::kReplayedEdit));
  EXPECT_EQ(spClip->m_fEnd, 1.0);

  // A value other than the 1.0 a new clip has, so that the copy's end must really have been taken
  // over.
  spClip->m_fEnd = 0.75;
  const auto spCopy = boost::dynamic_pointer_cast<QvClip>(spClip->Get_spNewCopy());
  ASSERT_TRUE(spCopy);
  EXPECT_EQ(spCopy->m_spMediaEntry, m_spSlideEntry);
  EXPECT_EQ(spCopy->m_fStart, spClip->m_fStart);
  EXPECT_EQ(spCopy->m_fEnd, 0.75);
  // The copy shares the media entry but starts outside any section and with an id of its own.
  // Whoever inserts it must set its parent.
  EXPECT_FALSE(spCopy->Get_spParentSection());
  EXPECT_NE(spCopy->m_id, spClip->m_id);
  spClip->Reset();
  EXPECT_FALSE(spClip->m_spMediaEntry);
  EXPECT_EQ(spClip->Get_spParentSection(), spSection) << "a reset keeps the section";
}

TEST_F(QvClipTest, DeselectingAClipStillMakesItsSectionTheTarget) {
  const auto spSection = boost::make_shared<QvSection>(QV_SECTION_CHORUS, 1);
  // The section is put into the slide before the clip is deselected, since becoming the target is
  // checked on a section that has its place in a slide.
  m_spSlideEntry->Get_spItem_SLIDE()->Add(spSection, false);
  const auto spClip = boost::make_shared<QvClip>(m_spSlideEntry);
  spClip->Set_spParentSection(spSection);
  // Set on the member, not through the setter, so that the target checked below results from the
  // deselecting call alone.
  spClip->m_bSelected = true;
  spClip->Set_bSelected(false);
  EXPECT_TRUE(spSection->Get_bTarget());
  EXPECT_FALSE(spClip->m_bSelected);
}

TEST(QvSnippetTest, ASnippetKeepsAPrivateCopyOfItsItem) {
  const QvScopedValue useFlag(QvItem::m_bUseModifiedFlag, true);
  QvSnippet fresh;
  EXPECT_EQ(fresh.Get_wszName(), L"");
  EXPECT_EQ(fresh.Get_wszComment(), L"No comment.");
  EXPECT_FALSE(fresh.Get_spItem());
  // A null name becomes "Untitled", while a snippet built without arguments has an empty name.
  EXPECT_EQ(QvSnippet(nullptr, boost::shared_ptr<QvItem>()).Get_wszName(), L"Untitled");

  const auto spChord = boost::make_shared<QvChord>();
  spChord->Set_eChordInstrument(QV_CHORDINSTRUMENT_GUITAR);
  const auto spSnippet = boost::make_shared<QvSnippet>();
  spSnippet->m_bModified = false;
  // Set copies the chord. The pointer check shows a different object, and the source's later
  // change to bass leaves the snippet's guitar as it was.
  spSnippet->Set(L"riff", spChord);
  EXPECT_TRUE(spSnippet->m_bModified);
  ASSERT_TRUE(spSnippet->Get_spItem());
  EXPECT_NE(spSnippet->Get_spItem(), spChord);
  spChord->Set_eChordInstrument(QV_CHORDINSTRUMENT_BASS);
  EXPECT_EQ(spSnippet->Get_spItem()->Get_eChordInstrument(), QV_CHORDINSTRUMENT_GUITAR) << "the source's edits stay its own";

  spSnippet->m_bModified = false;
  // Setting the name it already has is no change, so the mark stays clear.
  spSnippet->Set_wszName(L"riff");
  EXPECT_FALSE(spSnippet->m_bModified);
  spSnippet->Set_wszComment(L"bar 3");
  // The duration and the parent are set so that the copy shows which of the two it takes: the beat
  // goes along, the parent does not.
  spSnippet->m_fBeat[QV_ITEMBEAT_DURATION] = 7.0;
  const auto spParent = boost::make_shared<QvSnippet>();
  spSnippet->Set_spParentItem(spParent);
  const auto spCopy = boost::dynamic_pointer_cast<QvSnippet>(spSnippet->Get_spNewCopy());
  ASSERT_TRUE(spCopy);
  EXPECT_EQ(spCopy->Get_wszName(), L"riff");
  EXPECT_EQ(spCopy->Get_wszComment(), L"bar 3");
  EXPECT_EQ(spCopy->m_fBeat[QV_ITEMBEAT_DURATION], 7.0);
  EXPECT_NE(spCopy->Get_spItem(), spSnippet->Get_spItem()) << "two snippets never share an item";
  EXPECT_FALSE(spCopy->Get_spParentItem());

  // A chord is no snippet, yet the answer is true with nothing taken over; a null item gives
  // false. The result therefore does not tell whether the snippet changed.
  EXPECT_TRUE(spSnippet->Assign(spChord));
  EXPECT_EQ(spSnippet->Get_wszName(), L"riff") << "another item type changes nothing";
  EXPECT_FALSE(spSnippet->Assign(boost::shared_ptr<QvItem>()));
}

TEST(QvSnippetTest, OnlySongItemsMayBeKeptAsSnippets) {
  // The loop runs ten values past the melody type, so that numbers beyond it are tried too.
  for (int e = 0; e <= QV_ITEMTYPE_MELODY + 10; ++e) {
    // The accepted numbers have gaps: 73 to 76 pass but 72 and 77 do not, so a plain range check
    // could not replace the list.
    const bool bValid = e == 70 || e == 73 || e == 74 || e == 75 || e == 76 || e == 79 || e == 83 || e == 85;
    EXPECT_EQ(QvSnippet::Get_bValidSnippetItemType(static_cast<qvItemType>(e)), bValid) << e;
  }
}

}  // namespace
