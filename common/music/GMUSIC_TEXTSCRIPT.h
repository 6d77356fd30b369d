// QvTextScript: the song-sheet script of a slide, the text the song sheet is built from. This first
// form keeps the text filter in force and the link to its slide; building the sheet from the
// slide's text elements arrives with the song text.
#pragma once

#include "geometry/GSITEM.h"

// The filter vocabulary belongs to the slide's text elements; the script only stores a value.
enum qvTextFilter : int;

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
  void Set_eTextFilter(qvTextFilter eFilter) { m_eTextFilter = eFilter; }

private:
  qvTextFilter m_eTextFilter;
  boost::weak_ptr<QvItem> m_wpParentItem;
};
