// QvSyllables: the syllable count of one lyric line, kept as an item of its own so that the line's
// text cells and the rhyme database can share it. This least form holds the stored count (0 for an
// instrumental line); counting syllables from the text arrives with the rhyme database.
#pragma once

#include "geometry/GSITEM.h"

class QvSyllables : public QvItem {
public:
  QvSyllables();
  QvSyllables(const QvSyllables& source);
  QvSyllables& operator=(const QvSyllables& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;

  unsigned Get_nSyllables() const { return m_nSyllables; }
  // Stores a different count and marks the item modified.
  void Set_nSyllables(unsigned nSyllables);

private:
  unsigned m_nSyllables;
};
