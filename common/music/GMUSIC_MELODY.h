// QvMelody: one melody line of a chord change (vox, lead or bass line). Its rhythm comes from the
// pattern library, from the kick, snare or hi-hat row of the change's drums, or from a step
// pattern of its own ("User"); its pitches come from the steps (degrees of the section's key) or
// from a pitch source built on them. It generates the notes of its bar for the slide's MIDI
// sequence.
#pragma once

#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM.h"
#include "music/GMUSIC_PATTERN.h"
#include "music/GMUSIC_UTILS_CIRCLE.h"
#include "music/GMUSIC_UTILS_NOTES.h"
#include "music/GMUSIC_UTILS_PATTERNS.h"
#include "music/GMUSIC_UTILS_SONG.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class QvMelody : public QvItem {
public:
  // One note per run of steps: at most sixteen in a bar.
  static constexpr unsigned kMaxGenNotes = 16;
  static constexpr unsigned kStepLists = 17;

  QvMelody();
  // Stores name (" " when null), kind, rhythm and pitch source without rebuilding.
  QvMelody(const wchar_t* wszName, qvMelody eMelody, qvMelodyRhythm eRhythm, qvMelodyPitch ePitch);
  QvMelody(const QvMelody& source);
  QvMelody& operator=(const QvMelody& source);
  ~QvMelody() override;

  void Reset();
  void Set(const wchar_t* wszName, qvMelodyRhythm eRhythm, qvMelodyPitch ePitch);
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}

  // ---- Names ----
  // "User", or the name of the rhythm played; "Unassigned" without one. The stored name is kept
  // apart and travels with the item.
  std::wstring Get_wszName() override;
  void Set_wszName(const wchar_t* wszName) override { m_wszName = wszName ? wszName : L""; }
  const std::wstring& Get_wszStoredName() const { return m_wszName; }

  // ---- Links ----
  // Owners hold the melody; the melody holds them weakly.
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

  // ---- Rhythm and pitch choice ----
  qvMelody Get_eMelody() const { return m_eMelody; }
  void Set_eMelody(qvMelody eMelody) { m_eMelody = eMelody; }
  qvMelodyRhythm Get_eMelodyRhythm() const { return m_eRhythm; }
  void Set_eMelodyRhythm(qvMelodyRhythm eRhythm, bool bRebuild);
  qvMelodyPitch Get_eMelodyPitch() const { return m_ePitch; }
  void Set_eMelodyPitch(qvMelodyPitch ePitch);
  // The pair is the rhythm and the pitch source; a new rhythm rebuilds the own pattern. Values
  // outside their lists are refused.
  void Get_ziPattern(unsigned* pziRhythm, unsigned* pziPitch) override;
  void Set_ziPattern(unsigned ziRhythm, unsigned ziPitch) override;
  bool Get_bUserPattern() override { return m_eRhythm == QV_MELODYRHYTHM_USER; }
  qvDegree Get_eDegree() override;
  void Set_eDegree(qvDegree eDegree) override;
  // Up wraps from 12 to 0; down wraps from 1 or 0 to 12.
  void CycleVoicing(qvStepSign eSign) override;
  virtual std::wstring Get_szCyclePage();
  // The own pattern under "User", else the library's rhythm of the value.
  boost::shared_ptr<QvPattern> Get_spPattern() override;
  const boost::shared_ptr<QvPattern>& Get_spOwnPattern() const { return m_spPattern; }
  // A file's pattern replaces the item's own; the item is marked modified.
  void Set_spOwnPattern(const boost::shared_ptr<QvPattern>& spPattern) {
    m_spPattern = spPattern;
    Set_bModified(true);
  }
  unsigned Get_nStepRows(bool bWithoutAccent);
  // Rebuilds the own pattern from the rhythm and the change's harmony, then fixes fingerings.
  bool UpdateUserPattern() override;
  unsigned Get_nPatternUpdates() const { return m_nPatternUpdates; }

  // ---- Steps (1 to 16) ----
  // Every setter turns the melody into "User" first, keeping the grid the rhythm left.
  qvRhythmState Get_eStepRhythmState(qvPatternStep eStep);
  void Set_eStepRhythmState(qvPatternStep eStep, qvRhythmState eState);
  qvInstrument Get_eStepInstrument(qvPatternStep eStep);
  void Set_eStepInstrument(qvPatternStep eStep, qvInstrument eInstrument);
  // A byte of 0 to 255, the scale the generated notes read it in.
  float Get_fStepVelocity(qvPatternStep eStep);
  void Set_fStepVelocity(qvPatternStep eStep, float fVelocity);
  qvDegree Get_eStepDegree(qvPatternStep eStep);
  void Set_eStepDegree(qvPatternStep eStep, qvDegree eDegree);
  qvOctave Get_eStepOctave(qvPatternStep eStep);
  void Set_eStepOctave(qvPatternStep eStep, qvOctave eOctave);
  qvAccidental Get_eStepAccidental(qvPatternStep eStep);
  void Set_eStepAccidental(qvPatternStep eStep, qvAccidental eAccidental);
  int Get_ziStepFret(qvPatternStep eStep);
  void Set_ziStepFret(qvPatternStep eStep, int ziFret);
  int Get_ziStepString(qvPatternStep eStep);
  void Set_ziStepString(qvPatternStep eStep, int ziString);
  // The step's note in the parent section's key and mode; 0 without a section.
  qvNote Get_eStepNote(qvPatternStep eStep);
  // Stored key-independently, so that a change of key transposes it.
  void Set_eStepNote(qvPatternStep eStep, qvNote eNote);
  // The note an onset at the step plays as the n-th generated note, by the pitch source.
  qvNote Get_ePatternStepNote(qvPatternStep eStep, qvDegree eUnused, unsigned n);
  // For the three drum-following rhythms: the drums' pattern and the row followed.
  boost::shared_ptr<QvPattern> Get_spDrumPatternToSync(qvPatternTrack* peTrack);
  static qvPatternStep m_eActivePatternStep;
  // A row of the step pattern is shown or left out by its first cell, the one before the steps.
  // Turning one on or off makes the melody the user's own, as a step edit does; a row outside the
  // grid is neither.
  bool Get_bRowPresent(unsigned ziRow);
  void Set_bRowPresent(unsigned ziRow, bool bPresent);

  // ---- Notes ----
  // One note per run of steps over the beat box; at most nCapacity are written (kMaxGenNotes hold
  // any melody). Any array may be null. Returns the count written.
  unsigned GetGenNotes(qvNote* peNotes, float* pfStarts, float* pfEnds, float* pfVelocities, unsigned nCapacity);

  // ---- Text cells, menu, inspector, selection (GMUSIC_MELODY_CELLS.cpp) ----
  // Kind and bar, sound, rhythm, pitch source; each reads back in a form its writer accepts.
  std::wstring Get_wszTextCell(qvTextElement eElement, unsigned zi, qvChordNotation eNotation) override;
  bool Set_wszTextCell(qvTextElement eElement, unsigned zi, qvChordNotation eNotation,
                       const wchar_t* wszText) override;
  bool Get_bContextExist() override { return true; }
  void Get_wszContextEntries(std::vector<std::wstring>& vwszEntries, unsigned& ziSelected) override;
  void Set_ziSelContextEntry(unsigned zi) override;
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bSpare,
                               bool bFromPanel) override;
  // Makes the melody's track, vox line, change and section the current targets.
  void Set_bSelected(bool bSelected) override;
  // A click in the hit box selects the melody (adding to the selection with the GUI key held).
  bool OnHitBBox(float x, float y, qvMouseAction eAction) override;

  // ---- Drawing (GMUSIC_STEP_ITEM_DRAW.cpp) ----
  // With bDraw, the pattern's grid with labels in the item's band of the rectangle; it becomes
  // the hit box.
  bool Draw_GL(float x1, float y1, float x2, float y2, bool bDraw, float fUnused, QvSliderData* pUnused) override;
  void Draw_Screen_HitBBox() override;
  // The kind's skin icon (its dark or light frame by r) over a strip of the rhythm's sounding
  // steps, or a line and "..." without a rhythm; faint when muted. The name and text colour are
  // not used.
  void DrawMicroIcon_GL(bool bName, qvFloatingBox eBox, qvInstrStyle eStyle, float x1, float y1, float x2, float y2,
                        float r, float g, float b, float a, float rText, float gText, float bText) override;

private:
  std::wstring m_wszName;
  qvMelody m_eMelody;
  qvMelodyRhythm m_eRhythm;
  qvMelodyPitch m_ePitch;
  boost::shared_ptr<QvPattern> m_spPattern;
  std::array<QvItemVector, kStepLists> m_avspStepItems;
  boost::shared_ptr<QvItem> m_spTemp;
  // The screen boxes are made when first asked for: a lesson holds thousands of these items and
  // draws few of them at a time, and 13 boxes are about 1.3 KB.
  std::array<QvBBox, QV_ITEMBBOX_COUNT>& Boxes();
  std::unique_ptr<std::array<QvBBox, QV_ITEMBBOX_COUNT>> m_upBoxes;
  unsigned m_nPatternUpdates;
  boost::weak_ptr<QvVoxLine> m_wpParentVoxLine;
  boost::weak_ptr<QvChange> m_wpParentChange;
  boost::weak_ptr<QvSection> m_wpParentSection;
  boost::weak_ptr<QvTextCell> m_wpTextCell;

  void CopyFrom(const QvMelody& source);
  void ChangeRhythm(qvMelodyRhythm eRhythm);
  void WriteStep(unsigned ziRow, qvPatternStep eStep, std::uint8_t iValue);
  std::uint8_t ReadStep(unsigned ziRow, qvPatternStep eStep) const;
  void StatesFromDrums(const QvPattern& drums, qvPatternTrack eTrack, std::vector<qvRhythmState>& veStates) const;
};
