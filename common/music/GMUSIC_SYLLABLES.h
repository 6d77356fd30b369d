// QvSyllables: the syllable count of one lyric line, kept as an item of its own so that the line's
// text cells, drawing and inspector share it. The count is typed by the user or counted from the
// rhyme word database by the line's rhyme data; this item stores it, remembers whether a recount is
// pending and reports 0 for instrumental lines. Implemented in GMUSIC_SYLLABLES.cpp.
#pragma once

#include "geometry/GSITEM.h"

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
};
