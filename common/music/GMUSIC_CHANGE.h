// QvChange: one chord change of a section, named directly (root and chord type) or as a degree of
// the section's key, owning the nine items its tracks play during that step (three chords, three
// melodies, drums and two half-bar sub-changes). Holds its slots, copying, links and id paths;
// change handling, names, song-text cells and timing.
#pragma once

#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM.h"
#include "music/GMUSIC_UTILS_CIRCLE.h"
#include "music/GMUSIC_UTILS_NOTES.h"
#include "music/GMUSIC_UTILS_PATTERNS.h"
#include "music/GMUSIC_UTILS_SCALES.h"
#include "music/GMUSIC_UTILS_SONG.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class QvChange : public QvItem {
public:
  static constexpr unsigned kSlots = QV_CHANGEITEM_COUNT;

  QvChange();
  QvChange(boost::shared_ptr<QvChange> spParentChange, unsigned nChangesPerBar, qvDegree eDegree);
  // A change whose nine slots stay empty: the file reader fills them with the items of its element.
  struct qvEmptySlots {};
  explicit QvChange(qvEmptySlots);
  QvChange(const QvChange& source);
  QvChange& operator=(const QvChange& source);
  ~QvChange() override;

  void Reset(boost::shared_ptr<QvChange> spParentChange, unsigned nChangesPerBar);
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;

  // ---- Values ----
  qvChangeHandling Get_eChangeHandling() override { return m_eChangeHandling; }
  // Whether the change names a chord: one of its own (direct), or a degree of the section's key.
  // A key-independent change with no degree is a bar whose chord nobody has set yet.
  bool Get_bChordChosen() {
    return m_eChangeHandling == QV_CHANGEHANDLING_DIRECT || Get_eCachedDegree() != QV_DEGREE_UNASSIGNED;
  }
  void Set_eChangeHandling(qvChangeHandling eHandling) override { m_eChangeHandling = eHandling; }
  qvNote Get_eNote() override { return m_eNote; }
  void Set_eNote(qvNote eNote) override;
  qvChord Get_eChord() const { return m_eChord; }
  void Set_eChord(qvChord eChord);
  qvDegree Get_eDegree() override { return m_eDegree; }
  void Set_eDegree(qvDegree eDegree) override;
  qvAccidental Get_eAccidental() override { return m_eAccidental; }
  void Set_eAccidental(qvAccidental eAccidental) override;
  qvMinorBias Get_eMinorBias() override { return m_eMinorBias; }
  void Set_eMinorBias(qvMinorBias eBias) override;
  qvConstraint Get_eConstraint() override { return m_eConstraint; }
  void Set_eConstraint(qvConstraint eConstraint) override;
  bool Get_bNodeOpen() override { return m_bNodeOpen; }
  void Set_bNodeOpen(bool bOpen) override { m_bNodeOpen = bOpen; }
  unsigned Get_ziVariant() const { return m_ziVariant; }
  void Set_ziVariant(unsigned zi);
  const std::vector<qvChord>& Get_veVariants() const { return m_veVariants; }
  // The chord the change names, as it stores it (its own values, not its slots' items): what an
  // edit of its degree, accidental or variant sets, given back as it was.
  struct qvChordValues {
    qvNote eNote;
    qvChord eChord;
    qvDegree eDegree;
    qvAccidental eAccidental;
    unsigned ziVariant;
    std::vector<qvChord> veVariants;
    bool operator==(const qvChordValues& o) const {
      return eNote == o.eNote && eChord == o.eChord && eDegree == o.eDegree && eAccidental == o.eAccidental &&
             ziVariant == o.ziVariant && veVariants == o.veVariants;
    }
  };
  qvChordValues Get_ChordValues() const { return {m_eNote, m_eChord, m_eDegree, m_eAccidental, m_ziVariant, m_veVariants}; }
  // Stores them, marking the change when one differs.
  void Put_ChordValues(const qvChordValues& values);
  void Set_bModified(bool bModified) override;
  void Set_bSelected(bool bSelected) override;
  bool Get_bParentSelected() override { return false; }
  bool Get_bContextExist() override { return true; }
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  QvBBox* Get_pbbox(qvItemBBox eKind) override;
  bool OnHitBBox(float, float, qvMouseAction) override { return false; }

  // ---- Slots and links ----
  unsigned Get_nRoots() override { return 1; }
  unsigned Get_nItems(unsigned) override { return static_cast<unsigned>(m_vspItems.size()); }
  boost::shared_ptr<QvItem> Get_spItem(unsigned, unsigned zi) override;
  QvItemVector* Get_pvspItems(unsigned) override { return &m_vspItems; }
  bool Get_bEmptyItems(unsigned) override { return m_vspItems.empty(); }
  // Files the item in the slot of its section track (a change in slot 7, else 8); the replaced
  // item, when there was one, goes to pspReplaced.
  bool Add(qvSectionTrack eTrack, boost::shared_ptr<QvItem> spItem, boost::shared_ptr<QvItem>* pspReplaced);
  // As Add, linking the item alone where Add relinks the whole section: a section read from a file
  // is relinked once its element is read.
  bool Add_ForIO(qvSectionTrack eTrack, const boost::shared_ptr<QvItem>& spItem);
  void UpdateChildrenIds() override;
  boost::shared_ptr<QvSection> Get_spParentSection() override { return m_wpParentSection.lock(); }
  void Set_spParentSection(boost::shared_ptr<QvSection> spSection) override;
  boost::shared_ptr<QvChange> Get_spParentChange() override { return m_wpParentChange.lock(); }
  void Set_spParentChange(boost::shared_ptr<QvChange> spParent) override;
  // A half-bar change: built as one, or linked under a change.
  bool Get_bSubChange() const { return m_bSubChange; }
  boost::shared_ptr<QvTextCell> Get_spTextCell(qvTextElement eElement) override;
  void Set_spTextCell(qvTextElement eElement, boost::shared_ptr<QvTextCell> spCell) override;
  // The scratch item, made when first asked for: few of a lesson's song items ever park a refused
  // text, and one made for each of them cost a lesson a few megabytes.
  boost::shared_ptr<QvItem> Get_spTemp() override;

  // ---- Ids ----
  boost::shared_ptr<QvItem> Get_spIdOwner(const QvId& id, std::wstring* pwszPath);
  boost::shared_ptr<QvItem> Get_spIdOwnerParent(const QvId& id);
  int Get_ziBarNumber();
  // A change lasts one bar of its song's meter, a sub-change half of it: the bar its section holds
  // (QvSection::Get_fSongBarBeats), 4/4 for a change of no section.
  double Get_fSongBarBeats();
  // Whether the target slide shows the timeline row of the slot's track (slot 7 reads the guitar
  // chords' row, slot 8 the keyboard chords'); false without a target slide.
  static bool Get_bRowOn(qvChangeItem eItem);
  void Draw_Screen_HitBBox() override;
  static boost::shared_ptr<QvItem> Get_spItemToSkip() { return s_spItemToSkip; }
  static void Set_spItemToSkip(boost::shared_ptr<QvItem> spItem) { s_spItemToSkip = spItem; }

  // ---- Change handling ----
  void Apply_eChangeHandling() override;
  // The handling applied to one item of the change (a chord, drums or a melody just filed in it),
  // the others left as they stand.
  void Apply_eChangeHandling_ToItem(const boost::shared_ptr<QvItem>& spItem);
  void UpdateVariantChords();
  void Get_vszVariants(std::vector<std::wstring>& vwszVariants);
  void UpdateSynchedSiblings();
  qvDegree Get_eCachedDegreeAtStep(unsigned ziStep);
  boost::shared_ptr<QvChange> Get_spChangeChange(unsigned nChangesPerBar, unsigned zi);
  std::wstring Get_wszDegreeChange(unsigned nChangesPerBar, unsigned zi, unsigned eDirection);
  void CycleRootNote(qvStepSign eSign, bool bFlag) override;
  // The root a Key-Independent change plays for a degree: the key's degree root moved by the
  // accidental, as a pitch class; false without a parent section or for degree 0.
  bool Get_eKeyRoot(qvDegree eDegree, qvNote* peRoot, std::vector<qvChord>* pveVariants);

  // ---- Names and text ----
  virtual std::wstring Get_wszDirectName();
  std::wstring Get_wszName() override;
  void Set_wszName(const wchar_t*) override {}
  std::wstring Get_wszNodeName() override;
  std::wstring Get_wszTextCell(qvTextElement eElement, unsigned ziLine, qvChordNotation eNotation) override;
  bool Set_wszTextCell(qvTextElement eElement, unsigned ziLine, qvChordNotation eNotation,
                       const wchar_t* wszText) override;
  void Get_wszContextEntries(std::vector<std::wstring>& vwszEntries, unsigned& ziSelected) override;
  void Set_ziSelContextEntry(unsigned zi) override;

  // ---- Inspector (GMUSIC_CHANGE_INSPECTOR.cpp) ----
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bSpare,
                               bool bFromPanel) override;

  // ---- Timing ----
  void Update_fBeatBox(double* pfCursor) override;

private:
  // The handling applied to the item of slot zi.
  void Apply_ToSlot(unsigned zi);
  static boost::shared_ptr<QvItem> s_spItemToSkip;
  // Without bSlotItems the slots stay empty (the change is still marked modified, as a full reset
  // marks it).
  void Reset(boost::shared_ptr<QvChange> spParentChange, unsigned nChangesPerBar, bool bSlotItems);

  qvChangeHandling m_eChangeHandling;
  qvNote m_eNote;
  qvChord m_eChord;
  qvDegree m_eDegree;
  qvAccidental m_eAccidental;
  qvMinorBias m_eMinorBias;
  qvConstraint m_eConstraint;
  bool m_bNodeOpen;
  unsigned m_ziVariant;
  std::vector<qvChord> m_veVariants;
  QvItemVector m_vspItems;
  // The section owns the change and a change its sub-changes: both links back are weak.
  boost::weak_ptr<QvSection> m_wpParentSection;
  boost::weak_ptr<QvChange> m_wpParentChange;
  bool m_bSubChange;
  std::array<boost::weak_ptr<QvTextCell>, 14> m_awpTextCells;
  boost::shared_ptr<QvItem> m_spTemp;
  // The screen boxes are made when first asked for, as the chord's and the melody's: a lesson
  // holds thousands of these items and draws few of them at a time.
  std::array<QvBBox, QV_ITEMBBOX_COUNT>& Boxes();
  std::unique_ptr<std::array<QvBBox, QV_ITEMBBOX_COUNT>> m_upBoxes;

  void CopyChangeValues(const QvChange& source);
  void LinkChild(unsigned ziSlot, const boost::shared_ptr<QvItem>& spChild);
  // The slot of the item's track (a change: the first free of the two), false when the item's kind
  // does not go there.
  bool Get_ziSlot(qvSectionTrack eTrack, const boost::shared_ptr<QvItem>& spItem, unsigned& ziSlot) const;
  std::wstring Get_wszKeyChordName(qvDegree eDegree, bool bLong);
  unsigned Get_nSectionChangesPerBar();
};
