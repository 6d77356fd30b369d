// The command manager singleton.
#include "generic/GGENERIC_COMMAND.h"

// Builds the single manager on the first call; later callers share that same instance.
boost::shared_ptr<QvStlCommandManager> QvStlCommandManager::Get_spStlCommandManager() {
  static const boost::shared_ptr<QvStlCommandManager> s_spManager(new QvStlCommandManager());
  return s_spManager;
}

void QvStlCommandManager::Reset() {}
