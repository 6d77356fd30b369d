// QvTextElement: one element of a slide's song text (a title, a section name, a chord line, a
// lyric line ...) with the two ranges of the text it covers. This least form holds what the files
// carry; building the song text from the slide arrives with the text script.
#pragma once

#include "generic/base/GGENERIC_ENUMS_CELLS.h"
#include "geometry/GSITEM.h"

// The two text ranges of a text element or a text cell: a start and a length each.
struct qvTextRanges {
  int iLocationA = 0;
  int iLengthA = 0;
  int iLocationB = 0;
  int iLengthB = 0;
  bool operator==(const qvTextRanges& other) const {
    return iLocationA == other.iLocationA && iLengthA == other.iLengthA && iLocationB == other.iLocationB &&
           iLengthB == other.iLengthB;
  }
};

class QvTextElement : public QvItem {
public:
  explicit QvTextElement(qvTextElement eElement = QV_TEXTELEMENT_TEMPO);
  QvTextElement(const QvTextElement& source);
  QvTextElement& operator=(const QvTextElement& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  // The text script holds the element; the element holds it weakly.
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }

  qvTextElement m_eTextElement;
  int m_iChangeName;
  qvTextRanges m_ranges;

private:
  boost::weak_ptr<QvItem> m_wpParentItem;
};
