#include "basics/QvOSDisplayLink.h"

boost::shared_ptr<QvOSDisplayLink> QvOSDisplayLink::Get_spOSDisplayLink() {
  static const boost::shared_ptr<QvOSDisplayLink> s_spOSDisplayLink(new QvOSDisplayLink());
  return s_spOSDisplayLink;
}
