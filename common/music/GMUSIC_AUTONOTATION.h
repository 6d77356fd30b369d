// QvAutoNotation: music of a score described by a scale, a chord progression or a mode, a start
// note and octave, and counts of bars and octaves. It stores those settings under the native file's
// keys and carries a uuid; generating notes from them arrives with its editing page.
// Threads: main thread; it takes no lock.
#pragma once

#include <array>
#include <string>

#include <boost/uuid/uuid.hpp>

#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM.h"
#include "music/GMUSIC_UTILS_NOTATION.h"

class QvAutoNotation : public QvItem {
public:
  QvAutoNotation();
  explicit QvAutoNotation(qvAutoNotation eKind);
  // A copy is an object of its own, with a new uuid.
  QvAutoNotation(const QvAutoNotation& source);
  QvAutoNotation& operator=(const QvAutoNotation& source);
  ~QvAutoNotation() override = default;
  // Every setting 0 (a Scale), a new uuid.
  void Reset();

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  // Marks the owning score too.
  void Set_bModified(bool bModified) override;
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  QvBBox* Get_pbbox(qvItemBBox eKind) override;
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
  std::array<QvBBox, 13> m_bboxItem;
  boost::weak_ptr<QvItem> m_wpParentItem;
};
