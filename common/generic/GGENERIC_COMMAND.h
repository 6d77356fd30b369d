// QvStlCommandManager: the single entry for every user action. This first form holds what the
// document root needs of it: the singleton, the reset of the histories and the item that the
// global inspect command remembers.
#pragma once

#include <boost/shared_ptr.hpp>

class QvItem;

class QvStlCommandManager {
public:
  static boost::shared_ptr<QvStlCommandManager> Get_spStlCommandManager();

  // Clears the undo and redo histories.
  void Reset();

  boost::shared_ptr<QvItem> Get_spInspectItem() const { return m_spInspectItem; }
  void Set_spInspectItem(boost::shared_ptr<QvItem> spItem) { m_spInspectItem = spItem; }

private:
  QvStlCommandManager() = default;

  boost::shared_ptr<QvItem> m_spInspectItem;
};
