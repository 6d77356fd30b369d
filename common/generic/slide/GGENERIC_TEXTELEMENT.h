// QvTextElement: one element of a slide's song text (a title, a section name, a chord line, a
// lyric line ...): its kind, the chord notation its cells are asked in, its cells, and where its
// text lies in the Technical and the Normal plain text. Implemented in GGENERIC_TEXTELEMENT.cpp.
#pragma once

#include <string>

#include "generic/base/GGENERIC_ENUMS_CELLS.h"
#include "geometry/GSITEM.h"
#include "music/GMUSIC_UTILS_PATTERNS.h"

class QvTextCell;

// The two text ranges of a text element or a text cell: a start and a length each, A for the
// Technical text and B for the Normal one.
struct qvTextRanges {
  int iLocationA = 0;
  int iLengthA = 0;
  int iLocationB = 0;
  int iLengthB = 0;
  bool operator==(const qvTextRanges& other) const {
    return iLocationA == other.iLocationA && iLengthA == other.iLengthA && iLocationB == other.iLocationB &&
           iLengthB == other.iLengthB;
  }
  int& Location(qvTextFilter eFilter) { return eFilter == QV_TEXTFILTER_NORMAL ? iLocationB : iLocationA; }
  int& Length(qvTextFilter eFilter) { return eFilter == QV_TEXTFILTER_NORMAL ? iLengthB : iLengthA; }
};

class QvTextElement : public QvItem {
public:
  explicit QvTextElement(qvTextElement eElement = QV_TEXTELEMENT_TEMPO);
  // Cells are copied, each through its own copy.
  QvTextElement(const QvTextElement& source);
  QvTextElement& operator=(const QvTextElement& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  // The text script holds the element; the element holds it weakly.
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }
  // A set flag marks the parent too.
  void Set_bModified(bool bModified) override;
  void UpdateChildrenIds() override;

  void Reset();
  // Whether a kind shows under a filter: all under Technical; under Normal not Tempo, Harmony,
  // Chord, Melody, Drums or Comment.
  static bool Get_bVisibleTextElement(qvTextElement eElement, qvTextFilter eFilter);
  // Appends the cell (an empty pointer is ignored) and marks the element modified.
  void TextCells_Add(const boost::shared_ptr<QvTextCell>& spCell);
  using QvItem::Get_spTextCell;
  // Cell i, or empty past the end.
  boost::shared_ptr<QvTextCell> Get_spTextCell(int i) const;
  std::size_t Get_nTextCells() const { return m_vspCells.size(); }
  void TextCells_Clear() { m_vspCells.clear(); }
  // Lays the cells' texts one after the other from the location (a newline last when asked),
  // records each range for the filter and gives the joined text.
  std::wstring UpdateTextRanges(qvTextFilter eFilter, unsigned uLocation, bool bNewline);
  // The style's colour of the kind, red (result 1) while a cell's source holds a rejected edit.
  int Get_cForegroundTextColor(double* prgba);

  qvTextElement m_eTextElement;
  int m_iChangeName;
  qvTextRanges m_ranges;

private:
  QvItemVector m_vspCells;
  boost::weak_ptr<QvItem> m_wpParentItem;
};
