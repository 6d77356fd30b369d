// Writes the lesson the front-end export scripts open, with the program's own writer: one slide
// of C Am F G Dm Em at 120 BPM, a bar each, on the keyboard, the guitar and the bass chords.
// Usage: qv_chord_lesson <folder>; writes <folder>/Chords.lesson and prints its path.
#include <boost/make_shared.hpp>

#include <cstdio>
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

void Fill_Song(const boost::shared_ptr<QvSlide>& spSlide) {
  QvItem::DeleteAll(spSlide->Get_pvspItems(QV_SLIDEROOT_SECTION), true);
  spSlide->Set_nBpm(120);
  const boost::shared_ptr<QvSection> spSection = boost::make_shared<QvSection>(QV_SECTION_VERSE, 1);
  for (const qvSongChord& chord : kSong) {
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
  if (argc != 2) {
    std::fprintf(stderr, "usage: qv_chord_lesson <folder>\n");
    return 2;
  }
  QvGeneratedLesson::Reset();
  const fs::path fsProject = fs::path(argv[1]) / "Chords.lesson";
  const boost::shared_ptr<QvLibrary> spLibrary = QvLibrary::Get_spLibrary();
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
  Fill_Song(spEntry->Get_spItem_SLIDE());
  if (!QvUIFileIO::Get_spUIFileIO()->IOProject_Write(QvBoostPath(fsProject), spProject, false)) {
    std::fprintf(stderr, "qv_chord_lesson: %s could not be written\n", fsProject.c_str());
    return 1;
  }
  std::printf("%s\n", fsProject.c_str());
  return 0;
}
