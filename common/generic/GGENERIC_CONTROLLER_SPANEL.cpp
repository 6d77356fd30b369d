/*
 * Keeps one process-wide table of paths, indexed by qvSPanelPath. An index outside the enum's
 * range is ignored on write and reads as an empty path, so a caller cannot tell it from an unset
 * slot.
 */
#include "generic/GGENERIC_CONTROLLER_SPANEL.h"

boost::shared_ptr<QvControllerSPanel> QvControllerSPanel::Get_spControllerSPanel() {
  static const boost::shared_ptr<QvControllerSPanel> s_spPanel(new QvControllerSPanel());
  return s_spPanel;
}

boost::filesystem::path QvControllerSPanel::Get_wfsPath(qvSPanelPath ePath) const {
  if (ePath < 0 || ePath >= QV_SPANELPATH_COUNT) return {};
  return m_awfsPaths[ePath];
}

void QvControllerSPanel::Set_wfsPath(qvSPanelPath ePath, const boost::filesystem::path& wfsPath) {
  if (ePath < 0 || ePath >= QV_SPANELPATH_COUNT) return;
  m_awfsPaths[ePath] = wfsPath;
}

void QvControllerSPanel::Clear() {
  for (boost::filesystem::path& wfsPath : m_awfsPaths) wfsPath.clear();
}
