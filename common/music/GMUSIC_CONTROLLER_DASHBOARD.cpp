#include "music/GMUSIC_CONTROLLER_DASHBOARD.h"

boost::shared_ptr<QvControllerDashboard> QvControllerDashboard::Get_spControllerDashboard() {
  static const boost::shared_ptr<QvControllerDashboard> s_spDashboard(new QvControllerDashboard());
  return s_spDashboard;
}
