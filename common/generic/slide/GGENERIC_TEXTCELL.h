// QvTextCell: one cell of a text element of the song text. It stores no text: it names a source
// item, a kind and an index, and its text is whatever the source answers for them (nothing once
// the source is gone). Implemented in
// GGENERIC_TEXTCELL.cpp.
#pragma once

#include "generic/slide/GGENERIC_TEXTELEMENT.h"

class QvTextCell : public QvItem {
public:
  explicit QvTextCell(qvTextElement eElement = QV_TEXTELEMENT_TEMPO);
  QvTextCell(qvTextElement eElement, unsigned ziCell, const boost::shared_ptr<QvItem>& spSource);
  // The copy shares the source item.
  QvTextCell(const QvTextCell& source);
  QvTextCell& operator=(const QvTextCell& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }
  // A set flag marks the parent too.
  void Set_bModified(bool bModified) override;

  void Reset();
  static bool Get_bVisibleTextElement(qvTextElement eElement, qvTextFilter eFilter) {
    return QvTextElement::Get_bVisibleTextElement(eElement, eFilter);
  }
  using QvItem::Get_wszText;
  using QvItem::Set_wszText;
  // The source's text of the cell's kind and index; empty without a source.
  std::wstring Get_wszText(qvChordNotation eNotation) const;
  // Writes into the source; false without one.
  bool Set_wszText(const std::wstring& wszText, qvChordNotation eNotation);
  // The source holds a typed text it refused for this kind and the cell's index.
  bool Get_bPendingEdit(qvTextElement eElement) const;
  // The style's colour of the kind; red (true) while the source holds a refused edit for the cell.
  bool Get_cForegroundTextColor(qvTextElement eElement, double* prgba) const;
  boost::shared_ptr<QvItem> Get_spSource() const { return m_wpSource.lock(); }
  // Takes a kind, an index and a source, each only when it differs (then marked modified).
  void Set(qvTextElement eElement, unsigned ziCell, const boost::shared_ptr<QvItem>& spSource);

  // The kind of the element the cell belongs to, and the index of the source's text.
  qvTextElement m_eTextElement;
  int m_iCell;
  qvTextRanges m_ranges;

private:
  // Held weakly: the sources are the slide and the items under it, and the slide owns the script
  // that owns the cells, so a strong link would keep a closed slide alive.
  boost::weak_ptr<QvItem> m_wpSource;
  boost::weak_ptr<QvItem> m_wpParentItem;
};
