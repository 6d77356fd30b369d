// QvTemp: the scratch text carrier of a song item. It parks a song-text edit that its item refused,
// so the cell goes on showing, in red, what was typed until a valid text replaces it. QvComment:
// one remark of a tag kind attached to a slide or a section, shown as a Comment cell of the song
// text. The two share their text, links and modified marks.
#pragma once

#include "geometry/GSITEM.h"
#include "music/GMUSIC_TAGS.h"

#include <string>

class QvTemp : public QvItem {
public:
  QvTemp();
  // Holds the text for that element and cell, but as valid: no rejected text.
  QvTemp(qvTextElement eElement, unsigned ziIndex, const wchar_t* wszText);
  // The flag, element, index and text; not the links nor the item base.
  QvTemp(const QvTemp& source);
  QvTemp& operator=(const QvTemp& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;

  // The flag false holds the text as rejected for that element and cell.
  void Set(bool bValid, qvTextElement eElement, unsigned ziIndex, const wchar_t* wszText);
  // The owners' form of the same: the flag false (bDone false) puts the carrier in editing state.
  void Set(const std::wstring& wszText, qvTextElement eElement, unsigned ziLine, bool bDone) {
    Set(bDone, eElement, ziLine, wszText.c_str());
  }
  // Valid again: element 0, index 0, no text; nothing is marked modified.
  void Reset();
  // True while a rejected text of that element and cell is held.
  bool Get_bEditing(qvTextElement eElement, unsigned ziLine) const;
  const std::wstring& Get_wszPending() const { return m_wszText; }
  bool Get_bValid() const { return m_bValid; }

  std::wstring Get_wszText() const override { return m_wszText; }
  // A different text is stored and marks the carrier modified.
  void Set_wszText(const wchar_t* wszText) override;
  // A Comment cell shows the text; other elements show nothing.
  std::wstring Get_wszTextCell(qvTextElement eElement, unsigned zi, qvChordNotation eNotation) override;
  // The Comment cell at index 0 takes the text; always true.
  bool Set_wszTextCell(qvTextElement eElement, unsigned zi, qvChordNotation eNotation, const wchar_t* wszText) override;
  // With the switch on, stores the flag; a true mark climbs to a parent that still exists.
  void Set_bModified(bool bModified) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }
  // One link serves every element.
  boost::shared_ptr<QvTextCell> Get_spTextCell(qvTextElement) override { return m_wpTextCell.lock(); }
  void Set_spTextCell(qvTextElement, boost::shared_ptr<QvTextCell> spCell) override { m_wpTextCell = spCell; }
  // A carrier has no carrier of its own.
  boost::shared_ptr<QvItem> Get_spTemp() override { return m_spTemp; }
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}

private:
  bool m_bValid;
  qvTextElement m_eTextElement;
  unsigned m_ziIndex;
  std::wstring m_wszText;
  boost::shared_ptr<QvTemp> m_spTemp;
  boost::weak_ptr<QvItem> m_wpParentItem;
  boost::weak_ptr<QvTextCell> m_wpTextCell;
};

class QvComment : public QvItem {
public:
  QvComment();
  // Stores the kind and the text; nothing is marked modified.
  QvComment(qvTagKind eTagKind, const wchar_t* wszText);
  // The kind, the text and a copy of the carrier of its own; not the links nor the item base.
  QvComment(const QvComment& source);
  QvComment& operator=(const QvComment& source);

  // Kind Author, no text, a new carrier; nothing is marked modified.
  void Reset();
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;

  qvTagKind Get_eTagKind() const { return m_eTagKind; }
  void Set_eTagKind(qvTagKind eKind) { m_eTagKind = eKind; }
  std::wstring Get_wszText() const override { return m_wszText; }
  // A different text is stored and marks the comment (and its parent) modified.
  void Set_wszText(const wchar_t* wszText) override;
  // The carrier's rejected text for that cell, else the comment's text in a Comment cell, else
  // nothing.
  std::wstring Get_wszTextCell(qvTextElement eElement, unsigned zi, qvChordNotation eNotation) override;
  bool Set_wszTextCell(qvTextElement eElement, unsigned zi, qvChordNotation eNotation, const wchar_t* wszText) override;
  void Set_bModified(bool bModified) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }
  boost::shared_ptr<QvTextCell> Get_spTextCell(qvTextElement) override { return m_wpTextCell.lock(); }
  void Set_spTextCell(qvTextElement, boost::shared_ptr<QvTextCell> spCell) override { m_wpTextCell = spCell; }
  boost::shared_ptr<QvItem> Get_spTemp() override { return m_spTemp; }
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}

private:
  qvTagKind m_eTagKind;
  std::wstring m_wszText;
  boost::shared_ptr<QvTemp> m_spTemp;
  boost::weak_ptr<QvItem> m_wpParentItem;
  boost::weak_ptr<QvTextCell> m_wpTextCell;
};
