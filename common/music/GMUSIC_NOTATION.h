// QvNotation: the score of a slide and the root of the notation model. It owns five lists (staves,
// auto-notations, staff cursors, staff groups, staff ranges), indexes the staves by kind and the
// staff groups by instrument, keeps the active staff group and the target staff, the score-wide
// settings, twelve colours and free metadata, and re-links a score read from a file.
// Threads: main thread; the score takes no lock.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include <boost/filesystem/path.hpp>

#include "basics/QvColorRgba.h"
#include "geometry/GGEO_BBOX.h"
#include "geometry/GROOT_UTILS.h"
#include "geometry/GSITEM.h"
#include "music/GMUSIC_AUTONOTATION.h"
#include "music/GMUSIC_STAFF.h"
#include "music/GMUSIC_STAFFCURSOR.h"
#include "music/GMUSIC_STAFFGROUP.h"
#include "music/GMUSIC_UTILS_SEQ.h"

class QvNote;
class QvNoteGroup;

// The twelve colours of a score; the file names none of them.
enum qvNotationColor : int { QV_NOTATIONCOLOR_COUNT = 12 };

class QvNotation : public QvItem {
public:
  // "Notation%02i" after the live count of scores unless a name is given; the new score becomes
  // the target notation.
  QvNotation();
  explicit QvNotation(const wchar_t* wszName);
  // The path gains "_Copy"; deep copies of the children, each with a uuid of its own, whose
  // references (staff groups to staves, clones, cursors and ranges to staves) point at the copy's
  // own children.
  QvNotation(const QvNotation& source);
  QvNotation& operator=(const QvNotation& source);
  ~QvNotation() override = default;
  // Every setting to its default and the five lists emptied; the indexes are rebuilt and a target
  // staff that left with the lists is dropped.
  void Reset();

  // ---- Item ----
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  // Selecting, on or off, makes the score the target notation.
  void Set_bSelected(bool bSelected) override;
  // A change asks for the playing slide's bar entries to be rebuilt.
  void Set_bModified(bool bModified) override;
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bSpare,
                               bool bFromPanel) override;
  // The stem of the path (the default name while there is none); the name follows the path and
  // cannot be set.
  std::wstring Get_wszName() override;
  void Set_wszName(const wchar_t*) override {}
  std::wstring Get_wszDefaultName() const { return m_wszDefaultName; }
  // The media entry's path when there is one, else the score's own.
  boost::filesystem::path Get_wfsPath() override;
  void Set_wfsPath(boost::filesystem::path wfsPath) override;
  void Update_fBeatBox(double*) override {}
  bool OnHitBBox(float, float, qvMouseAction) override { return true; }
  void Draw_Screen_HitBBox() override {}
  QvBBox* Get_pbbox(qvItemBBox eKind) override;
  bool OnKey(unsigned nKey, unsigned nModifiers) override;
  boost::shared_ptr<QvMediaEntry> Get_spAssociatedMediaEntry() override { return m_wpMediaEntry.lock(); }
  void Set_spAssociatedMediaEntry(boost::shared_ptr<QvMediaEntry> spEntry) override { m_wpMediaEntry = spEntry; }
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }
  // The notation icon of the UI atlas, copied into the preview (its first 256 x 256 pixels at
  // most) and uploaded, then the icon made from it; false without a preview or an atlas frame.
  bool GenPreview(boost::shared_ptr<QvGLUnit>& spUnit, boost::shared_ptr<QvGLTexture>& spPreview,
                  boost::shared_ptr<QvGLTexture>& spIcon, std::vector<bool>* pvbFlags) override;
  bool OnEnteringEdit() override;
  bool OnExitingEdit() override { return true; }
  bool Get_bNodeOpen() override { return m_bNodeOpen; }
  void Set_bNodeOpen(bool bOpen) override { m_bNodeOpen = bOpen; }
  unsigned Get_nRoots() override { return QV_NOTAROOT_COUNT; }
  unsigned Get_nItems(unsigned ziRoot) override;
  boost::shared_ptr<QvItem> Get_spItem(unsigned ziRoot, unsigned zi) override;
  QvItemVector* Get_pvspItems(unsigned ziRoot) override;
  bool Get_bEmptyItems(unsigned ziRoot) override { return Get_nItems(ziRoot) == 0; }
  // Of the five lists only the staff groups show in tree views.
  bool Get_bItemNodeVisible(unsigned ziRoot) override { return ziRoot == QV_NOTAROOT_STAFFGROUP; }
  // Every child learns the score as its parent; the target notation without a target staff makes
  // its first staff the target.
  void UpdateChildrenIds() override;
  unsigned Get_nMetadata() override { return static_cast<unsigned>(m_mMetadata.size()); }
  bool Get_wszMetadata(unsigned zi, std::wstring& wszKey, std::wstring& wszValue) override;
  bool Get_wszMetadata(const wchar_t* wszKey, std::wstring& wszValue) override;
  void Set_wszMetadata(const wchar_t* wszKey, const wchar_t* wszValue) override;

  // ---- Colours ----
  // The item's own colour calls stay callable beside the score's colour table.
  using QvItem::Get_kColor;
  using QvItem::Set_kColor;
  using QvItem::Get_cColor;
  using QvItem::Set_cColor;
  virtual QvColorRgba& Get_kColor(qvNotationColor eColor);
  // Red, green and blue decide whether it changed; alpha is stored with them.
  virtual void Set_kColor(qvNotationColor eColor, const QvColorRgba& rgba);
  virtual void Get_cColor(qvNotationColor eColor, double* rgba);
  virtual void Set_cColor(qvNotationColor eColor, const double* rgba);

  // ---- Settings ----
  qvKeySignature Get_eKeySignature() const { return m_eKeySignature; }
  void Set_eKeySignature(qvKeySignature eKey);
  qvTimeSignature Get_eTimeSignature() const { return m_eTimeSignature; }
  void Set_eTimeSignature(qvTimeSignature eTime);
  bool m_bShowKeySignature;
  bool m_bShowTimeSignature;
  int m_nDivisions;
  int m_iNoteSource;
  // The three notation rows of a slide.
  bool m_bDrawTitles;
  bool m_bDrawDiagrams;
  bool m_bDrawStaffGroups;
  int m_iLedgerSpace01;
  int m_iLedgerSpace02;
  bool m_bDrawBarNumbers;
  int m_nMeasureSize;

  // ---- The five lists ----
  void Add_spStaff(const boost::shared_ptr<QvStaff>& spStaff);
  void Add_spAutoNotation(const boost::shared_ptr<QvAutoNotation>& spAutoNotation);
  void Add_spStaffCursor(const boost::shared_ptr<QvStaffCursor>& spCursor);
  void Add_spStaffGroup(const boost::shared_ptr<QvStaffGroup>& spGroup);
  void Add_spStaffRange(const boost::shared_ptr<QvStaffRange>& spRange);
  // A reader's form: the staves and staff groups appended, then the lists indexed and the children
  // linked once (per child, a score of many staves would take the square of their count).
  void Add_Staves_ForIO(const std::vector<boost::shared_ptr<QvStaff>>& vspStaves,
                        const std::vector<boost::shared_ptr<QvStaffGroup>>& vspGroups);
  // False, nothing changed, for a child that is not in the list. A deleted target staff is dropped.
  bool Del_spStaff(const boost::shared_ptr<QvStaff>& spStaff);
  bool Del_spAutoNotation(const boost::shared_ptr<QvAutoNotation>& spAutoNotation);
  bool Del_spStaffCursor(const boost::shared_ptr<QvStaffCursor>& spCursor);
  bool Del_spStaffGroup(const boost::shared_ptr<QvStaffGroup>& spGroup);
  bool Del_spStaffRange(const boost::shared_ptr<QvStaffRange>& spRange);
  boost::shared_ptr<QvStaff> Get_spStaff(unsigned zi);
  boost::shared_ptr<QvAutoNotation> Get_spAutoNotation(unsigned zi);
  boost::shared_ptr<QvStaffCursor> Get_spStaffCursor(unsigned zi);
  boost::shared_ptr<QvStaffGroup> Get_spStaffGroup(unsigned zi);
  boost::shared_ptr<QvStaffRange> Get_spStaffRange(unsigned zi);
  // A new staff of the kind, added; a new group named after its instrument, added after its
  // default staves when asked (it does not become active by itself).
  boost::shared_ptr<QvStaff> Add_spStaff(qvStaff eStaff);
  boost::shared_ptr<QvStaffGroup> Add_spStaffGroup(qvInstrument eInstrument, bool bDefaultStaves);
  void AllocDefaultStaves(qvInstrument eInstrument, const boost::shared_ptr<QvStaffGroup>& spGroup);
  // The group of the preferred slide template's instrument with its staves, and a staff cursor.
  void Init_DefaultStaves();

  // ---- Indexes and totals ----
  void Update_multimapStaves_ByType();
  boost::shared_ptr<QvStaff> Get_spStaff_ByType(qvStaff eStaff, unsigned n);
  unsigned Get_nStaves_ByType(qvStaff eStaff) const { return static_cast<unsigned>(m_mmStavesByType.count(eStaff)); }
  void Update_multimapStaffGroups_ByInstrument();
  boost::shared_ptr<QvStaffGroup> Get_spStaffGroup_ByInstrument(qvInstrument eInstrument, unsigned n);
  unsigned Get_nStaffGroups_ByInstrument(qvInstrument eInstrument) const {
    return static_cast<unsigned>(m_mmStaffGroupsByInstrument.count(eInstrument));
  }
  unsigned Get_nTotalNotes();
  unsigned Get_nTotalNoteGroups();
  double Get_fBeatsMaxGlobalOffset();

  // ---- Active staff group and target staff ----
  unsigned Get_ziActiveStaffGroup() const { return m_ziActiveStaffGroup; }
  // Marks the score when the index changes; the index may lie outside the list (no group active).
  void Set_ziActiveStaffGroup(unsigned zi);
  qvInstrument Get_eActiveeStaffGroupInstrument();
  void Switch_ziActiveStaffGroup(unsigned zi);
  // The first group of the template's instrument becomes active (one is made when there is none).
  void KeepValidActiveStaffGroup(int eSlideTemplate);
  // The target staff belongs to the active group; else the group's first staff becomes it.
  void KeepValidTargetStaff();
  // The target staff for note entry of the wanted staff type (Staff without one), made when asked.
  boost::shared_ptr<QvStaff> KeepValid_spTargetStaff(const qvStaffType* peWanted, bool bCreate);
  boost::shared_ptr<QvStaff> Get_spTargetStaff() const { return m_spTargetStaff; }
  void Set_spTargetStaff(const boost::shared_ptr<QvStaff>& spStaff) { m_spTargetStaff = spStaff; }
  void Update_StaffLineNotes();
  // Every staff group's staves in the groups' order, each staff once: what a notation cell shows
  // and the bars play (a voice-and-piano score's voice, right hand and left hand).
  std::vector<boost::shared_ptr<QvStaff>> Get_vspShownStaves();
  void Update_StaffBarEntries();
  // The rows of a slide's template (the target slide's without one).
  void Set_bNotationRows_FromSlideTemplate(const boost::shared_ptr<QvSlide>& spSlide);
  // False, with a message, and the score kept: populating from a slide or track is not available.
  bool PopulateNotation(qvStaff eStaff, const boost::shared_ptr<QvItem>& spSource, bool bReplace);

  // ---- Identity and load linkage ----
  // Before a read: the five lists are emptied, the indexes rebuilt and a target staff dropped.
  void Clear_ForIO();
  // Links the references read from a file (target staff, clones, note groups' notes, staff
  // groups' staves) by uuid among the score's own children.
  void Resolve_ForIO();
  // The item of the score that the id names, with its "staff=%i" path segments when asked.
  boost::shared_ptr<QvItem> Get_spIdOwner(const QvId& id, std::wstring* pwszPath);
  void Reset_bModified();
  boost::shared_ptr<QvNotation> Get_spThisNotation();
  std::wstring m_wszPendingTargetStaffUuid;

  // A key while notes or note groups are selected: each selected item hears it, and the panels
  // refresh when one took it. The staves answer keys the same way.
  static bool OnKey_SelectedNotes(unsigned nKey, unsigned nModifiers);

  std::array<QvItemVector, QV_NOTAROOT_COUNT> m_avspRoots;

private:
  void CopyFields(const QvNotation& source);
  void DropTargetStaffGone();
  template <class T>
  void Add_Child(qvNotaRoot eRoot, const boost::shared_ptr<T>& spChild);
  template <class T>
  bool Del_Child(qvNotaRoot eRoot, const boost::shared_ptr<T>& spChild);

  boost::filesystem::path m_wfsPath;
  std::wstring m_wszDefaultName;
  bool m_bNodeOpen;
  qvKeySignature m_eKeySignature;
  qvTimeSignature m_eTimeSignature;
  unsigned m_ziActiveStaffGroup;
  std::array<QvColorRgba, QV_NOTATIONCOLOR_COUNT> m_akColors;
  std::map<std::wstring, std::wstring> m_mMetadata;
  std::multimap<qvStaff, boost::shared_ptr<QvStaff>> m_mmStavesByType;
  std::multimap<qvInstrument, boost::shared_ptr<QvStaffGroup>> m_mmStaffGroupsByInstrument;
  std::array<QvBBox, QV_ITEMBBOX_COUNT> m_bboxItem;
  boost::weak_ptr<QvMediaEntry> m_wpMediaEntry;
  boost::weak_ptr<QvItem> m_wpParentItem;
  boost::shared_ptr<QvStaff> m_spTargetStaff;
};

// Keeps the same staff group active across an edit that reorders or deletes the groups.
class QvScopePreserveActiveStaffGroup {
public:
  explicit QvScopePreserveActiveStaffGroup(const boost::shared_ptr<QvNotation>& spNotation);
  ~QvScopePreserveActiveStaffGroup();
  QvScopePreserveActiveStaffGroup(const QvScopePreserveActiveStaffGroup&) = delete;
  QvScopePreserveActiveStaffGroup& operator=(const QvScopePreserveActiveStaffGroup&) = delete;

private:
  boost::shared_ptr<QvNotation> m_spNotation;
  boost::shared_ptr<QvStaffGroup> m_spStaffGroup;
};
