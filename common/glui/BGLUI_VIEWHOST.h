// The widget layer's answer to the OS adaptor's view services: the view's popup menus, the tooltip
// records and the colour panel's picks. The application session installs it; tests of this layer
// install it themselves. Main thread only.
#pragma once

class QvGluiViewHost {
public:
  // Installs the answer below (QvOSDependent::Set_spOSViewHost), builds the view's start-up menus
  // when they are not built yet and lays the view's tooltip areas.
  static void Install();
};
