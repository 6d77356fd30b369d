// QvTextLine: one lyric line of a vox line, with its syllables item and its rhymes item (both
// always present). It holds the text, cleans it for the rhyme and syllable work and has its rhyme
// data count its syllables. Implemented in GMUSIC_TEXTLINE.cpp.
#pragma once

#include <string>

#include "geometry/GSITEM.h"

class QvRhymes;
class QvSyllables;

class QvTextLine : public QvItem {
public:
  explicit QvTextLine(const wchar_t* wszText = nullptr);
  // The syllables and rhymes items are copied, not shared.
  QvTextLine(const QvTextLine& source);
  QvTextLine& operator=(const QvTextLine& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;

  std::wstring Get_wszText() override { return m_wszText; }
  // Stores a different text (null is empty) and marks the line modified.
  void Set_wszText(const wchar_t* wszText) override;
  std::wstring Get_wszName() override { return m_wszText; }

  const boost::shared_ptr<QvSyllables>& Get_spSyllables() const { return m_spSyllables; }
  const boost::shared_ptr<QvRhymes>& Get_spRhymes() const { return m_spRhymes; }
  // A different count is stored in the syllables item; the item and the line are marked modified.
  void Set_nSyllables(unsigned nSyllables);
  // The text with each of . , " [ ] ( ) ; : - _ made a blank and the ends trimmed of white space.
  std::wstring Get_wszCleanupText() const;
  // Counts the syllables from the rhyme word database into the syllables item.
  bool Update_nSyllables();
  // Points the syllables and rhymes items at this line (done before they need it).
  void UpdateTextLinePtr();
  // The song sheet's cell of the line (Lyrics, index 0): the edit in progress while the scratch
  // item holds one, else the text; writing sets the text.
  std::wstring Get_wszTextCell(qvTextElement eElement, unsigned zi, qvChordNotation eNotation) override;
  bool Set_wszTextCell(qvTextElement eElement, unsigned zi, qvChordNotation eNotation, const wchar_t* wszText) override;
  boost::shared_ptr<QvItem> Get_spTemp() override;

  // The vox line owns the line; the line holds it weakly.
  boost::shared_ptr<QvVoxLine> Get_spParentVoxLine() override { return m_wpParentVoxLine.lock(); }
  void Set_spParentVoxLine(boost::shared_ptr<QvVoxLine> spParent) override { m_wpParentVoxLine = spParent; }

private:
  std::wstring m_wszText;
  boost::shared_ptr<QvSyllables> m_spSyllables;
  boost::shared_ptr<QvRhymes> m_spRhymes;
  boost::shared_ptr<QvItem> m_spTemp;
  boost::weak_ptr<QvVoxLine> m_wpParentVoxLine;
};
