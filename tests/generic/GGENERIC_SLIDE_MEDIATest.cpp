// The project media a slide refers to: the file keys of the kinds, the reference track a slide
// chooses, the user textures behind image tracks, the slide's clips and the references read by uuid.
#include "GGENERIC_DocRootFixture.h"

#include "generic/items/GGENERIC_CLIP.h"
#include "images/QvImageStl.h"
#include "music/GMUSIC_SECTION.h"

namespace {

// Each test starts with a target slide whose entry is the first in its project. Media is added to
// the project as entries, which then reach the slide in several ways: as a track, by kind through
// Set_spSlideMediaEntry, as clips through Update_vClips, or by uuid through Resolve_ForIO. The
// tests check which entry the slide ends up with and whether the entry knows its slide in return.
class QvSlideMediaTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    m_spProject = AddProject();
    m_spSlideEntry = AddSlideEntry(m_spProject, L"Song");
    m_spSlide = m_spSlideEntry->Get_spItem_SLIDE();
    m_spSlide->Set_bTarget(true);
  }

  // Adds an entry to the project and drops it on the slide, so the order of these calls is the
  // order in which the tracks are made.
  boost::shared_ptr<QvTrack> Track(qvMedia eMedia, const wchar_t* wszName) {
    return m_spSlide->AutoCreateTrackAfterDrop(AddEntry(m_spProject, eMedia, wszName));
  }

  boost::shared_ptr<QvProject> m_spProject;
  boost::shared_ptr<QvMediaEntry> m_spSlideEntry;
  boost::shared_ptr<QvSlide> m_spSlide;
};

TEST_F(QvSlideMediaTest, OnlyTheNineKeysNameAKind) {
  // There and back for each kind: its key must lead to the same number again.
  for (int zi = 0; zi < QV_SLIDEMEDIA_COUNT; ++zi) {
    qvSlideMedia eKind = QV_SLIDEMEDIA_MIDI;
    EXPECT_TRUE(QvSlide::Get_eRefSlideMedia_ForIO(QvSlide::Get_szRefSlideMedia_ForIO(static_cast<qvSlideMedia>(zi)), &eKind));
    EXPECT_EQ(eKind, zi);
  }
  qvSlideMedia eKind = QV_SLIDEMEDIA_AUTOAUDIO;
  EXPECT_TRUE(QvSlide::Get_eRefSlideMedia_ForIO("refimg03", &eKind));
  EXPECT_EQ(eKind, QV_SLIDEMEDIA_IMAGE_03);
  // Wrong case, one character short, empty and one too long: a key must match exactly. The kind is
  // set beforehand to show that a failed lookup leaves it untouched.
  for (const char* szKey : {"Refimg03", "refimg0", "", "refimg033"}) {
    eKind = QV_SLIDEMEDIA_GEOMETRY;
    EXPECT_FALSE(QvSlide::Get_eRefSlideMedia_ForIO(szKey, &eKind)) << szKey;
    EXPECT_EQ(eKind, QV_SLIDEMEDIA_GEOMETRY) << szKey;
  }
  EXPECT_FALSE(QvSlide::Get_eRefSlideMedia_ForIO(nullptr, &eKind));
  // 9 is one past the last kind and gives an empty string, not null, which EXPECT_STREQ tells
  // apart.
  EXPECT_STREQ(QvSlide::Get_szRefSlideMedia_ForIO(static_cast<qvSlideMedia>(9)), "");
}

TEST_F(QvSlideMediaTest, TheReferenceIsTheFirstMovieElseSoundElseMidiTrack) {
  EXPECT_FALSE(m_spSlide->AssertReferenceTrack());
  const boost::shared_ptr<QvMediaEntry> spOld = AddEntry(m_spProject, QV_MEDIA_MOVIE, L"Old");
  // Set by hand, to show that a search without a result doesn't replace the entry already stored.
  m_spSlide->Set_spSlideMediaEntry(QV_SLIDEMEDIA_REFMEDIA, spOld);
  Track(QV_MEDIA_IMAGE, L"Picture");
  EXPECT_FALSE(m_spSlide->AssertReferenceTrack()) << "an image is no reference";
  EXPECT_EQ(m_spSlide->Get_spSlideMediaEntry(QV_SLIDEMEDIA_REFMEDIA), spOld);

  // The MIDI track is made before the sound, so taking the first track would choose wrongly; the
  // kind decides before the order does.
  const boost::shared_ptr<QvTrack> spMidi = Track(QV_MEDIA_MIDI, L"Song.mid");
  const boost::shared_ptr<QvTrack> spAudio = Track(QV_MEDIA_AUDIO, L"Take");
  EXPECT_EQ(m_spSlide->AssertReferenceTrack(), spAudio);
  EXPECT_EQ(m_spSlide->Get_spSlideMediaEntry(QV_SLIDEMEDIA_REFMEDIA), spAudio->Get_spImageMediaEntry());
  EXPECT_EQ(m_spSlide->Get_spMediaEntryReference(), spAudio->Get_spImageMediaEntry());
  // The sound must be let go first: a reference once set is kept, and the movie added next would
  // not be considered.
  m_spSlide->Set_spReferenceTrack({});
  const boost::shared_ptr<QvTrack> spMovie = Track(QV_MEDIA_MOVIE, L"Clip");
  EXPECT_EQ(m_spSlide->AssertReferenceTrack(), spMovie);
  // A reference the user picks stands.
  m_spSlide->Set_spReferenceTrack(spMidi);
  // MIDI is the last choice of the search, yet it stays although a movie and a sound are there.
  EXPECT_EQ(m_spSlide->AssertReferenceTrack(), spMidi);
}

TEST_F(QvSlideMediaTest, UserTexturesAndImagesMapToTheFourImageKinds) {
  const boost::shared_ptr<QvTrack> spTrack = Track(QV_MEDIA_IMAGE, L"Wood");
  const boost::shared_ptr<QvMediaEntry> spEntry = spTrack->Get_spImageMediaEntry();
  // One entry under two kinds, the higher set first. The answer is 2, so the lowest number wins
  // and not the earliest call. User textures count from 1, with 0 for none.
  m_spSlide->Set_spSlideMediaEntry(QV_SLIDEMEDIA_IMAGE_04, spEntry);
  m_spSlide->Set_spSlideMediaEntry(QV_SLIDEMEDIA_IMAGE_02, spEntry);
  EXPECT_EQ(m_spSlide->Get_spImageTrack_To_eSlideUserTex(spTrack), 2);
  EXPECT_EQ(m_spSlide->Get_spImageTrack_To_eSlideUserTex(nullptr), 0);
  EXPECT_EQ(m_spSlide->Get_spSlideMediaEntry_INSTR_TEX_ByIndex(QV_SLIDEUSERTEX_IMAGE_04), spEntry);
  EXPECT_FALSE(m_spSlide->Get_spSlideMediaEntry_INSTR_TEX_ByIndex(QV_SLIDEUSERTEX_NONE));
  const boost::shared_ptr<QvImageStl> spImage = boost::make_shared<QvImageStl>(QV_IMAGE_BITMAP);
  const boost::shared_ptr<QvMediaEntry> spLast = AddEntry(m_spProject, QV_MEDIA_IMAGE, L"Last");
  // The entry gets its item before the slide gets the entry, because storing the entry also
  // associates the item it holds at that moment.
  spLast->Set_spItem(spImage);
  m_spSlide->Set_spSlideMediaEntry(QV_SLIDEMEDIA_IMAGE_04, spLast);
  EXPECT_EQ(m_spSlide->Get_spSlideMedia_IMAGE(3), spImage);
  // Images are counted from 0, so 3 is the fourth; an index beyond it gives the fourth as well.
  EXPECT_EQ(m_spSlide->Get_spSlideMedia_IMAGE(9), spImage);
  EXPECT_EQ(spImage->Get_spAssociatedSlide(), m_spSlide) << "the entry's item is associated with the slide";

  // Storing the same entry again marks nothing but associates again.
  m_spSlide->Set_bModified(false);
  // The association is removed by hand, so finding it again below proves that the second call
  // restored it even though the entry was unchanged.
  spLast->Set_spAssociatedSlide({});
  m_spSlide->Set_spSlideMediaEntry(QV_SLIDEMEDIA_IMAGE_04, spLast);
  EXPECT_FALSE(m_spSlide->Get_bModified());
  EXPECT_EQ(spLast->Get_spAssociatedSlide(), m_spSlide);
}

TEST_F(QvSlideMediaTest, ClipsFollowTheProjectsEntriesInOrder) {
  AddEntry(m_spProject, QV_MEDIA_AUDIO, L"Take");
  AddEntry(m_spProject, QV_MEDIA_IMAGE, L"Wood");
  m_spSlideEntry->Set_bTarget(true);
  ASSERT_EQ(QvLibrary::Get_spTargetMediaEntry(), m_spSlideEntry);
  QvItemVector& vspClips = m_spSlide->m_avspRoots[QV_SLIDEROOT_CLIP];
  // Five places for three entries: Song, Take and Wood. The update keeps the size, gives the first
  // three their entries in project order and leaves a clip without an entry in the last, which is
  // read below and so must not be null.
  vspClips.resize(5);
  m_spSlide->Update_vClips();
  ASSERT_EQ(vspClips.size(), 5u);
  EXPECT_EQ(m_spSlide->Get_nAssignedMediaClips(), 3u);
  for (int zi = 0; zi < 3; ++zi)
    EXPECT_EQ(boost::static_pointer_cast<QvClip>(vspClips[zi])->m_spMediaEntry, m_spProject->Get_spMediaEntry(zi));
  EXPECT_FALSE(boost::static_pointer_cast<QvClip>(vspClips[4])->m_spMediaEntry);
  EXPECT_EQ(m_spSlide->Get_spMediaEntryClip(m_spProject->Get_spMediaEntry(1), nullptr), vspClips[1]);

  const boost::shared_ptr<QvItem> spFirst = vspClips[0];
  // Cut to fewer places than entries: the list grows back to three, and the clip already there is
  // kept, not replaced.
  vspClips.resize(1);
  m_spSlide->Update_vClips();
  ASSERT_EQ(vspClips.size(), 3u);
  EXPECT_EQ(vspClips[0], spFirst);
  // With no entry given, the item decides: the slide is the item of entry 0, whose clip is the
  // first.
  EXPECT_EQ(m_spSlide->Get_spMediaEntryClip(nullptr, m_spSlide), spFirst) << "found by the entry's item";
  m_spSlide->MediaClips_Reset();
  EXPECT_EQ(m_spSlide->Get_nAssignedMediaClips(), 0u);
}

// The slide's clips hold every entry of the project, the slide's own entry among them, and a
// section's clip may too: the project, once let go, still takes all of them with it.
TEST_F(QvSlideMediaTest, AProjectLetGoTakesTheEntriesItsSlidesClipsHold) {
  // The references form a ring: the project holds the slide's entry, the entry its slide, the
  // slide its clips, and a clip that same entry. Shared pointers alone would never free it, so
  // letting go of the project has to break it.
  const boost::shared_ptr<QvMediaEntry> spTake = AddEntry(m_spProject, QV_MEDIA_AUDIO, L"Take");
  m_spSlideEntry->Set_bTarget(true);
  m_spSlide->Update_vClips();
  ASSERT_TRUE(m_spSlide->Get_spMediaEntryClip(m_spSlideEntry, nullptr)) << "the slide's clip of its own entry";
  boost::weak_ptr<QvSection> wpSection;
  {
    const boost::shared_ptr<QvSection> spSection = boost::make_shared<QvSection>(QV_SECTION_VERSE, 1);
    m_spSlide->Add(spSection, false);
    spSection->Add_spClip(boost::make_shared<QvClip>(m_spSlideEntry));
    wpSection = spSection;
  }

  // Weak pointers watch without holding. They are taken before the resets, while there is still
  // something to point to.
  const boost::weak_ptr<QvProject> wpProject = m_spProject;
  const boost::weak_ptr<QvMediaEntry> wpSlideEntry = m_spSlideEntry, wpTake = spTake;
  const boost::weak_ptr<QvSlide> wpSlide = m_spSlide;
  m_spSlide.reset();
  m_spSlideEntry.reset();
  m_spProject.reset();
  // The fixture's own members are reset first and Forget follows; a strong pointer left in the
  // test would keep its object alive and fail the checks below.
  Forget();
  EXPECT_TRUE(wpProject.expired());
  EXPECT_TRUE(wpSlideEntry.expired());
  EXPECT_TRUE(wpSlide.expired());
  EXPECT_TRUE(wpSection.expired());
  EXPECT_FALSE(wpTake.expired()) << "the test still holds this one";
}

TEST_F(QvSlideMediaTest, ReferencesReadByUuidResolveInTheTargetProject) {
  const boost::shared_ptr<QvMediaEntry> spScore = AddEntry(m_spProject, QV_MEDIA_NOTATION, L"Score");
  // Puts the uuids where reading a file leaves them: one that the project has and one that it
  // doesn't.
  m_spSlide->m_awszSlideMedia_ForIO[QV_SLIDEMEDIA_NOTATION] = spScore->Get_wszUuid();
  m_spSlide->m_awszSlideMedia_ForIO[QV_SLIDEMEDIA_MIDI] = L"no-such-uuid";
  // No target project: nothing changes and the uuids wait.
  m_spProject->Set_bTarget(false);
  ASSERT_FALSE(QvLibrary::Get_spTargetProject());
  // Without a target project the call reports false and keeps the uuids, so it can be repeated
  // once there is one.
  EXPECT_FALSE(m_spSlide->Resolve_ForIO());
  EXPECT_FALSE(m_spSlide->m_awszSlideMedia_ForIO[QV_SLIDEMEDIA_NOTATION].empty());
  m_spProject->Set_bTarget(true);
  // True although one uuid matches nothing: that kind simply stays without an entry.
  EXPECT_TRUE(m_spSlide->Resolve_ForIO());
  EXPECT_EQ(m_spSlide->Get_spSlideMediaEntry(QV_SLIDEMEDIA_NOTATION), spScore);
  EXPECT_EQ(spScore->Get_spAssociatedSlide(), m_spSlide);
  EXPECT_FALSE(m_spSlide->Get_spSlideMediaEntry(QV_SLIDEMEDIA_MIDI));
  // All are emptied, the unknown one too, so a later call has nothing left to look up.
  for (const std::wstring& wszUuid : m_spSlide->m_awszSlideMedia_ForIO) EXPECT_TRUE(wszUuid.empty());
}

}  // namespace
