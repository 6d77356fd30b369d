// Writes the lesson the edit-commands front-end script opens, with the program's own writer: one
// slide whose song is a verse of one lyric line and four chord changes at one a bar on I, V, vi and
// IV, no connectors. Usage: qv_edit_lesson <folder>; writes <folder>/Edits.lesson and prints its
// path.
#include <boost/make_shared.hpp>

#include <cstdio>
#include <filesystem>

#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_SECTION.h"
#include "support/QvGeneratedLesson.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: qv_edit_lesson <folder>\n");
    return 2;
  }
  namespace fs = std::filesystem;
  QvGeneratedLesson::Reset();
  const fs::path fsProject = fs::path(argv[1]) / "Edits.lesson";
  const boost::shared_ptr<QvLibrary> spLibrary = QvLibrary::Get_spLibrary();
  const boost::shared_ptr<QvProject> spProject = boost::make_shared<QvProject>(L"Edits");
  spProject->Set_wfsPath(QvBoostPath(fsProject));
  spLibrary->Add(spProject);
  spProject->Set_bTarget(true);
  boost::shared_ptr<QvMediaEntry> spEntry;
  if (!spLibrary->GenNewMedia(spProject, L"Slide01", QV_MEDIA_SLIDE, QV_IMAGE_BITMAP,
                              QvBoostPath(fsProject / "Slide01.xli"), spEntry) ||
      !spEntry->Get_spItem_SLIDE()) {
    std::fprintf(stderr, "qv_edit_lesson: the slide could not be made\n");
    return 1;
  }
  const boost::shared_ptr<QvSlide> spSlide = spEntry->Get_spItem_SLIDE();
  spSlide->Set_bTarget(true);
  QvItem::DeleteAll(spSlide->Get_pvspItems(QV_SLIDEROOT_SECTION), true);
  const boost::shared_ptr<QvSection> spSection = boost::make_shared<QvSection>(QV_SECTION_VERSE, 1);
  spSection->AddDefault(1, 4, 0, true);
  const int aeDegrees[] = {1, 5, 6, 4};
  for (int zi = 0; zi < 4; ++zi) spSection->Get_spChange(zi)->Set_eDegree(static_cast<qvDegree>(aeDegrees[zi]));
  spSlide->Add(spSection, false);
  double fCursor = 0.0;
  spSection->Update_fBeatBox(&fCursor);
  spSlide->Set_bModified(true);
  if (!QvUIFileIO::Get_spUIFileIO()->IOProject_Write(QvBoostPath(fsProject), spProject, false)) {
    std::fprintf(stderr, "qv_edit_lesson: %s could not be written\n", fsProject.c_str());
    return 1;
  }
  std::printf("%s\n", fsProject.c_str());
  return 0;
}
