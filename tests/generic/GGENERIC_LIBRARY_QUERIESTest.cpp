// Library queries: the playable entry and its titles, the exportable item, the media popups, the
// selected clip, the auto-audio entry and the media-entry summary.
#include "GGENERIC_DocRootFixture.h"

#include "generic/items/GGENERIC_CLIP.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "images/QvMovie.h"

using QvLibraryQueriesTest = QvDocRootTest;

// The four stages share one library and build on each other: target only, selected track, selected
// clip, then no selection. A step moved or dropped changes what the later expectations see.
TEST_F(QvLibraryQueriesTest, ASelectedTrackOrClipPlaysItsEntryBeforeTheTarget) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvMediaEntry> spAudio = AddEntry(spProject, QV_MEDIA_AUDIO, L"Take");
  const boost::shared_ptr<QvMediaEntry> spSlideEntry = AddSlideEntry(spProject, L"Song");
  // With nothing selected, the target entry is the answer. This is the baseline that the
  // selections below must override.
  spSlideEntry->Set_bTarget(true);
  EXPECT_EQ(QvLibrary::Get_spPlayableMediaEntry(), spSlideEntry);

  const boost::shared_ptr<QvTrack> spTrack = boost::make_shared<QvTrack>();
  spSlideEntry->Get_spItem_SLIDE()->Add_spTrack(spTrack);
  // The selected track is not itself the answer: the query follows it to the media entry attached
  // here, so spAudio is returned and not the slide entry that holds the track.
  spTrack->Set_spImageMediaEntry(spAudio, false);
  QvLibrary::SelectAfterCreation(spTrack, true, false);
  EXPECT_EQ(QvLibrary::Get_spPlayableMediaEntry(), spAudio);

  const boost::shared_ptr<QvMediaEntry> spMidi = AddEntry(spProject, QV_MEDIA_MIDI, L"Tune");
  const boost::shared_ptr<QvClip> spClip = boost::make_shared<QvClip>(spMidi);
  QvLibrary::SelectAfterCreation(spClip, true, false);
  EXPECT_EQ(QvLibrary::Get_spPlayableMediaEntry(), spMidi);
  EXPECT_EQ(QvLibrary::Get_spSelectedClip(), spClip);
  EXPECT_EQ(QvLibrary::Get_spSelectedClipMediaEntry(), spMidi);

  // A selection outranks the target, so it has to go before the image case below, or the clip's
  // MIDI entry would still be returned. Both clip queries then give null instead of remembering
  // the last clip.
  QvLibrary::UnselectAll(false, false);
  EXPECT_FALSE(QvLibrary::Get_spSelectedClip());
  EXPECT_FALSE(QvLibrary::Get_spSelectedClipMediaEntry());
  AddEntry(spProject, QV_MEDIA_IMAGE, L"Photo")->Set_bTarget(true);  // an image entry does not play
  EXPECT_FALSE(QvLibrary::Get_spPlayableMediaEntry());
}

TEST_F(QvLibraryQueriesTest, PlaybackTitlesNameTheSelectedTrackOrThePlayedFile) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  std::wstring wszTitle, wszFile;
  // With no entry to play, the file part is the placeholder "--" and the title falls back to the
  // target editable item's title. That title is compared with the query's own result, so its
  // wording is not fixed here.
  QvLibrary::Get_wszPlaybackTitles(wszTitle, wszFile, false);
  EXPECT_EQ(wszFile, L"--");
  EXPECT_EQ(wszTitle, QvLibrary::Get_wszTargetEditableItemTitle());

  const boost::shared_ptr<QvMediaEntry> spBass = AddEntry(spProject, QV_MEDIA_AUDIO, L"Bass");
  const boost::shared_ptr<QvMediaEntry> spSlideEntry = AddSlideEntry(spProject, L"Song");
  spSlideEntry->Set_bTarget(true);
  const boost::shared_ptr<QvTrack> spTrack = boost::make_shared<QvTrack>();
  spSlideEntry->Get_spItem_SLIDE()->Add_spTrack(spTrack);
  spTrack->Set_spImageMediaEntry(spBass, false);
  spTrack->Set_bTarget(true);

  // The target track is not selected: the playable entry's file names the title.
  QvLibrary::Get_wszPlaybackTitles(wszTitle, wszFile, false);
  // The two strings differ in extension: a slide entry is titled by its own file, Song.xli, while
  // the played file is reported as Song.wav.
  EXPECT_EQ(wszTitle, L"Song.xli");
  EXPECT_EQ(wszFile, L"Song.wav");

  QvLibrary::SelectAfterCreation(spTrack, true, false);
  QvLibrary::Get_wszPlaybackTitles(wszTitle, wszFile, false);
  // The comparison is exact, so the missing space before "(track)" and the trailing space after it
  // are both part of the expected format.
  EXPECT_EQ(wszTitle, L"Bass.wav(track) ");
  EXPECT_EQ(wszFile, L"Bass.wav");

  // The selected track would otherwise keep naming the titles and hide the slide's marks. Passing
  // true as the last argument asks for those marks.
  QvLibrary::UnselectAll(false, false);
  spSlideEntry->Get_spItem_SLIDE()->Set_bTarget(true);
  spSlideEntry->Get_spItem_SLIDE()->Set_bModified(true);
  QvLibrary::Get_wszPlaybackTitles(wszTitle, wszFile, true);
  EXPECT_EQ(wszTitle, L"Song.xli *");
  // Clearing the flag removes the title's star, so that the next case can show the file's star
  // alone.
  spSlideEntry->Get_spItem_SLIDE()->Set_bModified(false);
  QvLibrary::Get_wszPlaybackTitles(wszTitle, wszFile, true);
  EXPECT_EQ(wszTitle, L"Song.xli");
  EXPECT_EQ(wszFile, L"Song.wav");
  // A slide whose MIDI preview is out of date marks the file.
  spSlideEntry->Get_spItem_SLIDE()->m_bNeedsUpdateMidiPreview = true;
  // The two marks are independent: the modified flag stars the title, the stale preview stars the
  // file. Here only the second is set, giving "Song.xli" and "Song.wav *".
  QvLibrary::Get_wszPlaybackTitles(wszTitle, wszFile, true);
  EXPECT_EQ(wszTitle, L"Song.xli");
  EXPECT_EQ(wszFile, L"Song.wav *");
  QvLibrary::Get_wszPlaybackTitles(wszTitle, wszFile, false);
  EXPECT_EQ(wszFile, L"Song.wav") << "only when marks are asked for";
}

TEST_F(QvLibraryQueriesTest, ThePlaybackMovieIsTheSlidesTemporaryMovieElseTheTracks) {
  EXPECT_FALSE(QvLibrary::Get_spPlaybackMovie());
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvMediaEntry> spSlideEntry = AddSlideEntry(spProject, L"Song");
  const boost::shared_ptr<QvSlide> spSlide = spSlideEntry->Get_spItem_SLIDE();
  spSlide->Set_bTarget(true);
  const boost::shared_ptr<QvTrack> spTrack = boost::make_shared<QvTrack>();
  spSlide->Add_spTrack(spTrack);
  spTrack->Set_bTarget(true);
  const boost::shared_ptr<QvMovie> spEditing = boost::make_shared<QvMovie>(QV_WORKMOVIE_EDITING);
  // The movie goes into slot 1 and the slide has no temporary movie yet, so the query has to come
  // down to the track's array to find it.
  spTrack->m_aspTempMovies[1] = spEditing;
  EXPECT_EQ(QvLibrary::Get_spPlaybackMovie(), spEditing);
  const boost::shared_ptr<QvMovie> spTemp = boost::make_shared<QvMovie>(QV_WORKMOVIE_EDITING);
  // The track's movie stays in place, so this result shows precedence and not mere availability.
  // Both movies are built with the same argument; only pointer identity tells them apart.
  spSlide->Set_spTempMovie(spTemp);
  EXPECT_EQ(QvLibrary::Get_spPlaybackMovie(), spTemp);
}

TEST_F(QvLibraryQueriesTest, TheExportableItemNeedsAnExportableTargetEntry) {
  boost::shared_ptr<QvMediaEntry> spEntry = boost::make_shared<QvMediaEntry>();
  boost::shared_ptr<QvMediaEntry> spOut = spEntry;
  spEntry.reset();  // the entry dies and with it the target
  // spOut goes in non-null, so the check after this call shows that the out parameter is actively
  // cleared and not just left alone.
  EXPECT_FALSE(QvLibrary::Get_spExportableItem(QV_MEDIA_AUDIO, spOut));
  EXPECT_FALSE(spOut);

  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvMediaEntry> spImage = AddEntry(spProject, QV_MEDIA_IMAGE, L"Photo");
  // The entry is given an item so that the null result below comes from the kind asked for, not
  // from an entry with nothing in it.
  spImage->Set_spItem(boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_IMAGE));
  spImage->Set_bTarget(true);
  // The out parameter reports the target entry even when no item is returned. Callers must
  // therefore test the return value, not spOut, to learn whether an export is possible.
  EXPECT_FALSE(QvLibrary::Get_spExportableItem(QV_MEDIA_AUDIO, spOut));
  EXPECT_EQ(spOut, spImage);

  const boost::shared_ptr<QvMediaEntry> spSlideEntry = AddSlideEntry(spProject, L"Song");
  spSlideEntry->Set_bTarget(true);
  // Slide export depends on what QvUIFileIO reports, so these checks run only where it is
  // available; elsewhere this part passes without testing anything.
  if (QvUIFileIO::Get_bMediaExportable(QV_MEDIA_SLIDE, QV_MEDIA_SLIDE)) {
    EXPECT_EQ(QvLibrary::Get_spExportableItem(QV_MEDIA_SLIDE, spOut), spSlideEntry->Get_spItem());
    EXPECT_EQ(spOut, spSlideEntry);
  }
}

TEST_F(QvLibraryQueriesTest, MediaPopupsListNoneThenTheEntriesOfTheKind) {
  std::vector<std::wstring> vwsz;
  // Without a target project, not even the "None" line is added, so the returned 0 does not point
  // at an existing line.
  EXPECT_EQ(QvLibrary::Get_vwszMediaEntries(QV_MEDIA_AUDIO, boost::shared_ptr<QvMediaEntry>(), vwsz), 0u);
  EXPECT_TRUE(vwsz.empty());
  EXPECT_FALSE(QvLibrary::Get_spSelectedMediaEntry(QV_MEDIA_AUDIO, 1));

  const boost::shared_ptr<QvProject> spProject = AddProject();
  spProject->Set_bTarget(true);
  AddEntry(spProject, QV_MEDIA_AUDIO, L"One");
  const boost::shared_ptr<QvMediaEntry> spTwo = AddEntry(spProject, QV_MEDIA_AUDIO, L"Two");
  // The image sits between audio entries on purpose: popup positions count only entries of the
  // requested kind, so "Three" follows "Two" directly at position 3.
  AddEntry(spProject, QV_MEDIA_IMAGE, L"Photo");
  AddEntry(spProject, QV_MEDIA_AUDIO, L"Three");
  // The return value is the popup position of the current entry. "None" takes position 0, so
  // spTwo, the second audio entry, is at 2.
  EXPECT_EQ(QvLibrary::Get_vwszMediaEntries(QV_MEDIA_AUDIO, spTwo, vwsz), 2u);
  EXPECT_EQ(vwsz, (std::vector<std::wstring>{L"None", L"One.wav", L"Two.wav", L"Three.wav"}));
  EXPECT_EQ(QvLibrary::Get_spSelectedMediaEntry(QV_MEDIA_AUDIO, 2), spTwo);
  // Position 0 is "None" and maps to no entry. The list has four lines, 0 to 3, so 4 is the first
  // position past the end and also gives null.
  EXPECT_FALSE(QvLibrary::Get_spSelectedMediaEntry(QV_MEDIA_AUDIO, 0));
  EXPECT_FALSE(QvLibrary::Get_spSelectedMediaEntry(QV_MEDIA_AUDIO, 4));

  // Appended, never cleared; an entry of another project is not current.
  const boost::shared_ptr<QvMediaEntry> spStranger =
      boost::make_shared<QvMediaEntry>(QV_MEDIA_AUDIO, QV_IMAGE_BITMAP, boost::shared_ptr<QvItem>(), L"Two", false);
  // The stranger has the same kind and is created with the name "Two", yet the result is 0, the
  // "None" position: sharing a name with a listed entry is not enough to match.
  EXPECT_EQ(QvLibrary::Get_vwszMediaEntries(QV_MEDIA_AUDIO, spStranger, vwsz), 0u);
  EXPECT_EQ(std::count(vwsz.begin(), vwsz.end(), L"None"), 2);
}

TEST_F(QvLibraryQueriesTest, TheAutoAudioEntryIsTheTargetSlides) {
  EXPECT_FALSE(QvLibrary::Get_spSlideMediaEntry_AutoAudio());
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvMediaEntry> spAudio = AddEntry(spProject, QV_MEDIA_AUDIO, L"Take");
  QvLibrary::Set_spSlideMediaEntry_AutoAudio(spAudio);  // no target slide: nothing happens
  const boost::shared_ptr<QvMediaEntry> spSlideEntry = AddSlideEntry(spProject, L"Song");
  spSlideEntry->Get_spItem_SLIDE()->Set_bTarget(true);
  // Still null, which shows that the earlier call was dropped and not kept for the next slide to
  // become the target.
  EXPECT_FALSE(QvLibrary::Get_spSlideMediaEntry_AutoAudio());
  QvLibrary::Set_spSlideMediaEntry_AutoAudio(spAudio);
  EXPECT_EQ(QvLibrary::Get_spSlideMediaEntry_AutoAudio(), spAudio);
  // The auto-audio entry has no separate storage visible here: it reads back as the slide's media
  // entry at index 0.
  EXPECT_EQ(spSlideEntry->Get_spItem_SLIDE()->Get_spSlideMediaEntry(0), spAudio);
}

TEST_F(QvLibraryQueriesTest, SummaryLinesDescribeOneEntry) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  // These take indices 0 to 2, which puts the slide entry at 3 and makes 4 the first invalid index
  // below.
  for (const wchar_t* wsz : {L"A", L"B", L"C"}) AddEntry(spProject, QV_MEDIA_AUDIO, wsz);
  const boost::shared_ptr<QvMediaEntry> spSong = AddSlideEntry(spProject, L"Song");
  // The file is really written, because the summary reports whether it exists on disk.
  spSong->Set_wfsPath(QvBoostPath(WriteFile("Song.xli")));
  spSong->Get_spItem_SLIDE()->Set_bModified(false);

  std::wstring wszFirst = L"old", wszSecond = L"old";
  // An index past the end, a negative index and a null project all return false and must leave
  // both strings as they were, hence the "old" filler.
  EXPECT_FALSE(Library()->Get_wszSummary_MediaEntry(spProject, 4, wszFirst, wszSecond));
  EXPECT_FALSE(Library()->Get_wszSummary_MediaEntry(spProject, -1, wszFirst, wszSecond));
  EXPECT_FALSE(Library()->Get_wszSummary_MediaEntry(boost::shared_ptr<QvProject>(), 0, wszFirst, wszSecond));
  EXPECT_EQ(wszFirst, L"old");
  EXPECT_EQ(wszSecond, L"old");

  // ASSERT stops the test here on failure, since the text comparisons below would only be looking
  // at the filler.
  ASSERT_TRUE(Library()->Get_wszSummary_MediaEntry(spProject, 3, wszFirst, wszSecond));
  EXPECT_EQ(wszFirst,
            L"MediaEntry  3 -- Name: Song.xli, Type: Slide, Modified: no, MediaAllocated: yes, MediaFileExists: yes, "
            L"Path: Song.xli");
  // The preview path is given even though no such file exists yet; it has the entry's base name
  // with another extension.
  EXPECT_EQ(wszSecond, L"PreviewAllocated: no, PreviewFileExists: no, PreviewPath: Song.xim");
  WriteFile("Song.xim");
  ASSERT_TRUE(Library()->Get_wszSummary_MediaEntry(spProject, 0, wszFirst, wszSecond));
  // The first 35 characters end right after "Type:", so the test does not depend on how the audio
  // type is worded.
  EXPECT_EQ(wszFirst.substr(0, 35), L"MediaEntry  0 -- Name: A.wav, Type:");
  EXPECT_NE(wszFirst.find(L"MediaAllocated: no, MediaFileExists: no"), std::wstring::npos);
}

TEST_F(QvLibraryQueriesTest, TempReferenceTracksAreAppliedInEveryProject) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvSlide> spSlide = AddSlideEntry(spProject, L"Song")->Get_spItem_SLIDE();
  const boost::shared_ptr<QvTrack> spFirst = boost::make_shared<QvTrack>();
  const boost::shared_ptr<QvTrack> spSecond = boost::make_shared<QvTrack>();
  spSlide->Add_spTrack(spFirst);
  spSlide->Add_spTrack(spSecond);
  // The second track is used so that a restore falling back to the first one would be noticed.
  spSlide->Set_spReferenceTrack(spSecond);
  // The order matters: the reference is recorded while it is still set, then cleared, so only the
  // recorded value can bring spSecond back when the library applies it.
  spProject->Update_ziTempReferenceTrack();
  spSlide->Set_spReferenceTrack(boost::shared_ptr<QvTrack>());
  Library()->Apply_ziTempReferenceTrack();
  EXPECT_EQ(spSlide->Get_spReferenceTrack(), spSecond);
}
