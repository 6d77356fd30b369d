// QvSection: one block of a slide's song (intro, verse, chorus ...) with its key and mode, its
// chord changes per bar and repeats. It owns its vox lines, changes, connectors, clips, comments and
// its progression; it lays them out in beats, makes them follow its key, and names and addresses
// them for connector ends in files. The connector chains are in GMUSIC_SECTION_CONNECTORS.cpp, the
// rhyme schemes of its lyric lines in GMUSIC_SECTION_RHYMES.cpp.
#pragma once

#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM.h"
#include "music/GMUSIC_UTILS_CIRCLE.h"
#include "music/GMUSIC_UTILS_PATTERNS.h"
#include "music/GMUSIC_UTILS_SEQ.h"
#include "music/GMUSIC_UTILS_SONG.h"

#include <array>
#include <string>
#include <vector>

class QvChange;

// The shape of a connector chain, from the kinds of its first and last items and its length.
enum qvConnectCase : int {
  CONNECT_NONE = 0,
  CONNECT_PAIR = 1,
  CONNECT_NOTE_MELODY = 2,
  CONNECT_NOTES_CHANGE = 3,
  CONNECT_CHANGE_NOTES = 4,
  CONNECT_NOTES_MELODY = 5,
  CONNECT_PROGRESSION_CHANGES = 6
};

class QvSection : public QvItem {
public:
  static constexpr unsigned kLatches = 8;
  static constexpr unsigned kDragHandles = 9;
  static constexpr unsigned kTextCells = 14;
  static constexpr unsigned kBBoxes = 14;
  static constexpr unsigned kMaxChainSteps = 32;

  QvSection(qvSection eSection, int nRepeats);
  QvSection(const QvSection& source);
  QvSection& operator=(const QvSection& source);
  ~QvSection() override;

  void Reset();
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;

  // ---- Children ----
  bool Add(boost::shared_ptr<QvItem> spItem);
  // A vox line, change or connector read from a file goes at the end linked alone; the reader
  // relinks the section once its element is read (relinking all for each child is quadratic).
  bool Add_ForIO(const boost::shared_ptr<QvItem>& spItem);
  void Add_spVoxLine(boost::shared_ptr<QvItem> spItem) { m_vspVoxLines.push_back(spItem); }
  void Add_spChange(boost::shared_ptr<QvItem> spItem) { m_vspChanges.push_back(spItem); }
  void Add_spConnector(boost::shared_ptr<QvItem> spItem) { m_vspConnectors.push_back(spItem); }
  void Add_spClip(boost::shared_ptr<QvItem> spItem) { m_vspClips.push_back(spItem); }
  void Add_spComment(boost::shared_ptr<QvItem> spItem) { m_vspComments.push_back(spItem); }
  boost::shared_ptr<QvItem> Get_spVoxLine(int zi);
  boost::shared_ptr<QvChange> Get_spChange(int zi);
  boost::shared_ptr<QvItem> Get_spConnector(int zi);
  boost::shared_ptr<QvItem> Get_spComment(int zi);
  boost::shared_ptr<QvItem> Get_spMediaClip(unsigned zi);
  unsigned Get_nVoxLines() const { return static_cast<unsigned>(m_vspVoxLines.size()); }
  unsigned Get_nChanges() const { return static_cast<unsigned>(m_vspChanges.size()); }
  unsigned Get_nConnectors() const { return static_cast<unsigned>(m_vspConnectors.size()); }
  unsigned Get_nMediaClips() const { return static_cast<unsigned>(m_vspClips.size()); }
  unsigned Get_nComments() const { return static_cast<unsigned>(m_vspComments.size()); }
  QvItemVector* Get_pvspVoxLines() { return &m_vspVoxLines; }
  QvItemVector* Get_pvspChanges() { return &m_vspChanges; }
  QvItemVector* Get_pvspConnectors() { return &m_vspConnectors; }
  QvItemVector* Get_pvspClips() { return &m_vspClips; }
  QvItemVector* Get_pvspComments() { return &m_vspComments; }
  void Clear_Connectors() { m_vspConnectors.clear(); }
  unsigned Get_nRoots() override { return 1; }
  unsigned Get_nItems(unsigned) override { return Get_nChanges(); }
  boost::shared_ptr<QvItem> Get_spItem(unsigned, unsigned zi) override;
  QvItemVector* Get_pvspItems(unsigned) override { return &m_vspChanges; }
  bool Get_bEmptyItems(unsigned) override { return m_vspChanges.empty(); }

  // ---- State ----
  qvSection Get_eSection() const { return m_eSection; }
  // The kind as a file gives it; the name and colour follow it.
  void Set_eSection(qvSection eSection) { m_eSection = eSection; }
  int Get_nKindNumber() const { return m_nKindNumber; }
  void Set_nKindNumber(int n) { m_nKindNumber = n; }
  int Get_nRepeats() const { return m_nRepeats; }
  void Set_nRepeats(int n) { m_nRepeats = n; }
  int Get_iModulation() const { return m_iModulation; }
  void Set_iModulation(int i) { m_iModulation = i; }
  bool Get_bRepeated() override { return m_bRepeated; }
  void Set_bRepeated(bool b) { m_bRepeated = b; }
  bool Get_bNodeOpen() override { return m_bNodeOpen; }
  void Set_bNodeOpen(bool bOpen) override { m_bNodeOpen = bOpen; }
  bool Get_bCopied() const { return m_bCopied; }
  void Set_viLatches(const std::vector<int>& viLatches);
  void Get_viLatches(std::vector<int>& viLatches) const;
  qvTonic Get_eKey() const { return m_eKey; }
  qvMode Get_eMode() const { return m_eMode; }
  unsigned Get_nChangesPerBar() const { return m_nChangesPerBar; }
  // The entry a selection wheel tied to the section shows (0 after reset, copied with it); only
  // the wheel reads and writes it, marking the section modified when it changes.
  int Get_ziWheel() const { return m_ziWheel; }
  void Set_ziWheel(int zi) { m_ziWheel = zi; }
  boost::shared_ptr<QvProgression> Get_spProgression() override { return m_spProgression; }
  boost::shared_ptr<QvTags> Get_spTags() override { return m_spTags; }
  boost::shared_ptr<QvItem> Get_spTemp() override { return m_spTemp; }
  boost::shared_ptr<QvDrawing> Get_spDrawing() override { return m_spDrawing; }
  void Set_spDrawing(boost::shared_ptr<QvDrawing> spDrawing) override { m_spDrawing = spDrawing; }
  boost::shared_ptr<QvDragHandle> Get_spDragHandle(qvDragHandle eHandle) override;
  boost::shared_ptr<QvSlide> Get_spParentSlide() override { return m_wpParentSlide.lock(); }
  void Set_spParentSlide(boost::shared_ptr<QvSlide> spSlide) override;
  boost::shared_ptr<QvTextCell> Get_spTextCell(qvTextElement eElement) override;
  void Set_spTextCell(qvTextElement eElement, boost::shared_ptr<QvTextCell> spCell) override;
  QvBBox* Get_pbbox(qvItemBBox eKind) override;
  void Set_bModified(bool bModified) override;
  // Between Hold and Release the section's items still mark it, and its slide is marked once, at
  // the Release, if one did: a walk that sets each of a long song's items (a music preset) pays
  // for the slide's lookup once a section, not once an item.
  void Hold_SlideMark() { m_bHoldSlideMark = true; }
  void Release_SlideMark();
  void Set_bChanged(qvItemChange eChange, bool bChanged) override;
  bool Get_bContextExist() override { return true; }
  void Get_wszContextEntries(std::vector<std::wstring>& vwszEntries, unsigned& ziSelected) override;
  void Set_ziSelContextEntry(unsigned zi) override;
  // ---- Song-text cells, inspector, selection and drawing (GMUSIC_SECTION_CELLS.cpp) ----
  std::wstring Get_wszTextCell(qvTextElement eElement, unsigned zi, qvChordNotation eNotation) override;
  bool Set_wszTextCell(qvTextElement eElement, unsigned zi, qvChordNotation eNotation, const wchar_t* wszText) override;
  std::wstring Get_wszTextMulti() override;
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bSpare,
                               bool bFromPanel) override;
  void Set_bSelected(bool bSelected) override;
  bool Draw_GL(float x0, float y0, float x1, float y1, bool bFlag, float fZoom, QvSliderData* pSlider) override;
  bool Draw_AGG(float x0, float y0, float x1, float y1, boost::shared_ptr<QvDrawing> spDrawing,
                qvInstrument eInstrument, bool bFlag0, unsigned n, bool bFlag1) override;
  void ContributeToBBox(QvBBox*) override {}
  bool UpdateBBox() override { return true; }
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  bool OnHitBBox(float, float, qvMouseAction) override { return false; }
  void Draw_Screen_HitBBox() override {}

  // The Tab flip shared by all sections, and the progress of its animation.
  static bool m_bTabFlipped;
  static float m_fAnimatedFlip;
  bool Get_bTabFlipped() override { return m_bTabFlipped; }
  void Set_bTabFlipped(bool bFlipped) override { m_bTabFlipped = bFlipped; }
  bool* Get_pbTabFlipped() override { return &m_bTabFlipped; }
  float Get_fAnimatedFlip() override { return m_fAnimatedFlip; }
  void Set_fAnimatedFlip(float f) override { m_fAnimatedFlip = f; }
  float* Get_pfAnimatedFlip() override { return &m_fAnimatedFlip; }
  // Clearing the flip while a connector is selected clears the selection: connectors are only
  // shown flipped.
  static void Set_bGlobalTabFlipped(bool bFlipped);
  // The parent slide's tempo; QV_BPM_DEFAULT without a slide.
  unsigned Get_nBpm();

  // ---- Changes per bar, key and layout ----
  void Set_nChangesPerBar(unsigned n, bool bApply);
  void ApplyChangesPerBar();
  unsigned Get_nPseudoChanges() const { return Get_nChanges() * m_nChangesPerBar; }
  // The song's bar in quarter notes, which each of its changes lasts (a sub-change half of it):
  // the meter of the notation its slide plays, set by the slide each time it lays its song out;
  // 4/4 until then. Each song holds its own, so that laying out one song leaves another's bars.
  void Set_fSongBarBeats(double fBeats);
  double Get_fSongBarBeats() const { return m_fSongBarBeats; }
  boost::shared_ptr<QvChange> Get_spPseudoChange(int zi);
  void ClearChanges();
  void Set_eKey(qvTonic eKey, bool bForce);
  void Set_eMode(qvMode eMode, bool bForce);
  void Apply_eChangeHandling() override;
  void CycleRootNote(qvStepSign eSign, bool bFlag) override;
  void CycleVoicing(qvStepSign eSign) override;
  // Adds empty vox lines or changes until there are as many of each.
  void SyncDegreesVoxLine();
  void GenMinNbDegrees();

  // ---- Default content (GMUSIC_SECTION_DEFAULTS.cpp) ----
  // Vox lines, empty changes and connectors between them, each kind only while the section has
  // none of it; a second call on a filled section adds nothing. The melody flag fills each vox line
  // with its default lyric and notes, once vox lines can hold them.
  void AddDefault(int nVoxLines, int nChanges, int nConnectors, bool bMelody);
  void Update_fBeatBox(double* pfCursor) override;

  // ---- Ids, links and names ----
  void UpdateChildrenIds() override;
  void SetLoadedItemsAsTargets();
  boost::shared_ptr<QvItem> Get_spIdOwner(const QvId& id, std::wstring* pwszPath);
  boost::shared_ptr<QvItem> Get_spIdOwnerParent(const QvId& id);
  boost::shared_ptr<QvItem> Get_spEncodedId(const std::wstring& wszPath);
  std::wstring Get_wszName() override;
  void Set_wszName(const wchar_t*) override {}
  std::wstring Get_wszNodeName() override { return Get_wszName(); }
  std::wstring Get_wszNamePlusIndex();

  // ---- Connector chains (GMUSIC_SECTION_CONNECTORS.cpp) ----
  bool UpdateConnectors();
  // Finds each lyric line's rhyme word, recounts lines whose text changed, and gives lines that
  // rhyme alike the same scheme index (0, 1, 2 ... in the section's order).
  void Update_RhymeSchemes();
  // Every item a connector may link; with bMadeOnly, without the rows' default notes still owed.
  void Get_vspConnectables(QvItemVector& vspItems, bool bMadeOnly = false);
  static qvConnectCase Get_eConnectCase(const QvItemVector& vspChain);
  bool Apply_vspConnectorChain(const QvItemVector& vspChain);
  bool FixConnetorsAfterCopy();
  // The chain links hold the next item strongly; a circle of connectors would keep its items alive,
  // so a section drops the links of its items when it goes.
  void ClearConnectorLinks();

private:
  bool m_bHoldSlideMark = false;
  bool m_bSlideMarkHeld = false;  // an item marked the section while its slide's mark was held
  qvSection m_eSection;
  int m_nKindNumber;
  bool m_bRepeated;
  int m_nRepeats;
  bool m_bNodeOpen;
  boost::shared_ptr<QvTags> m_spTags;
  boost::shared_ptr<QvProgression> m_spProgression;
  int m_iModulation;
  unsigned m_nChangesPerBar;
  double m_fSongBarBeats = 4.0;
  int m_ziWheel;
  std::vector<qvLatch> m_veLatches;
  qvTonic m_eKey;
  qvMode m_eMode;
  QvItemVector m_vspVoxLines;
  QvItemVector m_vspChanges;
  QvItemVector m_vspConnectors;
  QvItemVector m_vspClips;
  QvItemVector m_vspComments;
  bool m_bCopied;
  boost::shared_ptr<QvItem> m_spTemp;
  boost::shared_ptr<QvDrawing> m_spDrawing;
  std::array<boost::shared_ptr<QvDragHandle>, kDragHandles> m_aspDragHandles;
  // The slide's section list owns the section.
  boost::weak_ptr<QvSlide> m_wpParentSlide;
  std::array<boost::weak_ptr<QvTextCell>, kTextCells> m_awpTextCells;
  std::array<QvBBox, kBBoxes> m_abbox;

  boost::shared_ptr<QvSection> Get_spThis();
  void CopySectionValues(const QvSection& source);
  void LinkChild(const boost::shared_ptr<QvItem>& spChild, QvItemVector* pvContainer);
};

// Shows every section on its flipped (connector) side for a scope, as a connector edit needs, and
// gives the flip back its value on every way out; a flip that was off clears again through
// Set_bGlobalTabFlipped, which drops a selected connector.
class QvScopeGlobalTabFlipped {
public:
  QvScopeGlobalTabFlipped() : m_bWas(QvSection::m_bTabFlipped) { QvSection::Set_bGlobalTabFlipped(true); }
  ~QvScopeGlobalTabFlipped() { QvSection::Set_bGlobalTabFlipped(m_bWas); }
  QvScopeGlobalTabFlipped(const QvScopeGlobalTabFlipped&) = delete;
  QvScopeGlobalTabFlipped& operator=(const QvScopeGlobalTabFlipped&) = delete;

private:
  bool m_bWas;
};
