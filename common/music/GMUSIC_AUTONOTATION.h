// QvAutoNotation: music of a score described by a scale, a chord progression or a mode, a start
// note and octave, and counts of bars and octaves. It stores those settings under the native file's
// keys, carries a uuid, owns the notes made for it (kept in time order) and has one inspector page.
// Implemented in GMUSIC_AUTONOTATION.cpp.
// Threads: main thread; it takes no lock.
#pragma once

#include <array>
#include <string>

#include <boost/uuid/uuid.hpp>

#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM.h"
#include "music/GMUSIC_UTILS_NOTATION.h"

class QvNote;

class QvAutoNotation : public QvItem {
public:
  QvAutoNotation();
  explicit QvAutoNotation(qvAutoNotation eKind);
  // A copy is an object of its own, with a new uuid, copies of the notes and of the scratch item.
  QvAutoNotation(const QvAutoNotation& source);
  QvAutoNotation& operator=(const QvAutoNotation& source);
  ~QvAutoNotation() override = default;
  // Every setting 0 (a Scale), no notes, a new uuid and scratch item.
  void Reset();

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  // Marks the owning score too.
  void Set_bModified(bool bModified) override;
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  // "Main": kind, scale, mode or progression, start note, octave, bars and octaves.
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bSpare,
                               bool bFromPanel) override;
  QvBBox* Get_pbbox(qvItemBBox eKind) override;
  boost::shared_ptr<QvItem> Get_spTemp() override { return m_spTemp; }
  boost::shared_ptr<QvNotation> Get_spParentNotation() override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }
  // The start note and its octave; a change marks the item.
  qvNote Get_eNote() override { return m_eNote; }
  void Set_eNote(qvNote eNote) override;
  qvOctave Get_eOctave() override { return m_eOctave; }
  void Set_eOctave(qvOctave eOctave) override;
  std::wstring Get_wszItemEncodedId() override { return Get_wszUuid(); }

  std::wstring Get_wszUuid() const;
  // By the item base's id rule (QvItem::Set_uuid_FromText): false, the uuid kept, for a text that is
  // no uuid; a different uuid marks the item modified.
  bool Set_wszUuid(const std::wstring& wszUuid);

  // ---- Notes ----
  // Appends the note (refused when empty), points it back here and keeps the list in time order,
  // equal times in their order of arrival.
  void Add_spNote(const boost::shared_ptr<QvNote>& spNote);
  boost::shared_ptr<QvNote> Get_spNote(unsigned zi);
  unsigned Get_nNotes() const { return static_cast<unsigned>(m_vspNotes.size()); }
  // Points every note at the auto-notation given (empty to let them go).
  void SetChildren_spAutoNotation(const boost::shared_ptr<QvAutoNotation>& spAutoNotation);
  // "C, F♯" (with the octave flag "C4, F♯4").
  std::wstring Get_wszNotes(bool bOctave);
  // Makes no notes: true when the auto-notation belongs to a score.
  bool Generate();
  QvItemVector m_vspNotes;

  // Stored as numbers: the kind (qvAutoNotation), scale (qvScale), mode (qvMode) and progression
  // (qvChordProgression), the number of bars and of octaves.
  int m_eKind;
  int m_eScale;
  int m_eMode;
  int m_eProgression;
  int m_nBars;
  int m_nOctaves;

private:
  void CopyFields(const QvAutoNotation& source);

  qvNote m_eNote;
  qvOctave m_eOctave;
  boost::uuids::uuid m_uuid;
  boost::shared_ptr<QvItem> m_spTemp;
  std::array<QvBBox, QV_ITEMBBOX_COUNT> m_bboxItem;
  boost::weak_ptr<QvItem> m_wpParentItem;
};
