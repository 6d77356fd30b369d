// QvPattern: one bar of music as a grid of 12 rows by 16 steps, with a presence flag per row. The
// same grid holds a drum pattern, a melody rhythm, a chord (arpeggio) pattern or a chord
// progression; the program's built-in patterns of each kind form the pattern library.
#pragma once

#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM.h"
#include "music/GMUSIC_UTILS_NOTES.h"
#include "music/GMUSIC_UTILS_PATTERNS.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A step of a pattern row, counted from 1 (byte 0 of a row is its presence flag).
enum qvPatternStep : int { QV_PATTERNSTEP_FIRST = 1, QV_PATTERNSTEP_LAST = 16 };
// The drum rows of a pattern: the eleven instruments, closed hi-hat to kick drum, before the accent row.
constexpr unsigned kDrumRows = 11;

class QvPattern : public QvItem {
public:
  static constexpr unsigned kRows = 12;
  static constexpr unsigned kColumns = 17;  // column 0 is the presence flag, 1-16 the steps
  static constexpr unsigned kSteps = 16;
  static constexpr unsigned kGridBytes = kRows * kColumns;
  static constexpr unsigned kAccentRow = 11;

  QvPattern(qvDrumsPattern eValue, const wchar_t* wszName);
  QvPattern(qvMelodyRhythm eValue, const wchar_t* wszName);
  QvPattern(qvChordPattern eValue, const wchar_t* wszName);
  QvPattern(qvChordProgression eValue, const wchar_t* wszName);
  QvPattern(const QvPattern& source);
  QvPattern& operator=(const QvPattern& source);
  // The same name, use, values and steps: what a copy gives and a file stores (the screen box aside).
  bool Get_bSameValues(const QvPattern& other) const;

  void Reset(qvPatternUse eUse, int iValue, const wchar_t* wszName);
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  // A pattern has no inspector page of its own.
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet>, bool) override { return true; }
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet>, int, boost::shared_ptr<QvInspectorEntry>, bool,
                               bool /*bSpare*/, bool /*bFromPanel*/) override {
    return true;
  }
  std::wstring Get_wszName() override { return m_wszName; }
  void Set_wszName(const wchar_t* wszName) override { m_wszName = wszName ? wszName : L""; }

  qvPatternUse Get_ePatternUse() const { return m_eUse; }
  void Set_ePatternUse(qvPatternUse eUse) { m_eUse = eUse; }
  qvDrumsPattern Get_eDrumsPattern() const { return m_eDrumsPattern; }
  qvMelodyRhythm Get_eMelodyRhythm() const { return m_eMelodyRhythm; }
  // The numbers as a file stores them, without marking the pattern modified.
  void Set_eDrumsPattern_ForIO(qvDrumsPattern e) { m_eDrumsPattern = e; }
  void Set_eMelodyRhythm_ForIO(qvMelodyRhythm e) { m_eMelodyRhythm = e; }
  qvChordPattern Get_eChordPattern() const { return m_eChordPattern; }
  qvChordProgression Get_eChordProgression() const { return m_eChordProgression; }

  // ---- The grid ----
  // Marks the row present and stores its 16 steps.
  void SetPatternTrack(qvPatternTrack eRow, const std::uint8_t* pSteps);
  // One cell: row 0-11, column 0 (presence) to 16; 0 outside the grid, and writes outside it are
  // dropped.
  std::uint8_t Get_iCell(unsigned ziRow, unsigned ziColumn) const;
  void Set_iCell(unsigned ziRow, unsigned ziColumn, std::uint8_t iValue);
  bool Get_bRowPresent(unsigned ziRow) const { return Get_iCell(ziRow, 0) != 0; }
  // The row's bytes, presence first (kColumns of them); null outside the grid.
  const std::uint8_t* Get_pRow(unsigned ziRow) const;
  // All kGridBytes bytes, row after row.
  void Get_ziSteps(std::uint8_t* pBuffer) const;
  void Set_ziSteps(const std::uint8_t* pBuffer);
  // Present rows among 0-11, or among 0-10 when the accent row is left out.
  unsigned Get_nStepRows(bool bWithoutAccent) const;
  // The 18 column boundaries as fractions of the grid's width; with labels column 0 takes 0.15.
  static void GetRowDistribution(float* pfOut, bool bLabels);

  // ---- Notes of a drum grid ----
  // The rows sounding at a step (counted from 0), their percussion notes and velocities; either
  // array may be null.
  unsigned Get_ePatternNotes_At_ziStep(unsigned ziStep, qvNote* peNotes, float* pfVelocities) const;
  // Every hit of rows 0-10 over the beat box; at most 176 notes. Any array may be null.
  unsigned GetPatternNotes(qvNote* peNotes, float* pfStarts, float* pfEnds, float* pfVelocities) const;

  // ---- Drawing and editing (GMUSIC_PATTERN_DRAW.cpp) ----
  using QvItem::Draw_GL;
  using QvItem::OnHitBBox;
  // The grid in the rectangle: the present drum-track rows (the accent row never) hang from y2 in
  // rows of 12, labelled in a column of their own when bLabels; the rectangle becomes the screen
  // box, and goes into pExtraBox too when one is given, laid out before the grid is drawn
  // (Lay_OutScreenBox, in GMUSIC_PATTERN.cpp).
  bool Draw_GL(float x1, float y1, float x2, float y2, bool bUnused, bool bLabels, QvBBox* pExtraBox);
  void Lay_OutScreenBox(float x1, float y1, float x2, float y2, QvBBox* pExtraBox);
  // A click in the screen box toggles the step under it in the row under it; false outside the box.
  bool OnHitBBox(float x, float y, qvMouseAction eAction, bool bLabels);

  // ---- The library ----
  // Four lists, by qvPatternUse: entry k of a list is the built-in pattern of value k. They stay
  // until the process ends, so no pattern outlives the registries its destructor reports to.
  static std::array<std::vector<boost::shared_ptr<QvPattern>>, QV_PATTERNUSE_COUNT>& m_vspPatterns;
  // Builds the library once; later calls change nothing.
  static void Alloc_Patterns();
  // The built-in pattern of a kind and value, building the library first when it is not yet;
  // empty for a value past the kind's list.
  static boost::shared_ptr<QvPattern> Get_spLibraryPattern(qvPatternUse eUse, int iValue);

private:
  std::wstring m_wszName;
  qvPatternUse m_eUse;
  qvDrumsPattern m_eDrumsPattern;
  qvMelodyRhythm m_eMelodyRhythm;
  qvChordPattern m_eChordPattern;
  qvChordProgression m_eChordProgression;
  std::array<std::uint8_t, kGridBytes> m_aSteps;
  QvBBox m_bboxScreen;

  void CopyPatternValues(const QvPattern& source);
  float Get_fStepVelocity(unsigned ziColumn) const;
};
