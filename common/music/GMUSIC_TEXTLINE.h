// QvTextLine: one lyric line of a vox line, with its syllables item and its rhymes item (both
// always present). It holds the text, cleans it for the rhyme and syllable work, has its rhyme
// data count its syllables, draws itself with its count and pages through its rhymes.
// Implemented in GMUSIC_TEXTLINE.cpp and GMUSIC_LYRICS_INSPECTOR.cpp (the inspector page).
#pragma once

#include <array>
#include <memory>
#include <string>

#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM.h"

class QvInspectorEntry;
class QvInspectorSheet;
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

  std::wstring Get_wszText() const override { return m_wszText; }
  // Stores a different text (null is empty), asks for a recount and marks the line modified.
  void Set_wszText(const wchar_t* wszText) override;
  std::wstring Get_wszTextMulti() override { return m_wszText; }
  // "Lyric Line" in the Lyrics track, "Comment" in any other.
  std::wstring Get_wszName() override;
  void Set_wszName(const wchar_t*) override {}
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  // The line's modified flag; a modified line marks its section modified too.
  void Set_bModified(bool bModified) override;
  // The row, its section and the line's track become the targets.
  void Set_bSelected(bool bSelected) override;
  bool Get_bParentSelected() override;
  bool Get_bParentRepeated() override;
  // The on/off state kept by the rhyme data: 0 for an instrumental line.
  qvDegree Get_eDegree() override;
  void Set_eDegree(qvDegree eDegree) override;
  // Pages through the rhyming words.
  void CycleVoicing(qvStepSign eSign) override;
  std::wstring Get_wszCyclePage() override;

  // The text centred in the rectangle, and its syllable count as "(n) " 16 units below; only with
  // the flag.
  using QvItem::Draw_GL;
  bool Draw_GL(float x0, float y0, float x1, float y1, bool bDraw, float fZoom, QvSliderData* pSlider) override;
  // A click in the first box selects the line, joining the selection with a modifier key.
  bool OnHitBBox(float x, float y, qvMouseAction eAction) override;
  void Draw_Screen_HitBBox() override;
  QvBBox* Get_pbbox(qvItemBBox eKind) override;

  // Page "Main": the text, the syllable count, Auto Count and the rhyme kind.
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bSpare,
                               bool bFromPanel) override;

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
  boost::shared_ptr<QvTextCell> Get_spTextCell(qvTextElement) override { return m_wpTextCell.lock(); }
  void Set_spTextCell(qvTextElement, boost::shared_ptr<QvTextCell> spCell) override { m_wpTextCell = spCell; }

  // The vox line owns the line; the line holds it weakly.
  boost::shared_ptr<QvVoxLine> Get_spParentVoxLine() override { return m_wpParentVoxLine.lock(); }
  void Set_spParentVoxLine(boost::shared_ptr<QvVoxLine> spParent) override;
  boost::shared_ptr<QvSection> Get_spParentSection() override { return m_wpParentSection.lock(); }
  void Set_spParentSection(boost::shared_ptr<QvSection> spParent) override { m_wpParentSection = spParent; }

private:
  std::wstring m_wszText;
  boost::shared_ptr<QvSyllables> m_spSyllables;
  boost::shared_ptr<QvRhymes> m_spRhymes;
  boost::shared_ptr<QvItem> m_spTemp;
  boost::weak_ptr<QvVoxLine> m_wpParentVoxLine;
  boost::weak_ptr<QvSection> m_wpParentSection;
  boost::weak_ptr<QvTextCell> m_wpTextCell;
  // Made when first asked for.
  std::unique_ptr<std::array<QvBBox, QV_ITEMBBOX_COUNT>> m_upBoxes;
};
