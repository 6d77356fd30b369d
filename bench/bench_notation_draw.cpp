// Four notation cells drawn in the headless context at 1280 × 800 on Mesa's software renderer with
// one drawing thread (LP_NUM_THREADS=1): each cell a treble and a bass staff over a slide of 16
// bars, every bar with notes that need signs, a rest, a triplet and a tie into the next bar. Goal:
// the whole frame within 4 ms. The same song at 10, 100 and 1,000 bars: the cell shows as many bars
// as fit and the staves are laid out once, so the frame at 1,000 bars stays within 1.2 times the
// frame at 10.
//   build-rel/bench/bench_notation_draw --benchmark_min_time=0.5
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <boost/make_shared.hpp>

#include <cstdlib>
#include <string>
#include <vector>

#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_LIBRARY_HOST.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_NOTEGROUP.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_STAFF.h"
#include "music/GMUSIC_STAFFGROUP.h"
#include "support/QvGeneratedLesson.h"
#include "support/QvHeadlessGL.h"

namespace {

constexpr int kWidth = 1280, kHeight = 800, kCells = 4;

// One bar of a staff from the beat: C#, D, D#, a rest, then a triplet of eighths whose last note is
// tied into the next bar's first.
void FillBar(const boost::shared_ptr<QvStaff>& spStaff, int iBase, double fStart,
             boost::shared_ptr<QvNote>& spTiedFrom) {
  const auto Note = [&](int iNote, qvNoteDuration eDuration, double fTime, double fBeats) {
    const boost::shared_ptr<QvNote> spNote = boost::make_shared<QvNote>(static_cast<qvNote>(iNote));
    spNote->Set_eNoteDuration(eDuration);
    spNote->Set_fBeat(QV_ITEMBEAT_TIME, fStart + fTime, false);
    spNote->Set_fBeat(QV_ITEMBEAT_DURATION, fBeats, false);
    spStaff->Add_spNote(spNote);
    return spNote;
  };
  const boost::shared_ptr<QvNote> spFirst = Note(iBase + 1, QV_NOTEDURATION_EIGHTH, 0.0, 0.5);
  if (spTiedFrom) {
    const boost::shared_ptr<QvNoteGroup> spTie = boost::make_shared<QvNoteGroup>(QV_NOTEGROUP_TIE_SLUR_01);
    spTie->Add_spNoteRef(spTiedFrom, false);
    spTie->Add_spNoteRef(spFirst, false);
    spStaff->Add_spNoteGroup(spTie);
  }
  Note(iBase + 2, QV_NOTEDURATION_EIGHTH, 0.5, 0.5);
  Note(iBase + 3, QV_NOTEDURATION_QUARTER, 1.0, 1.0);
  Note(iBase, QV_NOTEDURATION_QUARTER, 2.0, 1.0)->Set_eSymbolType(QV_SYMBOLTYPE_REST);
  const boost::shared_ptr<QvNoteGroup> spTriplet = boost::make_shared<QvNoteGroup>(QV_NOTEGROUP_N_TUPLET);
  for (int zi = 0; zi < 3; ++zi) spTriplet->Add_spNoteRef(Note(iBase + 4 + zi, QV_NOTEDURATION_EIGHTH, 3.0 + zi / 3.0, 1.0 / 3.0), false);
  spTriplet->Set_eTuplet(QV_TUPLET_3);
  spStaff->Add_spNoteGroup(spTriplet);
  spTiedFrom = spTriplet->Get_spNoteRef(2);
}

bool Prepare(boost::shared_ptr<QvSlideCell>* pspCell, std::string* pszWhy, int kBars = 16) {
  setenv("LP_NUM_THREADS", "1", 1);
  if (!QvHeadlessGL::MakeCurrent(kWidth, kHeight, pszWhy)) return false;
  QvGeneratedLesson::Reset();
  QvLibraryItemHost::Install();
  if (!QvLibrary::Get_spLibrary()->GenNewProject(L"", true) || !QvLibrary::Get_spTargetSlide() ||
      !QvLibrary::Get_spTargetNotation()) {
    *pszWhy = "no new project";
    return false;
  }
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  const boost::shared_ptr<QvNotation> spScore = QvLibrary::Get_spTargetNotation();
  spSlide->m_bCountOff = false;
  QvItem::DeleteAll(spSlide->Get_pvspItems(QV_SLIDEROOT_SECTION), true);
  const boost::shared_ptr<QvSection> spSection = boost::make_shared<QvSection>(QV_SECTION_VERSE, 1);
  for (int zi = 0; zi < kBars; ++zi) spSection->Add(boost::make_shared<QvChange>());
  spSlide->Add(spSection, false);
  QvLibrary::Get_spLibrary()->Update_fBeatBox();
  const boost::shared_ptr<QvStaffGroup> spGroup = boost::make_shared<QvStaffGroup>();
  for (const qvStaff eStaff : {QV_STAFF_TREBLE_CLEF, QV_STAFF_BASS_CLEF}) {
    const boost::shared_ptr<QvStaff> spStaff = boost::make_shared<QvStaff>(eStaff);
    spScore->Add_spStaff(spStaff);
    spGroup->Add_spStaffRef(spStaff);
    {
      // Filled as a reader fills a staff: the bars are laid out once, after the last note.
      const QvScopeBarEntriesDeferred scopeBars;
      boost::shared_ptr<QvNote> spTiedFrom;
      for (int zi = 0; zi < kBars; ++zi) FillBar(spStaff, eStaff == QV_STAFF_TREBLE_CLEF ? 64 : 43, 4.0 * zi, spTiedFrom);
    }
    spStaff->Update_StaffBarEntries();
  }
  spScore->Add_spStaffGroup(spGroup);
  for (unsigned zi = 0; spScore->Get_spStaffGroup(zi); ++zi)
    if (spScore->Get_spStaffGroup(zi) == spGroup) spScore->Set_ziActiveStaffGroup(zi);
  spScore->m_bDrawStaffGroups = true;
  spScore->m_nMeasureSize = 0;  // 16 bars fit the cell's width
  *pspCell = boost::make_shared<QvSlideCell>();
  (*pspCell)->m_eSlideCell = QV_SLIDECELL_KEYBOARD_NOTATION;
  QvColorRgba kWhite(1.0f, 1.0f, 1.0f, 1.0f);
  (*pspCell)->Set_kColor(QV_PATHPART_FILL, kWhite);
  glViewport(0, 0, kWidth, kHeight);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, kWidth, 0, kHeight, -10, 10);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  return true;
}

void BM_NotationCells(benchmark::State& state) {
  boost::shared_ptr<QvSlideCell> spCell;
  std::string szWhy;
  if (!Prepare(&spCell, &szWhy, static_cast<int>(state.range(0)))) return state.SkipWithError(szWhy.c_str());
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  const float fCy = float(kHeight) / kCells;
  for (auto _ : state) {
    glClearColor(0.2f, 0.2f, 0.2f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    for (int k = 0; k < kCells; ++k)
      spSlide->DrawSlideCell_GL(0.0f, fCy * k, float(kWidth), fCy * (k + 1), QV_INSTRUMENT_KEYBOARD, true,
                                QV_SLIDECELL_KEYBOARD_NOTATION, float(kWidth), spCell);
    glFinish();
  }
}
BENCHMARK(BM_NotationCells)->ArgName("bars")->Arg(16)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The frame's floor: clearing and finishing the same frame with nothing drawn.
void BM_ClearedFrame(benchmark::State& state) {
  boost::shared_ptr<QvSlideCell> spCell;
  std::string szWhy;
  if (!Prepare(&spCell, &szWhy)) return state.SkipWithError(szWhy.c_str());
  for (auto _ : state) {
    glClearColor(0.2f, 0.2f, 0.2f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
  }
}
BENCHMARK(BM_ClearedFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
