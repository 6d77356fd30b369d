// QvTextScript: the song-sheet script of a slide, the text the song sheet is built from: the text
// filter in force, the listed text elements and the pools the builds hand elements and cells out
// of. The sheet is built from the slide by QvSongSheet (generic/slide/GGENERIC_SLIDE_SONGSHEET.h).
#pragma once

#include "geometry/GSITEM.h"
#include "music/GMUSIC_UTILS_CELLS.h"

class QvTextScript : public QvItem {
public:
  // An empty script under filter 0.
  QvTextScript();
  QvTextScript(const QvTextScript& source);
  QvTextScript& operator=(const QvTextScript& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  // Held weakly: the slide owns its script.
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }

  qvTextFilter Get_eTextFilter() const { return m_eTextFilter; }
  // Stores a different filter and marks the script modified.
  void Set_eTextFilter(qvTextFilter eFilter);
  // The script's text format, carried as the files give it.
  int m_iTextFormat = 0;
  // The text elements of the song text, in order; an index past them gives an empty pointer.
  unsigned Get_nTextElements() const { return static_cast<unsigned>(m_vspTextElements.size()); }
  boost::shared_ptr<QvItem> Get_spTextElement(unsigned zi) const;
  void Add_spTextElement(const boost::shared_ptr<QvItem>& spElement);
  unsigned Get_nRoots() override { return 1; }
  unsigned Get_nItems(unsigned ziRoot) override { return ziRoot == 0 ? Get_nTextElements() : 0; }
  boost::shared_ptr<QvItem> Get_spItem(unsigned ziRoot, unsigned zi) override;
  QvItemVector* Get_pvspItems(unsigned ziRoot) override { return ziRoot == 0 ? &m_vspTextElements : nullptr; }
  bool Get_bEmptyItems(unsigned ziRoot) override { return Get_nItems(ziRoot) == 0; }
  // Empties the element list (the pools keep their entries).
  void Clear_vspTextElements() { m_vspTextElements.clear(); }

  // Every element and cell a build ever made, handed out again from the start by each build so
  // that an unchanged sheet keeps its items; the cursors count what the current build handed out.
  QvItemVector m_vspPoolElements;
  QvItemVector m_vspPoolCells;
  int m_ziPoolElement = 0;
  int m_ziPoolCell = 0;

private:
  qvTextFilter m_eTextFilter;
  QvItemVector m_vspTextElements;
  boost::weak_ptr<QvItem> m_wpParentItem;
};
