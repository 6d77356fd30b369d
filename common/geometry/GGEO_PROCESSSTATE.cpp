/*
 * Puts the geometry layer's global state back in groups: installed hosts first, then the item
 * base's statics, then the scene's, and last the GL programs. Most statics are named one by one as
 * template arguments of Restore_StartValue, while state reached through setters is cleared with an
 * empty or null value. The two item counters stand apart, with a callback of their own. Both
 * callbacks are registered in the initialiser of a global constant, the counters only if the first
 * registration returned true. A new static of the layer needs its own line here, because nothing
 * in this code finds it by itself.
 */
#include "geometry/GGEO_PROCESSSTATE.h"

#include "basics/QvProcessState.h"
#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_MATERIAL.h"
#include "geometry/GGEO_MODELER.h"
#include "geometry/GGEO_MODELER_GEN_KEY.h"
#include "geometry/GGEO_ORTHO.h"
#include "geometry/GGEO_POLYMESH.h"
#include "geometry/GGEO_QE_EDGE.h"
#include "geometry/GGEO_RAY.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/GSITEM.h"
#include "geometry/QvGLProgramManager.h"
#include "geometry/QvInspectorSheet.h"

namespace {
using QvProcessState::Restore_StartValue;

void ResetHosts() {
  // An empty pointer uninstalls whatever host was set.
  QvItemHost::Set_spItemHost(boost::shared_ptr<QvItemHost>());
  QvFrameMeshHost::Set_spFrameMeshHost(boost::shared_ptr<QvFrameMeshHost>());
  QvGeoDrawHost::Set_spGeoDrawHost(boost::shared_ptr<QvGeoDrawHost>());
  QvTexCameraHost::Set_spHost(boost::shared_ptr<QvTexCameraHost>());
  QvTextureFrameBinder::Set_spBinder(boost::shared_ptr<QvTextureFrameBinder>());
  // The image maker is installed by a static initialiser of the images layer, not by default: the
  // one the process started with goes back.
  static const boost::shared_ptr<QvTextureImageMaker> s_spStartMaker = QvTextureImageMaker::Get_spMaker();
  // The static above is filled on the first call of this function and never again, so that call
  // has to happen before anyone installs another maker; otherwise the replacement would be taken
  // for the starting one.
  QvTextureImageMaker::Set_spMaker(s_spStartMaker);
  QvGeoUtils::Set_fnResourceFile({});
  QvIsectPt::VolPtsImp::Set_fnHairplugOf({});
  QvInstrumentTemplateReader::Set_spReader({});
}

// Not called by Reset_ProcessState; it is handed to Register_Counters, so the counters can be
// restored at a different moment from the rest.
void ResetItemCounts() {
  Restore_StartValue<QvItem::m_nAllocCount>();
  Restore_StartValue<QvItem::m_nNameCount>();
}

// Leaves out m_nAllocCount and m_nNameCount, which belong to the same class but go through
// ResetItemCounts.
void ResetItemBase() {
  Restore_StartValue<QvItem::m_bUseModifiedFlag>();
  Restore_StartValue<QvItem::m_bGenDefaultChildren>();
  Restore_StartValue<QvItem::m_systemInfo>();
  Restore_StartValue<QvItem::m_animInfo>();
  Restore_StartValue<QvItem::m_pipelineQV>();
  Restore_StartValue<QvItem::m_vGlobalViewDir>();
  Restore_StartValue<QvItem::m_fGlobalLightPos>();
  Restore_StartValue<QvItem::m_nglobal_lights>();
  Restore_StartValue<QvItem::m_eSystemState>();
  Restore_StartValue<QvItem::m_eTargetSectionTrack>();
  Restore_StartValue<QvItem::m_eTargetPatternUse>();
  Restore_StartValue<QvItem::m_bUpdatingPreview>();
}

void ResetScene() {
  Restore_StartValue<QvGeometry::m_bRendering>();
  Restore_StartValue<QvGeometry::m_spRenderingChange>();
  Restore_StartValue<QvGeometry::m_bCameraReset_InGenInstrument>();
  Restore_StartValue<QvGeometry::m_ePreviewBackground>();
  Restore_StartValue<QvGeometry::m_bDrawingGeoPreview>();
  Restore_StartValue<QvGeometry::m_eActiveFloatingBox>();
  Restore_StartValue<QvSafeFrame::m_nRenderNx>();
  Restore_StartValue<QvSafeFrame::m_nRenderNy>();
  Restore_StartValue<QvCamera::m_spGrid>();
  // The scene box is reached through a setter, so it is cleared with null rather than restored by
  // name; QvOrtho below has its own box and needs the same.
  QvCamera::Set_SceneBBox(nullptr);
  Restore_StartValue<QvOrtho::m_ZoomStep>();
  Restore_StartValue<QvOrtho::m_PanStep>();
  Restore_StartValue<QvOrtho::m_spGrid>();
  Restore_StartValue<QvOrtho::m_vRotatePt>();
  Restore_StartValue<QvOrtho::m_vSpherePos>();
  Restore_StartValue<QvOrtho::m_bShowSpherePos>();
  QvOrtho::Set_SceneBBox(nullptr);
  Restore_StartValue<QvRay::m_ntagCount>();
  Restore_StartValue<QvInspectorPage::m_itab>();
  Restore_StartValue<QvGeoUtils::m_nPolyCount>();
  Restore_StartValue<QvGeoUtils::m_wszCurrentMesh>();
  Restore_StartValue<QvGeoUtils::m_wszBiggestMesh>();
  Restore_StartValue<QvGeoUtils::m_bShowGLStatistics>();
  Restore_StartValue<QvMaterial::m_eActiveTexture>();
  Restore_StartValue<QvPolyMesh::m_zisel_face>();
  Restore_StartValue<QvPolyMesh::m_zisel_vertex>();
  Restore_StartValue<QvQeEdge::nextID>();
  // Instrument models kept from an earlier scene would stand in for generating one.
  QvGeoModeler::Get_spGeoModeler()->Forget_Instruments();
}
}  // namespace

// Hosts go first, so by the time ResetScene empties the modeler's instrument cache the template
// reader has already been uninstalled.
void QvGeometryState::Reset_ProcessState() {
  ResetHosts();
  ResetItemBase();
  ResetScene();
  // Programs built from another test's resource folder are not this one's.
  QvGLProgramManager::Reset_ProcessState();
}

// The library's link options name this registrar (cmake/QvTargets.cmake), which keeps the file in
// every program that links the layer.
extern "C" const bool qvProcessState_geometry =
    QvProcessState::Register(QV_PROCESSLAYER_GEOMETRY, &QvGeometryState::Reset_ProcessState) &&
    QvProcessState::Register_Counters(QV_PROCESSLAYER_GEOMETRY, &ResetItemCounts);
