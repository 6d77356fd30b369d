// Writes the lesson the notation page script opens, with the program's own writer: the program's
// new project with its page given one keyboard-notation cell over the whole page, in red, and its
// notation one treble staff holding the C major scale in quarters over two bars.
// With "bars", four bars of whole notes in C major instead: D4, F4, G4, G4. With "marks" the same
// bars marked: a whole rest for the D4, an F sharp for the F (the same place on the staff, so the
// sign is all that differs) and the two Gs tied across their bar line. With "apart", the eighths
// D4 and F5 together at the second bar's first beat, each with its own stem; with "chord" the
// same two notes as a chord, which shares one stem. With "tab", a six-string tablature in place of
// the staff, four quarters over its second bar: frets 0, 3, 5 and 12 on strings 1 to 4.
// Usage: qv_notation_lesson <folder> [bars|marks|apart|chord|tab]; writes
// <folder>/Notation[-<kind>].lesson and prints its path.
#include <boost/make_shared.hpp>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDECANVAS.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_NOTEGROUP.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_STAFF.h"
#include "music/GMUSIC_STAFFGROUP.h"
#include "support/QvGeneratedLesson.h"

int main(int argc, char** argv) {
  const std::string szKind = argc == 3 ? argv[2] : "";
  const bool bChordKinds = szKind == "apart" || szKind == "chord";
  const bool bTab = szKind == "tab";
  if (argc < 2 || argc > 3 || (argc == 3 && szKind != "bars" && szKind != "marks" && !bChordKinds && !bTab)) {
    std::fprintf(stderr, "usage: qv_notation_lesson <folder> [bars|marks|apart|chord|tab]\n");
    return 2;
  }
  QvGeneratedLesson::Reset();
  const std::filesystem::path fsProject =
      std::filesystem::path(argv[1]) / (szKind.empty() ? "Notation.lesson" : "Notation-" + szKind + ".lesson");
  if (!QvLibrary::Get_spLibrary()->GenNewProject(L"", true) || !QvLibrary::Get_spTargetSlide() ||
      !QvLibrary::Get_spTargetNotation()) {
    std::fprintf(stderr, "qv_notation_lesson: no new project\n");
    return 1;
  }
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  const boost::shared_ptr<QvNotation> spScore = QvLibrary::Get_spTargetNotation();
  spSlide->m_bCountOff = false;
  // Two bars of song, or four.
  QvItem::DeleteAll(spSlide->Get_pvspItems(QV_SLIDEROOT_SECTION), true);
  const boost::shared_ptr<QvSection> spSection = boost::make_shared<QvSection>(QV_SECTION_VERSE, 1);
  for (int zi = 0; zi < (szKind.empty() ? 2 : 4); ++zi) spSection->Add(boost::make_shared<QvChange>());
  spSlide->Add(spSection, false);
  // One group of one treble staff, the scale in quarters: the score's only group (a cell shows
  // every group), of the instrument of the new project's own, which it replaces.
  const boost::shared_ptr<QvStaffGroup> spOwn = spScore->Get_spStaffGroup(spScore->Get_ziActiveStaffGroup());
  const qvInstrument eInstrument = spOwn ? spOwn->Get_eInstrument() : QV_INSTRUMENT_KEYBOARD;
  while (spScore->Get_nItems(QV_NOTAROOT_STAFFGROUP) > 0) spScore->Del_spStaffGroup(spScore->Get_spStaffGroup(0));
  while (spScore->Get_nItems(QV_NOTAROOT_STAFF) > 0) spScore->Del_spStaff(spScore->Get_spStaff(0));
  const boost::shared_ptr<QvStaffGroup> spGroup = boost::make_shared<QvStaffGroup>(L"StaffGroup", eInstrument);
  const boost::shared_ptr<QvStaff> spStaff = boost::make_shared<QvStaff>(bTab ? QV_STAFF_6_STRING_GUITAR_TAB : QV_STAFF_TREBLE_CLEF);
  spScore->Add_spStaff(spStaff);
  spGroup->Add_spStaffRef(spStaff);
  spScore->Add_spStaffGroup(spGroup);
  for (unsigned zi = 0; spScore->Get_spStaffGroup(zi); ++zi)
    if (spScore->Get_spStaffGroup(zi) == spGroup) spScore->Set_ziActiveStaffGroup(zi);
  // The target staff is the active group's, as the program keeps it: reading a score moves a
  // target outside its active group to the group's first staff, so a lesson saved otherwise would
  // not come back byte for byte.
  spStaff->Set_bTarget(true);
  spScore->m_bDrawStaffGroups = true;
  if (szKind.empty()) {
    const int aiScale[] = {60, 62, 64, 65, 67, 69, 71, 72};
    for (int zi = 0; zi < 8; ++zi) {
      const boost::shared_ptr<QvNote> spNote = boost::make_shared<QvNote>(static_cast<qvNote>(aiScale[zi]));
      spNote->Set_eNoteDuration(QV_NOTEDURATION_QUARTER);
      spNote->Set_fBeat(QV_ITEMBEAT_TIME, zi, false);
      spNote->Set_fBeat(QV_ITEMBEAT_DURATION, 1.0, false);
      spStaff->Add_spNote(spNote);
    }
  } else if (bTab) {
    const unsigned aziFrets[] = {0, 3, 5, 12};
    for (unsigned zi = 0; zi < 4; ++zi) {
      const boost::shared_ptr<QvNote> spNote = boost::make_shared<QvNote>(static_cast<qvNote>(64));
      spNote->Set_ziString(zi);
      spNote->Set_ziFret(aziFrets[zi]);
      spNote->Set_eNoteDuration(QV_NOTEDURATION_QUARTER);
      spNote->Set_fBeat(QV_ITEMBEAT_TIME, 4.0 + zi, false);  // clear of the scene's guitar over the first bar
      spNote->Set_fBeat(QV_ITEMBEAT_DURATION, 1.0, false);
      spStaff->Add_spNote(spNote);
    }
  } else if (bChordKinds) {
    // A group files itself in its notes: the notes apart are in none.
    const boost::shared_ptr<QvNoteGroup> spChord =
        szKind == "chord" ? boost::make_shared<QvNoteGroup>(QV_NOTEGROUP_CHORD) : boost::shared_ptr<QvNoteGroup>();
    for (const int iNote : {62, 77}) {
      const boost::shared_ptr<QvNote> spNote = boost::make_shared<QvNote>(static_cast<qvNote>(iNote));
      spNote->Set_eNoteDuration(QV_NOTEDURATION_EIGHTH);
      spNote->Set_fBeat(QV_ITEMBEAT_TIME, 4.0, false);  // clear of the scene's gizmo over the first bar
      spNote->Set_fBeat(QV_ITEMBEAT_DURATION, 0.5, false);
      spStaff->Add_spNote(spNote);
      if (spChord) spChord->Add_spNoteRef(spNote, false);
    }
    if (spChord) spStaff->Add_spNoteGroup(spChord);
  } else {
    const bool bMarks = szKind == "marks";
    const int aiBars[] = {62, bMarks ? 66 : 65, 67, 67};
    std::vector<boost::shared_ptr<QvNote>> vspNotes;
    for (int zi = 0; zi < 4; ++zi) {
      const boost::shared_ptr<QvNote> spNote = boost::make_shared<QvNote>(static_cast<qvNote>(aiBars[zi]));
      spNote->Set_eNoteDuration(QV_NOTEDURATION_WHOLE);
      if (bMarks && zi == 0) spNote->Set_eSymbolType(QV_SYMBOLTYPE_REST);
      spNote->Set_fBeat(QV_ITEMBEAT_TIME, 4.0 * zi, false);
      spNote->Set_fBeat(QV_ITEMBEAT_DURATION, 4.0, false);
      spStaff->Add_spNote(spNote);
      vspNotes.push_back(spNote);
    }
    if (bMarks) {
      const boost::shared_ptr<QvNoteGroup> spTie = boost::make_shared<QvNoteGroup>(QV_NOTEGROUP_TIE_SLUR_01);
      spTie->Add_spNoteRef(vspNotes[2], false);
      spTie->Add_spNoteRef(vspNotes[3], false);
      spTie->Set_eStemDirection(QV_STEMDIRECTION_UP);
      spStaff->Add_spNoteGroup(spTie);
    }
  }
  spScore->Set_bModified(true);
  // The page: one notation cell over all of it, drawn in red.
  const boost::shared_ptr<QvSlideCanvas> spCanvas = spSlide->Get_spSlideCanvas();
  if (!spCanvas) {
    std::fprintf(stderr, "qv_notation_lesson: the slide has no page\n");
    return 1;
  }
  spCanvas->m_vspSlideCells.clear();
  const boost::shared_ptr<QvSlideCell> spCell = boost::make_shared<QvSlideCell>();
  spCell->m_eSlideCell = QV_SLIDECELL_KEYBOARD_NOTATION;
  spCell->tx0 = 0.0, spCell->ty0 = 0.0, spCell->tx1 = 1.0, spCell->ty1 = 1.0;
  QvColorRgba kRed(1.0f, 0.0f, 0.0f, 1.0f);
  spCell->Set_kColor(QV_PATHPART_FILL, kRed);
  spCanvas->Add_spSlideCell(spCell);
  spCanvas->UpdateChildrenIds();
  QvLibrary::Get_spLibrary()->Update_fBeatBox();
  spSlide->Set_bModified(true);
  if (!QvUIFileIO::Get_spUIFileIO()->IOProject_Write(QvBoostPath(fsProject), QvLibrary::Get_spTargetProject(), false)) {
    std::fprintf(stderr, "qv_notation_lesson: %s could not be written\n", fsProject.c_str());
    return 1;
  }
  std::printf("%s\n", fsProject.c_str());
  return 0;
}
