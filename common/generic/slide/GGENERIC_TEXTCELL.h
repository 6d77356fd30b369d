// QvTextCell: one cell of a text element of the song text, the part of the text that stands for
// one item (a chord, a lyric line), with its ranges. This least form holds what the files carry;
// the song-text editing arrives with the text script.
#pragma once

#include "generic/slide/GGENERIC_TEXTELEMENT.h"

class QvTextCell : public QvItem {
public:
  explicit QvTextCell(qvTextElement eElement = QV_TEXTELEMENT_TEMPO);
  QvTextCell(const QvTextCell& source);
  QvTextCell& operator=(const QvTextCell& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }

  // The kind of the element the cell belongs to, and the cell's own setting.
  qvTextElement m_eTextElement;
  int m_iCell;
  qvTextRanges m_ranges;

private:
  boost::weak_ptr<QvItem> m_wpParentItem;
};
