// The texture manager: the atlas table and its slots, the registry of GL texture objects and the
// texture camera.
//
// Sections:
// ---- Atlas table ----
// ---- Manager and hosts ----
// ---- UI atlases ----
// ---- Texture registry ----
// ---- Texture camera ----
#include "geometry/QvGLTextureManager.h"

#include "basics/QvOSDependent.h"
#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_CAMERA.h"
#include "geometry/GSITEM_MAKE.h"
#include "geometry/QvGLTexture.h"
#include "maths/MMATRIXH.h"
#include "maths/MVECTOR.h"

#include <GL/gl.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>

// ---- Atlas table ----------------------------------------------------------------------------------

namespace {

// Looked up by position: Get_pUITexInfo takes the enum value as the index, so a row's place must
// equal its m_eTextureUI value, and a new enum value needs its row at the same place. Too many
// rows fail to compile, but too few do not: the missing ones would be zero-filled with empty
// names.
const QvUITexInfo s_uitex_info[QvGLTextureManager::kUITexCount] = {
    {QV_GLTEXTUREUI_SPLASH, 512, 512, L"kd_splash.xim", 1.0f, L"SPLASH", 0.5f, 0.5f},
    {QV_GLTEXTUREUI_MAIN, 512, 512, L"kd_texmap_main.xim", 1.0f, L"GUI MAIN", 0.5f, 0.5f},
    {QV_GLTEXTUREUI_CIRCLE, 512, 512, L"kd_texmap_circle.xim", 1.0f, L"GUI CIRCLE", 0.5f, 0.5f},
    {QV_GLTEXTUREUI_MEDIA_SLIDE, 512, 512, L"kd_texmap_org_media_slide.xim", 1.0f, L"GUI ORG_MEDIA_SLIDE", -0.18f, 0.16f},
    {QV_GLTEXTUREUI_MEDIA_AUDIO, 512, 512, L"kd_texmap_org_media_audio.xim", 1.0f, L"GUI ORG_MEDIA_AUDIO", -0.11f, 0.32f},
    {QV_GLTEXTUREUI_MEDIA_MIDI, 512, 512, L"kd_texmap_org_media_midi.xim", 1.0f, L"GUI ORG_MEDIA_MIDI", -0.05f, -0.02f},
    {QV_GLTEXTUREUI_MEDIA_IMAGE, 512, 512, L"kd_texmap_org_media_image.xim", 1.0f, L"GUI ORG_MEDIA_IMAGE", -0.32f, 0.18f},
    {QV_GLTEXTUREUI_MEDIA_GEOMETRY, 512, 512, L"kd_texmap_org_media_geometry.xim", 1.0f, L"GUI ORG_MEDIA_GEOMETRY",
     -0.32f, 0.18f},
    {QV_GLTEXTUREUI_MEDIA_NOTATION, 512, 512, L"kd_texmap_org_media_notation.xim", 1.0f, L"GUI ORG_MEDIA_NOTATION",
     -0.11f, 0.32f},
    {QV_GLTEXTUREUI_HUD, 512, 512, L"kd_texmap_hud.xim", 1.0f, L"GUI HUD", 0.5f, 0.5f},
    {QV_GLTEXTUREUI_HUD_WHITE, 512, 512, L"kd_texmap_hudwhite.xim", 1.0f, L"GUI HUDWHITE", 0.5f, 0.5f},
    {QV_GLTEXTUREUI_PLATE, 512, 512, L"kd_texmap_plate.xim", 1.0f, L"GUI PLATE", 0.5f, 0.5f},
    {QV_GLTEXTUREUI_PLATE_WHITE, 512, 512, L"kd_texmap_platewhite.xim", 1.0f, L"GUI PLATE WHITE", 0.5f, 0.5f},
    {QV_GLTEXTUREUI_PLATE_BACK, 512, 512, L"kd_texmap_plateback.xim", 1.0f, L"GUI PLATE BACK", 0.5f, 0.5f},
    {QV_GLTEXTUREUI_MISC, 512, 512, L"kd_texmap_misc.xim", 1.0f, L"GUI MISC", 0.5f, 0.5f},
    {QV_GLTEXTUREUI_HUD_EXTRA, 512, 512, L"kd_texmap_hudextra.xim", 1.0f, L"GUI HUDEXTRA", 0.5f, 0.5f},
    {QV_GLTEXTUREUI_NPOT_A, 480, 362, L"kd_texmap_npot_a.xim", 0.0f, L"GUI NPOT A", 0.5f, 0.5f},
    {QV_GLTEXTUREUI_NPOT_B, 1400, 700, L"kd_texmap_npot_b.xim", 0.0f, L"GUI NPOT B", 0.5f, 0.5f},
    {QV_GLTEXTUREUI_GALLERY_TEMPL, 512, 512, L"kd_texmap_gallery_layouts.xim", 1.0f, L"GUI GALLERY LAYOUT", 0.5f, 0.5f},
    {QV_GLTEXTUREUI_GALLERY_INSTR, 512, 512, L"kd_texmap_gallery_instruments.xim", 1.0f, L"GUI GALLERY INSTR", 0.5f,
     0.5f},
    {QV_GLTEXTUREUI_MEDIA, 512, 512, L"kd_texmap_media.xim", 1.0f, L"GUI MEDIA", 0.5f, 0.5f},
    {QV_GLTEXTUREUI_RADAR_FRAMES, 512, 512, L"kd_texmap_radar_frames.xim", 1.0f, L"GUI RADAR FRAMES", 0.5f, 0.5f},
    {QV_GLTEXTUREUI_CELLS, 512, 512, L"kd_texmap_cells.xim", 1.0f, L"GUI CELLS", 0.5f, 0.5f},
    {QV_GLTEXTUREUI_INSTR_FOCUS, 512, 512, L"kd_texmap_instr_focus.xim", 1.0f, L"GUI INSTR FOCUS", 0.5f, 0.5f},
    {QV_GLTEXTUREUI_ROTATING, 512, 512, L"", 0.0f, L"GUI ROTATING", 0.5f, 0.5f},
    {QV_GLTEXTUREUI_GENERIC, 512, 512, L"", 0.0f, L"GENERIC", 0.5f, 0.5f},
};

// Which atlas holds each skin element, by ranges of the element's value (last element of a range).
struct QvSubTextureRange {
  // Inclusive upper end; the range starts one past the previous row's m_iLast, or at 0 for the
  // first row.
  int m_iLast;
  qvGLTextureUI m_eAtlas;
};
// Rows must stay in ascending order of m_iLast, because the lookup takes the first row whose end
// is not below the element. Element 106 passes the rows ending at 37, 38, 70, 74 and 105 and stops
// at 107, the plate atlas. An atlas may own several separate ranges, as the plate does with
// 106..107 and 112..117. The last end, 198, has to match kSubTextureCount - 1.
const QvSubTextureRange s_aSubTextureRanges[] = {
    {37, QV_GLTEXTUREUI_MAIN},          {38, QV_GLTEXTUREUI_SPLASH},       {70, QV_GLTEXTUREUI_CIRCLE},
    {74, QV_GLTEXTUREUI_HUD},           {105, QV_GLTEXTUREUI_HUD_WHITE},   {107, QV_GLTEXTUREUI_PLATE},
    {109, QV_GLTEXTUREUI_PLATE_WHITE},  {111, QV_GLTEXTUREUI_PLATE_BACK},  {117, QV_GLTEXTUREUI_PLATE},
    {145, QV_GLTEXTUREUI_MISC},         {148, QV_GLTEXTUREUI_HUD_EXTRA},   {155, QV_GLTEXTUREUI_CIRCLE},
    {156, QV_GLTEXTUREUI_GALLERY_TEMPL}, {157, QV_GLTEXTUREUI_GALLERY_INSTR}, {165, QV_GLTEXTUREUI_GALLERY_TEMPL},
    {180, QV_GLTEXTUREUI_MEDIA},        {181, QV_GLTEXTUREUI_RADAR_FRAMES}, {197, QV_GLTEXTUREUI_CELLS},
    {198, QV_GLTEXTUREUI_INSTR_FOCUS},
};

// Compared as int so that a negative id cast to the enum is refused as well as one past the table.
// The methods that index the slots or the table rely on this test.
bool Get_bValidUITex(qvGLTextureUI e) { return static_cast<int>(e) >= 0 && static_cast<int>(e) < QvGLTextureManager::kUITexCount; }

// The texture camera's state; the drawing thread owns it.
bool s_bTexCamera = false;
// A shared pointer, so the item stays alive here until another item, or an empty pointer, is set.
boost::shared_ptr<QvItem> s_spItem;
boost::shared_ptr<QvCamera> s_spTexCamera;
// Width and height of the work view in pixels as of the last TexCamera_Reset. They are zero before
// it, which makes TexCamera_ApplyTransfo leave its corners alone.
float s_fNx = 0.0f;
float s_fNy = 0.0f;
QvVector4f s_vCenterPt(0.0, 0.0, 0.0, 1.0);
// Distance from the eye to the centre point along z, set by TexCamera_Reset to twice the longer
// side of the work view.
float s_fDist_camera = 0.0f;

// The function-local static is built on the first call, so a host can be installed or asked for
// during another file's static initialisation. Returning a reference lets Set_spHost replace the
// pointer in place.
boost::shared_ptr<QvTexCameraHost>& InstalledCameraHost() {
  static boost::shared_ptr<QvTexCameraHost> s_spHost = boost::make_shared<QvTexCameraHost>();
  return s_spHost;
}

// Lets a shared_ptr refer to the process's manager without deleting it when the last copy goes.
struct QvNullDeleter {
  void operator()(const void*) const {}
};

}  // namespace

// ---- Manager and hosts ----------------------------------------------------------------------------

boost::shared_ptr<QvTexCameraHost> QvTexCameraHost::Get_spHost() { return InstalledCameraHost(); }

void QvTexCameraHost::Set_spHost(const boost::shared_ptr<QvTexCameraHost>& spHost) {
  // An empty pointer becomes a fresh default host, which lets callers use Get_spHost() without a
  // null test.
  InstalledCameraHost() = spHost ? spHost : boost::make_shared<QvTexCameraHost>();
}

QvGLTextureManager::QvGLTextureManager() = default;

QvGLTextureManager::~QvGLTextureManager() {
  // The slots are emptied while the registry still exists, since a texture freed here may take its
  // GL name out of it. Reads ahead still going are waited for afterwards, when the futures from
  // std::async are destroyed as members.
  for (int zi = kUITexCount - 1; zi >= 0; --zi) m_spUITex[static_cast<std::size_t>(zi)].reset();
  m_mwpTexObjects.clear();
}

boost::shared_ptr<QvGLTextureManager> QvGLTextureManager::Get_spGLTextureManager() {
  // Never destroyed: textures that static holders free during exit still deregister from it.
  static QvGLTextureManager* const s_pGLTextureManager = new QvGLTextureManager();
  // Each call builds a new shared_ptr with its own count, so use_count() tells nothing about how
  // many holders the manager has.
  return boost::shared_ptr<QvGLTextureManager>(s_pGLTextureManager, QvNullDeleter());
}

// ---- UI atlases -----------------------------------------------------------------------------------

const QvUITexInfo* QvGLTextureManager::Get_pUITexInfo(qvGLTextureUI eTextureUI) {
  // The result points into the static table, so the caller must not free it.
  return Get_bValidUITex(eTextureUI) ? &s_uitex_info[eTextureUI] : nullptr;
}

boost::shared_ptr<QvGLTexture> QvGLTextureManager::UITex_Get(qvGLTextureUI eTextureUI) {
  if (!Get_bValidUITex(eTextureUI)) return {};
  // A reference to the slot, so the assignment below fills the cache itself. When UITex_New fails,
  // the slot stays empty and the next call tries again.
  boost::shared_ptr<QvGLTexture>& spSlot = m_spUITex[static_cast<std::size_t>(eTextureUI)];
  if (!spSlot) spSlot = UITex_New(eTextureUI);
  return spSlot;
}

// Builds a texture without storing it; UITex_Get puts it into the slot. It does use up a pending
// read ahead, so a second call for the same atlas goes to the file.
boost::shared_ptr<QvGLTexture> QvGLTextureManager::UITex_New(qvGLTextureUI eTextureUI) {
  const QvUITexInfo* pInfo = Get_pUITexInfo(eTextureUI);
  if (!pInfo) return {};
  const boost::shared_ptr<QvGLTexture> spTexture = boost::make_shared<QvGLTexture>(eTextureUI);
  std::future<QvXimPixels>& fReadAhead = m_afReadAhead[static_cast<std::size_t>(eTextureUI)];
  // get() blocks until the reading thread is done and leaves the future invalid, so the pixels are
  // used at most once. If they do not fit the row or InitTex_Xim refuses them, control falls
  // through to the ordinary path below.
  if (fReadAhead.valid()) {
    // The pixels read ahead become the atlas's own and go to GL once, with no blank image first.
    QvXimPixels pixels = fReadAhead.get();
    if (pixels.nNx == static_cast<std::uint32_t>(pInfo->m_nNx) && pixels.nNy == static_cast<std::uint32_t>(pInfo->m_nNy) &&
        pixels.nBytesPerPixel == 4 &&
        spTexture->InitTex_Xim(pInfo->m_wszName.c_str(), std::move(pixels), QV_TEXFUNCTION_REPLACE, pInfo->m_fPriority))
      return spTexture;
  }
  // A texture that GL refuses (no context) still holds its pixels for the previews.
  if (!spTexture->InitTex(pInfo->m_wszName.c_str(), false, static_cast<unsigned>(pInfo->m_nNx),
                          static_cast<unsigned>(pInfo->m_nNy), 4, QV_TEXFUNCTION_REPLACE, false, false, true, 0,
                          pInfo->m_fPriority) &&
      !spTexture->InitTex(pInfo->m_wszName.c_str(), true, static_cast<unsigned>(pInfo->m_nNx),
                          static_cast<unsigned>(pInfo->m_nNy), 4, QV_TEXFUNCTION_REPLACE, false, false, false, 0,
                          pInfo->m_fPriority))
    return {};
  // An atlas without a file, such as the rotating one, is returned as created, to be drawn at run
  // time.
  if (pInfo->m_wszFileName.empty()) return spTexture;
  const std::wstring wszPath = QvOSDependent::Get_spOSDependent()->Get_wszOSCompleteFileName(
      QV_PREDEFDIR_RESOURCES, pInfo->m_wszFileName.c_str());
  // A failed read drops the new texture, so the caller gets an empty pointer and not a blank
  // atlas.
  if (!spTexture->Read(wszPath.c_str(), true)) return {};
  return spTexture;
}

// Call it on the main thread: it tests the slots and stores the futures without a lock. UITex_New
// later collects the results.
void QvGLTextureManager::UITex_ReadAhead(std::initializer_list<qvGLTextureUI> leTexturesUI) {
  // No read outlives the process's exit: the process's manager is never destroyed, so the exit
  // waits for the reads still going (the handler runs before what was made before it is undone).
  static const bool s_bWaitAtExit = std::atexit([] {
    // wait() and not get(), so the pixels stay in the future and only the thread's end is awaited.
    // The handler is registered once, on the first call, and covers the process's manager alone.
    for (std::future<QvXimPixels>& fRead : Get_spGLTextureManager()->m_afReadAhead)
      if (fRead.valid()) fRead.wait();
  }) == 0;
  (void)s_bWaitAtExit;
  for (const qvGLTextureUI eTextureUI : leTexturesUI) {
    const QvUITexInfo* pInfo = Get_pUITexInfo(eTextureUI);
    if (!pInfo || pInfo->m_wszFileName.empty()) continue;
    const std::size_t zi = static_cast<std::size_t>(eTextureUI);
    // Also handles an atlas listed twice: the second time its future is already valid. Overwriting
    // a running read would make this thread wait for it.
    if (m_spUITex[zi] || m_afReadAhead[zi].valid()) continue;
    // The path is made here: the thread reads a file and touches nothing else.
    const std::wstring wszPath = QvOSDependent::Get_spOSDependent()->Get_wszOSCompleteFileName(
        QV_PREDEFDIR_RESOURCES, pInfo->m_wszFileName.c_str());
    // launch::async forces a real thread; the default policy could put the read off until get().
    // The path is captured by copy because the local is gone before the thread may finish.
    m_afReadAhead[zi] = std::async(std::launch::async, [wszPath] {
      QvXimPixels pixels;
      if (!QvGLTexture::Parse_XIM(wszPath.c_str(), &pixels)) return QvXimPixels();
      return pixels;
    });
  }
}

// Replaces the slot's texture, or empties the slot when given an empty pointer; other holders keep
// the old texture alive. Dropping a read still in progress blocks until its thread ends, as the
// future comes from std::async.
void QvGLTextureManager::UITex_Set(qvGLTextureUI eTextureUI, const boost::shared_ptr<QvGLTexture>& spTexture) {
  if (!Get_bValidUITex(eTextureUI)) return;
  const std::size_t zi = static_cast<std::size_t>(eTextureUI);
  m_spUITex[zi] = spTexture;
  // A read ahead of the file is of no more use: a removed atlas is read again from its file.
  if (m_afReadAhead[zi].valid()) m_afReadAhead[zi] = std::future<QvXimPixels>();
}

// The next UITex_Get makes the atlas anew.
void QvGLTextureManager::UITex_Remove(qvGLTextureUI eTextureUI) { UITex_Set(eTextureUI, {}); }

int QvGLTextureManager::Get_eUITex_Of_SubTexture(int eSubTexture) {
  if (eSubTexture < 0 || eSubTexture >= kSubTextureCount) return -1;
  for (const QvSubTextureRange& range : s_aSubTextureRanges)
    if (eSubTexture <= range.m_iLast) return range.m_eAtlas;
  // Reached only if kSubTextureCount grows past the last range of the table.
  return -1;
}

// May read a file, since UITex_Get makes the atlas on first use. Empty both for an element outside
// the table and for an atlas that could not be made.
boost::shared_ptr<QvGLTexture> QvGLTextureManager::UITex_SubTexture_To_TextureUI(int eSubTexture) {
  const int eAtlas = Get_eUITex_Of_SubTexture(eSubTexture);
  if (eAtlas < 0) return {};
  return UITex_Get(static_cast<qvGLTextureUI>(eAtlas));
}

// ---- Texture registry -----------------------------------------------------------------------------

void QvGLTextureManager::TexObjects_Add(unsigned nGLName, const boost::shared_ptr<QvGLTexture>& spTexture) {
  // Held weakly, so registering does not keep a texture alive. Adding a name again replaces its
  // entry, which suits GL reusing the names of deleted textures.
  m_mwpTexObjects[nGLName] = spTexture;
}

// An unknown name is ignored, as erase by key then removes nothing.
void QvGLTextureManager::TexObjects_Remove(unsigned nGLName) { m_mwpTexObjects.erase(nGLName); }

boost::shared_ptr<QvGLTexture> QvGLTextureManager::Get_spTexObject(unsigned nGLName) {
  const auto it = m_mwpTexObjects.find(nGLName);
  // Empty for an unknown name and also for an entry whose texture has died; the caller cannot tell
  // the two apart.
  return it == m_mwpTexObjects.end() ? boost::shared_ptr<QvGLTexture>() : it->second.lock();
}

// Meant for walking the registry from 0 up to Get_nTexObjects(). The index is a position in the
// map, not a name, and shifts when textures are added or removed. A dead entry still returns true,
// with an empty texture.
bool QvGLTextureManager::Get_spTexObject(int n, unsigned* pnGLName, boost::shared_ptr<QvGLTexture>* pspTexture) {
  if (n < 0 || static_cast<std::size_t>(n) >= m_mwpTexObjects.size()) return false;
  auto it = m_mwpTexObjects.begin();
  // Map iterators step one at a time, so the cost grows with n.
  std::advance(it, n);
  if (pnGLName) *pnGLName = it->first;
  if (pspTexture) *pspTexture = it->second.lock();
  return true;
}

std::wstring QvGLTextureManager::Get_wszTexObject(int n) {
  unsigned nGLName = 0;
  boost::shared_ptr<QvGLTexture> spTexture;
  if (!Get_spTexObject(n, &nGLName, &spTexture) || !spTexture) return L"Entry not found";
  GLfloat fPriority = 0.0f;
  GLint iResident = 0;
  // The parameter queries read the bound texture, hence the bind. Afterwards texture 0 is bound,
  // not the one bound before, so a caller in the middle of drawing must bind its own again.
  glBindTexture(GL_TEXTURE_2D, nGLName);
  glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_PRIORITY, &fPriority);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_RESIDENT, &iResident);
  glBindTexture(GL_TEXTURE_2D, 0);
  wchar_t wszLine[512];
  std::swprintf(wszLine, sizeof(wszLine) / sizeof(wszLine[0]),
                L"TexObject %02i -- nTexName: %i, GLTexture: %i x %i, priority In: %2.1f, GL priority: %2.1f, GL resident: ",
                n, static_cast<int>(nGLName), static_cast<int>(spTexture->m_nNx), static_cast<int>(spTexture->m_nNy),
                static_cast<double>(spTexture->m_fPriority), static_cast<double>(fPriority));
  // The hint is appended outside the fixed buffer, so its length is not limited by the 512
  // characters.
  return std::wstring(wszLine) + (iResident ? L"true" : L"false") + L", Hint: " + spTexture->Get_wszHint();
}

// ---- Texture camera -------------------------------------------------------------------------------

bool QvGLTextureManager::TexCamera_Get_bOn() { return s_bTexCamera; }
void QvGLTextureManager::TexCamera_Set_bOn(bool bOn) { s_bTexCamera = bOn; }
boost::shared_ptr<QvItem> QvGLTextureManager::TexCamera_Get_spItem() { return s_spItem; }
// Changes the item only; the camera keeps its aim until TexCamera_Reset.
void QvGLTextureManager::TexCamera_Set_spItem(const boost::shared_ptr<QvItem>& spItem) { s_spItem = spItem; }
boost::shared_ptr<QvItem> QvGLTextureManager::TexCamera_Get_spCamera() { return s_spTexCamera; }

// Judged from the current item at each call; false when there is none.
bool QvGLTextureManager::TexCamera_Get_bFlipping() {
  return s_spItem && s_spItem->Get_eItemType() == QV_ITEMTYPE_SECTION;
}

// Call it again when the work view changes size or place, because TexCamera_ApplyTransfo uses the
// size and aim stored here.
void QvGLTextureManager::TexCamera_Reset(const boost::shared_ptr<QvItem>& spItem) {
  s_spItem = spItem;
  // Starts as an inverted box, so one the host leaves unfilled fails the ordering test below.
  int aiBox[4] = {0, 0, -1, -1};
  const bool bBox = QvTexCameraHost::Get_spHost()->Get_bWorkViewBox(aiBox);
  int iXMin = 0, iYMin = 0, nWidth = 0, nHeight = 0;
  if (bBox && aiBox[0] <= aiBox[2] && aiBox[1] <= aiBox[3]) {
    iXMin = aiBox[0];
    iYMin = aiBox[1];
    nWidth = aiBox[2] - aiBox[0];
    nHeight = aiBox[3] - aiBox[1];
  }
  s_fNx = static_cast<float>(nWidth);
  s_fNy = static_cast<float>(nHeight);
  // For a box of 100, 50, 900, 650 the size is 800 x 600, the centre (500, 350) and the distance
  // 1600, which puts the eye at (500, 350, -1600).
  s_vCenterPt = QvVector4f(static_cast<float>(iXMin + nWidth * 0.5f), static_cast<float>(iYMin + nHeight * 0.5f), 0.0, 1.0);
  s_fDist_camera = 2.0f * static_cast<float>(std::max(nWidth, nHeight));
  if (!s_spTexCamera) {
    s_spTexCamera = Make<QvCamera>();
  }
  QvCamera& camera = *s_spTexCamera;
  // Here and below, the camera is written and marked modified only when a value really changes, so
  // a reset with the same box leaves its modified state alone.
  if (camera.Get_fFov() != 30.0) {
    camera.Set_fFov(30.0);
    camera.Set_bModified(true);
  }
  const QvVector4f vEye(s_vCenterPt.m_fX, s_vCenterPt.m_fY, 0.0 - s_fDist_camera, 1.0);
  const QvVector4f vUp(0.0, 1.0, 0.0, 1.0);
  // Exact comparison without a tolerance: any difference in the four components counts as a
  // change.
  auto Differs = [](const QvVector4f& a, const QvVector4f& b) {
    return a.m_fX != b.m_fX || a.m_fY != b.m_fY || a.m_fZ != b.m_fZ || a.m_fW != b.m_fW;
  };
  if (Differs(camera.m_vPos, vEye)) {
    camera.m_vPos = vEye;
    camera.UpdateTransform();
    camera.Set_bModified(true);
  }
  if (Differs(camera.m_vTarget, s_vCenterPt)) {
    camera.m_vTarget = s_vCenterPt;
    camera.UpdateTransform();
    camera.Set_bModified(true);
  }
  if (Differs(camera.m_vUp, vUp)) {
    camera.m_vUp = vUp;
    camera.UpdateTransform();
    camera.Set_bModified(true);
  }
}

// Works in place, in three steps: the corners go from window pixels to 3D, are turned about the
// pivot, and are projected back to window pixels.
void QvGLTextureManager::TexCamera_ApplyTransfo(QvVector4f* pCorners) {
  if (!pCorners || !s_spItem || !s_spTexCamera) return;
  QvBBox* pBox = s_spItem->Get_pbbox(QV_ITEMBBOX_SCREEN);
  const int nNx = static_cast<int>(s_fNx), nNy = static_cast<int>(s_fNy);
  // Get_pbbox may give null, and a view under 2 pixels on a side cannot be mapped. Nothing has
  // been written to the corners yet.
  if (!pBox || nNx < 2 || nNy < 2) return;
  const int eDrawMode = QvTexCameraHost::Get_spHost()->Get_eGeoDrawMode();
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0, zmin = 0, zmax = 0;
  pBox->Get(&xmin, &xmax, &ymin, &ymax, &zmin, &zmax);
  // Draw mode 0 turns about the middle of the item's screen box; the other modes turn about its
  // ymin edge, centred in x.
  QvVector4f vPivot((xmin + xmax) / 2.0, eDrawMode == 0 ? (ymin + ymax) / 2.0 : ymin, 0.0, 1.0);
  s_spTexCamera->Get_2d_To_3d(nNx, nNy, 1, &vPivot);
  // The pivot and the corners must pass through the same conversion, so that the rotation takes
  // place in one space.
  s_spTexCamera->Get_2d_To_3d(nNx, nNy, 4, pCorners);
  // Flip fraction to degrees: 0.5 gives 90, the quad seen edge-on, and 1 gives 180.
  const double a = static_cast<double>(s_spItem->Get_fAnimatedFlip()) * 180.0;
  // The second translation keeps the pivot's z: the box turns in the window plane's depth.
  const QvMatrix4f mTo(vPivot.m_fX, vPivot.m_fY, vPivot.m_fZ, QV_TRANSFORM_TRANSLATION);
  // The angle goes into the first rotation component in draw mode 0 and into the second otherwise,
  // in step with the choice of pivot above.
  const QvMatrix4f mRotate(eDrawMode == 0 ? a : 0.0, eDrawMode == 0 ? 0.0 : a, 0.0, QV_TRANSFORM_ROTATION);
  const QvMatrix4f mFrom(-vPivot.m_fX, -vPivot.m_fY, vPivot.m_fZ, QV_TRANSFORM_TRANSLATION);
  const QvMatrix4f m = mTo * mRotate * mFrom;
  auto Apply = [](const QvMatrix4f& mat, QvVector4f* pv) {
    QvVector4f v = mat.MultVec(pv);
    // Divides by w to return to plain coordinates with w = 1, which the projection needs for its
    // perspective. A w of zero is left undivided.
    if (v.m_fW != 0.0) {
      v.m_fX /= v.m_fW;
      v.m_fY /= v.m_fW;
      v.m_fZ /= v.m_fW;
      v.m_fW = 1.0;
    }
    *pv = v;
  };
  for (int zi = 0; zi < 4; ++zi) Apply(m, &pCorners[zi]);
  if (!s_spTexCamera->GenCurrentTransform_GDI(1, 1, nNx, nNy, nNx, nNy, 0, 0)) return;
  // m_pipelineQV is static state shared by the items, so its global matrix is read right after the
  // call above succeeds, before other drawing can replace it.
  for (int zi = 0; zi < 4; ++zi) Apply(QvItem::m_pipelineQV.m_mGlobal, &pCorners[zi]);
}

// Draws into the current frame buffer and copies the result into the atlas, so it needs a current
// GL context.
bool QvGLTextureManager::TexCamera_GenRotatingTex() {
  if (!TexCamera_Get_bFlipping()) return false;
  const boost::shared_ptr<QvGLTexture> spAtlas = UITex_Get(QV_GLTEXTUREUI_ROTATING);
  if (!spAtlas) return false;
  GLint aiViewport[4] = {0, 0, 0, 0};
  // Saved because the drawing uses a viewport of the atlas's size. Each return after this point
  // has to put it back.
  glGetIntegerv(GL_VIEWPORT, aiViewport);
  glViewport(0, 0, static_cast<GLsizei>(spAtlas->m_nNx), static_cast<GLsizei>(spAtlas->m_nNy));
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  // Clears to fully transparent, so the parts the section does not cover stay see-through in the
  // atlas. glClear is not limited by the viewport: what was already drawn in the buffer is lost.
  // The clear colour also stays set.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  QvBBox* pBox = s_spItem->Get_pbbox(QV_ITEMBBOX_SCREEN);
  if (!pBox) {
    glViewport(aiViewport[0], aiViewport[1], aiViewport[2], aiViewport[3]);
    return false;
  }
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0, zmin = 0, zmax = 0;
  pBox->Get(&xmin, &xmax, &ymin, &ymax, &zmin, &zmax);
  const bool bDrawMode0 = QvTexCameraHost::Get_spHost()->Get_eGeoDrawMode() == 0;
  // The section gets the extent of its screen box as its size and is drawn from the origin,
  // wherever the box lies in the window. The result is not tested: a host that draws nothing
  // leaves the cleared picture to be copied.
  QvTexCameraHost::Get_spHost()->Draw_GL_SECTION(s_spItem, static_cast<float>(xmax - xmin),
                                                 static_cast<float>(ymax - ymin), bDrawMode0);
  // Must come before the viewport is restored and before anything else is drawn, as it takes its
  // picture from the frame buffer.
  spAtlas->CopyTexImage2D();
  glViewport(aiViewport[0], aiViewport[1], aiViewport[2], aiViewport[3]);
  return true;
}
