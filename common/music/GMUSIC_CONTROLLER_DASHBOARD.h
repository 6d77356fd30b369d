// QvControllerDashboard: the dashboard of tempo, count-off and arrangement preset beside the
// on-screen instrument. This form holds the control that clicks select and the arrow keys change;
// the dashboard's drawing arrives with the widget layer. Main thread only.
#pragma once

#include <boost/shared_ptr.hpp>

// The dashboard's controls, in their stored order.
enum qvDashboardControl : int {
  QV_DASHBOARDCONTROL_PRESET = 0,
  QV_DASHBOARDCONTROL_BPM = 1,
  QV_DASHBOARDCONTROL_TAP = 2,
  QV_DASHBOARDCONTROL_COUNTOFF = 3,
  QV_DASHBOARDCONTROL_COUNT = 4
};

class QvControllerDashboard {
public:
  static boost::shared_ptr<QvControllerDashboard> Get_spControllerDashboard();

  qvDashboardControl Get_eActiveControl() const { return m_eActiveControl; }
  void Set_eActiveControl(qvDashboardControl eControl) { m_eActiveControl = eControl; }

private:
  QvControllerDashboard() = default;
  qvDashboardControl m_eActiveControl = QV_DASHBOARDCONTROL_BPM;
};
