// QvSyllables: the syllable count of one lyric line, kept as an item of its own so that the line's
// text cells, drawing and inspector share it. The count is typed by the user or counted from the
// rhyme word database by the line's rhyme data; this item stores it, remembers whether a recount is
// pending and reports 0 for instrumental lines. Implemented in GMUSIC_SYLLABLES.cpp and
// GMUSIC_LYRICS_INSPECTOR.cpp (the inspector page).
#pragma once

#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM.h"

#include <array>
#include <memory>

class QvInspectorEntry;
class QvInspectorSheet;
class QvTextLine;

class QvSyllables : public QvItem {
public:
  QvSyllables();
  // The parent line is not copied.
  QvSyllables(const QvSyllables& source);
  QvSyllables& operator=(const QvSyllables& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  // "--" for an instrumental line or a count of 0, else the count.
  std::wstring Get_wszName() override;

  // Page "Main" of the item's own inspector.
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bSpare,
                               bool bFromPanel) override;
  // Through the row: selected with it, repeated with its track.
  bool Get_bParentSelected() override;
  bool Get_bParentRepeated() override;
  void Set_wszName(const wchar_t*) override {}
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  QvBBox* Get_pbbox(qvItemBBox eKind) override;
  // The first box in black, for checking hit boxes on screen.
  void Draw_Screen_HitBBox() override;
  boost::shared_ptr<QvVoxLine> Get_spParentVoxLine() override { return m_wpParentVoxLine.lock(); }
  void Set_spParentVoxLine(boost::shared_ptr<QvVoxLine> spParent) override { m_wpParentVoxLine = spParent; }

  // The stored count; 0 while the parent line is instrumental (marked Unassigned, or exactly "...").
  unsigned Get_nSyllables() const;
  unsigned Get_nStoredSyllables() const { return m_nSyllables; }
  // Stores a different count and marks the item modified.
  void Set_nSyllables(unsigned nSyllables);
  // Recounts the parent line once after its text changed. With Auto-Count off a typed count stays.
  void Update_nSyllables();
  bool Get_bAutoCount() const { return m_bAutoCount; }
  void Set_bAutoCount(bool bAutoCount);
  bool Get_bRecountPending() const { return m_bRecountPending; }
  void Set_bRecountPending() { m_bRecountPending = true; }
  void Reset();

  boost::shared_ptr<QvTextLine> Get_spParentTextLine() const { return m_wpParentTextLine.lock(); }
  void Set_spParentTextLine(const boost::shared_ptr<QvTextLine>& spLine) { m_wpParentTextLine = spLine; }

private:
  unsigned m_nSyllables = 0;
  bool m_bAutoCount = true;
  bool m_bRecountPending = true;
  boost::weak_ptr<QvTextLine> m_wpParentTextLine;
  boost::weak_ptr<QvVoxLine> m_wpParentVoxLine;
  // Made when first asked for.
  std::unique_ptr<std::array<QvBBox, QV_ITEMBBOX_COUNT>> m_upBoxes;
};
