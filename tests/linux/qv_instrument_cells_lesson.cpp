// Writes the lessons the 2D instrument cell scripts open, with the program's own writer, from the
// program's own new project. No count-off, a bar a chord at 240 BPM.
// - "guitar": two slides. The first holds a score of single notes (its notation the source of what
//   it plays, as an imported score has it) and the chords C Am F G; the second, after it, the
//   chords G C D Em and a page of one 2D guitar cell of frets 0 to 5 in the page's lower right,
//   clear of the 3D guitar, whose light body would otherwise show through the board's top band.
// - "keyboard": one slide of C F G7 Am voiced from C4, its page a 2D keyboard cell of the two
//   octaves C3 to B4 in its lower right and a Progression table cell in its lower left.
// Usage: qv_instrument_cells_lesson <folder> guitar|keyboard; writes <folder>/Cells.lesson and
// prints its path.
#include <boost/make_shared.hpp>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDECANVAS.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_STAFF.h"
#include "music/GMUSIC_STAFFGROUP.h"
#include "support/QvGeneratedLesson.h"

namespace {

struct qvSongChord {
  int iRoot;
  qvChord eChord;
};

// The slide's song: one section of a bar a chord, each change's keyboard chord rooted in the
// octave from the note given, its guitar and bass chords on their own voicings.
void Fill_Song(QvSlide& slide, const std::vector<qvSongChord>& vChords, int nLowest) {
  QvItem::DeleteAll(slide.Get_pvspItems(QV_SLIDEROOT_SECTION), true);
  slide.Set_nBpm(240);
  slide.m_bCountOff = false;
  const boost::shared_ptr<QvSection> spSection = boost::make_shared<QvSection>(QV_SECTION_VERSE, 1);
  for (const qvSongChord& chord : vChords) {
    const boost::shared_ptr<QvChange> spChange = boost::make_shared<QvChange>();
    spChange->Set_eNote(static_cast<qvNote>(chord.iRoot));
    spChange->Set_eChord(chord.eChord);
    spSection->Add(spChange);
    for (const unsigned ziSlot : {QV_CHANGEITEM_KEYBOARD, QV_CHANGEITEM_GUITAR, QV_CHANGEITEM_BASSCHORD}) {
      const boost::shared_ptr<QvChord> spChord = boost::dynamic_pointer_cast<QvChord>(spChange->Get_spItem(0, ziSlot));
      if (!spChord) continue;
      spChord->Set_eNote(static_cast<qvNote>(nLowest + chord.iRoot), false);
      spChord->Set_eChord(chord.eChord);
      spChord->FindChordVoicings();
    }
  }
  slide.Add(spSection, false);
  double fCursor = 0.0;
  spSection->Update_fBeatBox(&fCursor);
  slide.Set_bModified(true);
}

// The score: one treble staff of quarter notes over four bars, a rising line that no chord plays.
void Fill_Score(QvNotation& score) {
  const boost::shared_ptr<QvStaffGroup> spOwn = score.Get_spStaffGroup(score.Get_ziActiveStaffGroup());
  const qvInstrument eInstrument = spOwn ? spOwn->Get_eInstrument() : QV_INSTRUMENT_GUITAR;
  while (score.Get_nItems(QV_NOTAROOT_STAFFGROUP) > 0) score.Del_spStaffGroup(score.Get_spStaffGroup(0));
  while (score.Get_nItems(QV_NOTAROOT_STAFF) > 0) score.Del_spStaff(score.Get_spStaff(0));
  const boost::shared_ptr<QvStaffGroup> spGroup = boost::make_shared<QvStaffGroup>(L"StaffGroup", eInstrument);
  const boost::shared_ptr<QvStaff> spStaff = boost::make_shared<QvStaff>(QV_STAFF_TREBLE_CLEF);
  score.Add_spStaff(spStaff);
  spGroup->Add_spStaffRef(spStaff);
  score.Add_spStaffGroup(spGroup);
  for (unsigned zi = 0; score.Get_spStaffGroup(zi); ++zi)
    if (score.Get_spStaffGroup(zi) == spGroup) score.Set_ziActiveStaffGroup(zi);
  spStaff->Set_bTarget(true);
  score.m_bDrawStaffGroups = true;
  score.m_iNoteSource = QV_NOTESOURCE_NOTATION;
  for (int zi = 0; zi < 16; ++zi) {
    const boost::shared_ptr<QvNote> spNote = boost::make_shared<QvNote>(static_cast<qvNote>(64 + zi % 8));
    spNote->Set_eNoteDuration(QV_NOTEDURATION_QUARTER);
    spNote->Set_fBeat(QV_ITEMBEAT_TIME, zi, false);
    spNote->Set_fBeat(QV_ITEMBEAT_DURATION, 1.0, false);
    spStaff->Add_spNote(spNote);
  }
  score.Set_bModified(true);
}

// A new cell of the kind, as Create makes it, moved to be centred on (cx, cy) of the page.
boost::shared_ptr<QvSlideCell> Add_Cell(QvSlide& slide, qvSlideCell eKind, int iValue, float cx, float cy) {
  const boost::shared_ptr<QvSlideCell> spCell = slide.New_spSlideCell(eKind, iValue);
  if (!spCell) return spCell;
  const float hw = 0.5f * (spCell->tx1 - spCell->tx0), hh = 0.5f * (spCell->ty1 - spCell->ty0);
  spCell->tx0 = cx - hw, spCell->tx1 = cx + hw, spCell->ty0 = cy - hh, spCell->ty1 = cy + hh;
  return spCell;
}

// The page emptied of the cells the new slide came with.
bool Clear_Page(QvSlide& slide) {
  const boost::shared_ptr<QvSlideCanvas> spCanvas = slide.Get_spSlideCanvas();
  if (!spCanvas) return false;
  spCanvas->m_vspSlideCells.clear();
  return true;
}

int Fail(const char* szWhat) {
  std::fprintf(stderr, "qv_instrument_cells_lesson: %s\n", szWhat);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string szKind = argc == 3 ? argv[2] : "";
  if (szKind != "guitar" && szKind != "keyboard") {
    std::fprintf(stderr, "usage: qv_instrument_cells_lesson <folder> guitar|keyboard\n");
    return 2;
  }
  QvGeneratedLesson::Reset();
  const std::filesystem::path fsProject = std::filesystem::path(argv[1]) / "Cells.lesson";
  const boost::shared_ptr<QvLibrary> spLibrary = QvLibrary::Get_spLibrary();
  if (!spLibrary->GenNewProject(L"", true) || !QvLibrary::Get_spTargetSlide() || !QvLibrary::Get_spTargetNotation())
    return Fail("no new project");
  const boost::shared_ptr<QvSlide> spFirst = QvLibrary::Get_spTargetSlide();
  if (szKind == "keyboard") {
    Fill_Song(*spFirst, {{0, QV_CHORD_MAJOR}, {5, QV_CHORD_MAJOR}, {7, QV_CHORD_DOMINANT_7TH}, {9, QV_CHORD_MINOR}}, 60);
    if (!Clear_Page(*spFirst)) return Fail("the slide has no page");
    const boost::shared_ptr<QvSlideCell> spKeys = Add_Cell(*spFirst, QV_SLIDECELL_2D_KEYBOARD, 0, 0.7f, 0.17f);
    if (!spKeys) return Fail("no 2D keyboard cell");
    spKeys->Set_eOctaveStart(QV_OCTAVE_3, true);
    spKeys->Set_nOctaveLength(2, true);
    spKeys->Update_2DINSTR_BBOX_t();
    if (!Add_Cell(*spFirst, QV_SLIDECELL_TABLE, QV_SLIDETABLE_PROGRESSION, 0.25f, 0.17f))
      return Fail("no Progression table cell");
    spFirst->Get_spSlideCanvas()->UpdateChildrenIds();
  } else {
    Fill_Song(*spFirst, {{0, QV_CHORD_MAJOR}, {9, QV_CHORD_MINOR}, {5, QV_CHORD_MAJOR}, {7, QV_CHORD_MAJOR}}, 48);
    Fill_Score(*QvLibrary::Get_spTargetNotation());
    spFirst->Set_bPlayNotation(true);
    boost::shared_ptr<QvMediaEntry> spEntry;
    if (!spLibrary->GenNewSlide_Memory(false, spEntry) || !spEntry || !spEntry->Get_spItem_SLIDE())
      return Fail("no second slide");
    const boost::shared_ptr<QvSlide> spSecond = spEntry->Get_spItem_SLIDE();
    Fill_Song(*spSecond, {{7, QV_CHORD_MAJOR}, {0, QV_CHORD_MAJOR}, {2, QV_CHORD_MAJOR}, {4, QV_CHORD_MINOR}}, 48);
    if (!Clear_Page(*spSecond)) return Fail("the second slide has no page");
    if (!Add_Cell(*spSecond, QV_SLIDECELL_2D_GUITAR, 0, 0.5f, 0.2f)) return Fail("no 2D guitar cell");
    spSecond->Get_spSlideCanvas()->UpdateChildrenIds();
  }
  spLibrary->Update_fBeatBox();
  if (!QvUIFileIO::Get_spUIFileIO()->IOProject_Write(QvBoostPath(fsProject), QvLibrary::Get_spTargetProject(), false))
    return Fail("the lesson could not be written");
  std::printf("%s\n", fsProject.c_str());
  return 0;
}
