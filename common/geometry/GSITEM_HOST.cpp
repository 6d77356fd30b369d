// The installed item host, and the default one that answers "none" until the library installs its
// own.
#include "geometry/GSITEM_HOST.h"

#include "basics/QvOSDependent.h"

#include <boost/filesystem/path.hpp>
#include <boost/make_shared.hpp>

#include "geometry/GSITEM.h"

namespace {

// The function-local static is built on the first call, so a host exists even for callers that run
// during static initialisation. It is returned by reference so that the setter can replace it.
boost::shared_ptr<QvItemHost>& InstalledHost() {
  static boost::shared_ptr<QvItemHost> s_spHost = boost::make_shared<QvItemHost>();
  return s_spHost;
}

}  // namespace

boost::shared_ptr<QvItemHost> QvItemHost::Get_spItemHost() { return InstalledHost(); }

void QvItemHost::Set_spItemHost(const boost::shared_ptr<QvItemHost>& spHost) {
  // Callers still holding the previous pointer keep that host alive; the new host starts with its
  // own copied-picture record.
  InstalledHost() = spHost ? spHost : boost::make_shared<QvItemHost>();
}

boost::filesystem::path QvItemHost::Get_wfsPreviewPath(const boost::shared_ptr<QvMediaEntry>&, qvPreview) {
  return boost::filesystem::path();
}

// Needs a non-null pm, which is written without a check.
bool QvItemHost::Get_mPipelineT1(QvMatrix4f* pm) {
  *pm = QvItem::m_pipelineQV.m_mT1;
  return true;
}

void QvItemHost::PushT1AndT2() { QvItem::m_pipelineQV.PushT1AndT2(); }

void QvItemHost::PopT2AndT1() { QvItem::m_pipelineQV.PopT2AndT1(); }

void QvItemHost::Animate_vWorkVector(QvVector4f* pv, double x, double y, double z, int /*nSteps*/,
                                     const boost::shared_ptr<QvItem>& spItem) {
  if (!pv) return;
  // Only x, y and z move; w keeps its value.
  pv->Set(x, y, z, pv->m_fW);
  // Called after the vector is set, so the item already sees the end point.
  if (spItem) spItem->OnAnimatorStep(1.0f);
}

// Unlike the vector version, the item gets no OnAnimatorStep here.
void QvItemHost::Animate_fWorkValue(float* pf, float fTarget, int /*nSteps*/, const boost::shared_ptr<QvItem>& /*spItem*/) {
  if (pf) *pf = fTarget;
}

bool QvItemHost::Get_bGUIKeyDown(unsigned zi) { return QvOSDependent::OSView_Get_bGUIKeyDown(zi); }
