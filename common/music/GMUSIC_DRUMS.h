// QvDrums: the drum item of a chord change. It names a built-in drum pattern of the pattern
// library or, under "User", plays a step pattern of its own that step edits change; it generates
// the percussion notes of its bar for the slide's MIDI sequence, and shows itself as text cells, a
// context menu of pattern names and a drawn grid.
#pragma once

#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM.h"
#include "music/GMUSIC_PATTERN.h"
#include "music/GMUSIC_UTILS_CIRCLE.h"
#include "music/GMUSIC_UTILS_NOTES.h"
#include "music/GMUSIC_UTILS_PATTERNS.h"

#include <array>
#include <memory>
#include <string>
#include <vector>



class QvDrums : public QvItem {
public:
  // Eleven drum rows of sixteen steps: the most notes one bar can make.
  static constexpr unsigned kMaxGenNotes = 176;

  QvDrums();
  // Stores the name and the value without copying the library pattern in (UpdateUserPattern does).
  QvDrums(const wchar_t* wszName, qvDrumsPattern ePattern);
  QvDrums(const QvDrums& source);
  QvDrums& operator=(const QvDrums& source);

  void Reset();
  // Reset, then name (" " when null) and value, without rebuilding.
  void Set(const wchar_t* wszName, qvDrumsPattern ePattern);
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}

  // ---- Names ----
  // "User", or the name of the pattern played; "Unassigned" without one. The stored name is kept
  // apart and travels with the item.
  std::wstring Get_wszName() override;
  void Set_wszName(const wchar_t* wszName) override { m_wszName = wszName ? wszName : L""; }
  const std::wstring& Get_wszStoredName() const { return m_wszName; }

  // ---- Links ----
  // Owners hold the item; it holds them weakly.
  boost::shared_ptr<QvVoxLine> Get_spParentVoxLine() override { return m_wpParentVoxLine.lock(); }
  void Set_spParentVoxLine(boost::shared_ptr<QvVoxLine> spParent) override { m_wpParentVoxLine = spParent; }
  boost::shared_ptr<QvChange> Get_spParentChange() override { return m_wpParentChange.lock(); }
  void Set_spParentChange(boost::shared_ptr<QvChange> spParent) override { m_wpParentChange = spParent; }
  boost::shared_ptr<QvSection> Get_spParentSection() override { return m_wpParentSection.lock(); }
  void Set_spParentSection(boost::shared_ptr<QvSection> spParent) override { m_wpParentSection = spParent; }
  bool Get_bParentSelected() override;
  bool Get_bParentRepeated() override;
  // Marks the parent section too.
  void Set_bModified(bool bModified) override;
  QvBBox* Get_pbbox(qvItemBBox eKind) override;
  // The scratch item, made when first asked for: few of a lesson's song items ever park a refused
  // text, and one made for each of them cost a lesson a few megabytes.
  boost::shared_ptr<QvItem> Get_spTemp() override;
  boost::shared_ptr<QvTextCell> Get_spTextCell(qvTextElement) override { return m_wpTextCell.lock(); }
  void Set_spTextCell(qvTextElement, boost::shared_ptr<QvTextCell> spCell) override { m_wpTextCell = spCell; }

  // ---- Pattern choice ----
  qvDrumsPattern Get_eDrumsPattern() const { return m_ePattern; }
  void Set_eDrumsPattern(qvDrumsPattern ePattern, bool bRebuild);
  // The first of the pair is the drum pattern (the second is not used); a new one rebuilds the own
  // pattern. Values outside the list are refused.
  void Get_ziPattern(unsigned* pziPattern, unsigned* pziUnused) override;
  void Set_ziPattern(unsigned ziPattern, unsigned ziUnused) override;
  bool Get_bUserPattern() override { return m_ePattern == QV_DRUMSPATTERN_USER; }
  qvDegree Get_eDegree() override;
  void Set_eDegree(qvDegree eDegree) override;
  // Up runs 22, 23 "User", 0 "Unassigned", 1; down never reaches 0 (1 goes to 23).
  void CycleVoicing(qvStepSign eSign) override;
  void CycleRootNote(qvStepSign eSign, bool) override { CycleVoicing(eSign); }
  virtual std::wstring Get_szCyclePage();
  // The own pattern under "User", else the library's pattern of the value.
  boost::shared_ptr<QvPattern> Get_spPattern() override;
  const boost::shared_ptr<QvPattern>& Get_spOwnPattern() const { return m_spPattern; }
  // A file's pattern replaces the item's own; the item is marked modified.
  void Set_spOwnPattern(const boost::shared_ptr<QvPattern>& spPattern) {
    m_spPattern = spPattern;
    Set_bModified(true);
  }
  // Copies the library pattern of a built-in value into the own pattern.
  bool UpdateUserPattern() override;
  unsigned Get_nPatternUpdates() const { return m_nPatternUpdates; }
  // Rebuilds the vox, lead and bass melodies of the parent change, which may follow the drums.
  void UpdateSynchedSiblings();

  // ---- Steps ----
  // Every setter turns a built-in pattern into "User" first, keeping its grid.
  qvRhythmState Get_eStepRhythmState(qvPatternTrack eTrack, qvPatternStep eStep);
  void Set_eStepRhythmState(qvPatternTrack eTrack, qvPatternStep eStep, qvRhythmState eState);
  unsigned Get_nStepAccent(qvPatternStep eStep);
  void Set_nStepAccent(qvPatternStep eStep, unsigned nAccent);
  bool Get_bTrackPresence(qvPatternTrack eTrack);
  void Set_bTrackPresence(qvPatternTrack eTrack, bool bPresent);
  // Present drum rows in row order (track 0 alone when none); true when the active track is one.
  bool Get_vePresentPatternTracks(std::vector<qvPatternTrack>& veTracks, unsigned& ziActive);
  static qvPatternStep m_eActivePatternStep;
  static qvPatternTrack m_eActivePatternTrack;

  // ---- Notes ----
  // The notes of the own pattern over the beat box, track after track; at most nCapacity are
  // written (kMaxGenNotes hold any pattern). Any array may be null. Returns the count written.
  unsigned GetGenNotes(qvNote* peNotes, float* pfStarts, float* pfEnds, float* pfVelocities, unsigned nCapacity);

  // ---- Text cells and menu ----
  std::wstring Get_wszTextCell(qvTextElement eElement, unsigned zi, qvChordNotation eNotation) override;
  bool Set_wszTextCell(qvTextElement eElement, unsigned zi, qvChordNotation eNotation,
                       const wchar_t* wszText) override;
  bool Get_bContextExist() override { return true; }
  void Get_wszContextEntries(std::vector<std::wstring>& vwszEntries, unsigned& ziSelected) override;
  void Set_ziSelContextEntry(unsigned zi) override;

  // ---- Inspector, selection, hit test (GMUSIC_DRUMS_CELLS.cpp) ----
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bSpare,
                               bool bFromPanel) override;
  // Makes the item's track, vox line, change and section the current targets.
  void Set_bSelected(bool bSelected) override;
  // A click in the hit box selects the item (adding to the selection with the GUI key held); steps
  // are edited through the instrument controller and the drum commands, not by clicks.
  bool OnHitBBox(float x, float y, qvMouseAction eAction) override;

  // ---- Drawing (GMUSIC_STEP_ITEM_DRAW.cpp) ----
  // With bDraw, the pattern's grid with labels in the item's band of the rectangle; it becomes
  // the hit box.
  bool Draw_GL(float x1, float y1, float x2, float y2, bool bDraw, float fUnused, QvSliderData* pUnused) override;
  void Draw_Screen_HitBBox() override;
  // A small grid of the present rows in the grid colour with the rows' names left of it, and the
  // item's name above it with bName; faint when muted.
  void DrawMicroIcon_GL(bool bName, qvFloatingBox eBox, qvInstrStyle eStyle, float x1, float y1, float x2, float y2,
                        float r, float g, float b, float a, float rText, float gText, float bText) override;
  // The item's export picture: a white outline with a curve, stroked black, in a drawing of the
  // rectangle's size (the item's own drawing, made on first use).
  bool Draw_AGG(float x1, float y1, float x2, float y2, boost::shared_ptr<QvDrawing> spDrawing, qvInstrument eUnused,
                bool bUnused0, unsigned nUnused, bool bUnused1) override;
  boost::shared_ptr<QvDrawing> Get_spDrawing() override { return m_spDrawing; }
  void Set_spDrawing(boost::shared_ptr<QvDrawing> spDrawing) override { m_spDrawing = spDrawing; }

private:
  std::wstring m_wszName;
  qvDrumsPattern m_ePattern;
  boost::shared_ptr<QvPattern> m_spPattern;
  boost::shared_ptr<QvItem> m_spTemp;
  boost::shared_ptr<QvDrawing> m_spDrawing;
  // The screen boxes are made when first asked for, as the chord's and the melody's: a lesson
  // holds thousands of these items and draws few of them at a time.
  std::array<QvBBox, QV_ITEMBBOX_COUNT>& Boxes();
  std::unique_ptr<std::array<QvBBox, QV_ITEMBBOX_COUNT>> m_upBoxes;
  unsigned m_nPatternUpdates;
  boost::weak_ptr<QvVoxLine> m_wpParentVoxLine;
  boost::weak_ptr<QvChange> m_wpParentChange;
  boost::weak_ptr<QvSection> m_wpParentSection;
  boost::weak_ptr<QvTextCell> m_wpTextCell;

  void CopyFrom(const QvDrums& source);
  void BeginStepEdit();
  void ChangePattern(qvDrumsPattern ePattern);
};
