// Writes the lesson the front-end export scripts open, with the program's own writer: one slide
// of C Am F G Dm Em at 120 BPM, a bar each, on the keyboard, the guitar and the bass chords.
// Usage: qv_chord_lesson <folder> [<bpm> <bars>]; writes <folder>/Chords.lesson and prints its path.
// With a tempo and a number of bars the program's own new project gets the chords, repeated over
// that many bars without a count-off (the play script's fixture, tests/linux/data/Play.lesson, was
// written so: 280 8; the movie export script's, tests/linux/data/MovieExport.lesson: 120 1).
#include <boost/make_shared.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_SECTION.h"
#include "support/QvGeneratedLesson.h"

namespace {

namespace fs = std::filesystem;

struct qvSongChord {
  int iRoot;
  qvChord eChord;
};
const qvSongChord kSong[] = {{0, QV_CHORD_MAJOR}, {9, QV_CHORD_MINOR}, {5, QV_CHORD_MAJOR},
                             {7, QV_CHORD_MAJOR}, {2, QV_CHORD_MINOR}, {4, QV_CHORD_MINOR}};

void Fill_Song(const boost::shared_ptr<QvSlide>& spSlide, unsigned nBpm, unsigned nBars) {
  QvItem::DeleteAll(spSlide->Get_pvspItems(QV_SLIDEROOT_SECTION), true);
  spSlide->Set_nBpm(nBpm);
  const boost::shared_ptr<QvSection> spSection = boost::make_shared<QvSection>(QV_SECTION_VERSE, 1);
  for (unsigned zi = 0; zi < nBars; ++zi) {
    const qvSongChord& chord = kSong[zi % (sizeof kSong / sizeof kSong[0])];
    // The change names the chord its three chords follow.
    const boost::shared_ptr<QvChange> spChange = boost::make_shared<QvChange>();
    spChange->Set_eNote(static_cast<qvNote>(chord.iRoot));
    spChange->Set_eChord(chord.eChord);
    spSection->Add(spChange);
    for (const unsigned ziSlot : {QV_CHANGEITEM_KEYBOARD, QV_CHANGEITEM_GUITAR, QV_CHANGEITEM_BASSCHORD}) {
      const boost::shared_ptr<QvChord> spChord = boost::dynamic_pointer_cast<QvChord>(spChange->Get_spItem(0, ziSlot));
      if (!spChord) continue;
      spChord->Set_eNote(static_cast<qvNote>(48 + chord.iRoot), false);
      spChord->Set_eChord(chord.eChord);
      spChord->FindChordVoicings();
    }
  }
  spSlide->Add(spSection, false);
  double fCursor = 0.0;
  spSection->Update_fBeatBox(&fCursor);
  spSlide->Set_bModified(true);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4) {
    std::fprintf(stderr, "usage: qv_chord_lesson <folder> [<bpm> <bars>]\n");
    return 2;
  }
  const unsigned nBpm = argc == 4 ? static_cast<unsigned>(std::atoi(argv[2])) : 120;
  const unsigned nBars = argc == 4 ? static_cast<unsigned>(std::atoi(argv[3])) : 6;
  QvGeneratedLesson::Reset();
  const fs::path fsProject = fs::path(argv[1]) / "Chords.lesson";
  const boost::shared_ptr<QvLibrary> spLibrary = QvLibrary::Get_spLibrary();
  if (argc == 4) {
    // The program's own new project (its slide with the scene and instrument a teacher starts
    // from), its song replaced, saved whole.
    if (!spLibrary->GenNewProject(L"", true) || !QvLibrary::Get_spTargetSlide() || !QvLibrary::Get_spTargetProject()) {
      std::fprintf(stderr, "qv_chord_lesson: no new project\n");
      return 1;
    }
    QvLibrary::Get_spTargetSlide()->m_bCountOff = false;
    Fill_Song(QvLibrary::Get_spTargetSlide(), nBpm, nBars);
    if (!QvUIFileIO::Get_spUIFileIO()->IOProject_Write(QvBoostPath(fsProject), QvLibrary::Get_spTargetProject(), false)) {
      std::fprintf(stderr, "qv_chord_lesson: %s could not be written\n", fsProject.c_str());
      return 1;
    }
    std::printf("%s\n", fsProject.c_str());
    return 0;
  }
  const boost::shared_ptr<QvProject> spProject = boost::make_shared<QvProject>(L"Chords");
  spProject->Set_wfsPath(QvBoostPath(fsProject));
  spLibrary->Add(spProject);
  spProject->Set_bTarget(true);
  boost::shared_ptr<QvMediaEntry> spEntry;
  if (!spLibrary->GenNewMedia(spProject, L"Slide01", QV_MEDIA_SLIDE, QV_IMAGE_BITMAP,
                              QvBoostPath(fsProject / "Slide01.xli"), spEntry) ||
      !spEntry->Get_spItem_SLIDE()) {
    std::fprintf(stderr, "qv_chord_lesson: the slide could not be made\n");
    return 1;
  }
  spEntry->Get_spItem_SLIDE()->Set_bTarget(true);
  Fill_Song(spEntry->Get_spItem_SLIDE(), nBpm, nBars);
  if (!QvUIFileIO::Get_spUIFileIO()->IOProject_Write(QvBoostPath(fsProject), spProject, false)) {
    std::fprintf(stderr, "qv_chord_lesson: %s could not be written\n", fsProject.c_str());
    return 1;
  }
  std::printf("%s\n", fsProject.c_str());
  return 0;
}
