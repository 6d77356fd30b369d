#include "generic/parameters/GGENERIC_CONTROLLER_SPANEL.h"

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

boost::filesystem::path QvControllerSPanel::Get_wfsRedirect(qvMedia eMedia) const {
  if (eMedia < 0 || eMedia >= QV_MEDIA_COUNT) return {};
  return m_awfsRedirects[eMedia];
}

void QvControllerSPanel::Set_wfsRedirect(qvMedia eMedia, const boost::filesystem::path& wfsPath) {
  if (eMedia < 0 || eMedia >= QV_MEDIA_COUNT) return;
  m_awfsRedirects[eMedia] = wfsPath;
}

void QvControllerSPanel::Clear() {
  for (boost::filesystem::path& wfsPath : m_awfsPaths) wfsPath.clear();
  for (boost::filesystem::path& wfsPath : m_awfsRedirects) wfsPath.clear();
}
