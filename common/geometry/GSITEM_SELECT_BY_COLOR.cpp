// Colour-id picking: every drawable item gets a colour of its own, a map leads from the colour's
// text key back to the item, and a pick redraws the last frame in those colours and reads back
// the pixel under the pointer. Colours of items that are removed or die go back into use.
//
// Sections:
// ---- The colour map ----
// ---- The item being drawn ----
// ---- The select context ----
// ---- The pick ----
// ---- The host's default answers for picking ----
#include "geometry/GSITEM_SELECT_BY_COLOR.h"

#include "basics/QvSystemLog.h"
#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GSITEM.h"
#include "geometry/GSITEM_HOST.h"

#include <GL/gl.h>


#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <map>
#include <memory>
#include <mutex>
#include <functional>
#include <utility>
#include <vector>

namespace {

// Colours are numbered c0 + 256·c1 + 65536·c2 (red, green, blue counters); 0 is "no colour".
constexpr std::uint32_t kColorCodeEnd = 1u << 24;

// The process-wide state of the colour map. Created once and never destroyed, so that items dying
// during static destruction can still unregister.
struct qvColorMap {
  // Items may die on any thread; the lock is recursive because releasing an item's last owner
  // inside a locked section unregisters it again.
  std::recursive_mutex m_kMutex;
  std::uint32_t m_nColorID[3] = {1, 0, 0};
  // By colour code: every item registers and unregisters here, so no key text is made for it.
  // Codes are handed out densely from 1, so a table indexed by code holds them: a hash map of
  // them made a node and, as it grew, rehashed every item of a model of many groups or a score of
  // many notes while it was read. The table is kept in pages of 4,096 slots, each slot the item's
  // weak link alone (in use while the link is not empty, even once its item has died): one
  // growing array of them moved every slot at each doubling and, with its spare room, weighed
  // twice what the slots in use do while a model of 80,000 groups was read.
  struct qvSlot {
    boost::weak_ptr<QvItem> wpItem;
    bool Get_bUsed() const { return !wpItem.empty(); }
  };
  static constexpr unsigned kPageBits = 12;
  static constexpr std::uint32_t kPageSlots = 1u << kPageBits;
  std::vector<std::unique_ptr<qvSlot[]>> m_vpPages;
  std::size_t m_nUsed = 0;
  // Colours given back by removed or dead items, handed out again before new ones, lowest first
  // (a heap of them: a code is given back once, when its slot is emptied). It always has room for
  // every code handed out, made when a new code is handed out: a code is given back by an item's
  // destructor, also while a read that ran out of memory lets its half-made scene go, and growing
  // the list there threw inside the destructor and ended the program.
  std::vector<std::uint32_t> m_vnFreeCodes;
  qvSlot* Slot(std::uint32_t nCode) {
    const std::size_t ziPage = nCode >> kPageBits;
    return ziPage < m_vpPages.size() ? &m_vpPages[ziPage][nCode & (kPageSlots - 1)] : nullptr;
  }
  qvSlot* Find(std::uint32_t nCode) {
    qvSlot* pSlot = Slot(nCode);
    return pSlot && pSlot->Get_bUsed() ? pSlot : nullptr;
  }
  void Put(std::uint32_t nCode, const boost::shared_ptr<QvItem>& spItem) {
    while ((nCode >> kPageBits) >= m_vpPages.size()) m_vpPages.push_back(std::make_unique<qvSlot[]>(kPageSlots));
    qvSlot& slot = *Slot(nCode);
    if (!slot.Get_bUsed()) ++m_nUsed;
    slot.wpItem = spItem;
  }
  void Empty(qvSlot* pSlot) {
    pSlot->wpItem = boost::weak_ptr<QvItem>();
    --m_nUsed;
  }
  std::uint32_t Get_nCodes() const { return static_cast<std::uint32_t>(m_vpPages.size() << kPageBits); }
  boost::weak_ptr<QvItem> m_wpDrawerItem;
  boost::shared_ptr<QvSelectContext> m_spSelectContext;
};

qvColorMap& ColorMap() {
  static qvColorMap* s_pColorMap = new qvColorMap();
  return *s_pColorMap;
}

typedef std::lock_guard<std::recursive_mutex> qvColorMapLock;

// The byte a colour component stands for: the nearest step of 1/255.
std::uint32_t ComponentByte(float f) {
  if (!(f > 0.0f)) return 0;
  if (f >= 1.0f) return 255;
  return static_cast<std::uint32_t>(std::lround(f * 255.0f));
}

float ByteComponent(std::uint32_t n) { return static_cast<float>(n / 255.0); }

std::uint32_t CodeOf(float r, float g, float b) {
  return ComponentByte(r) | (ComponentByte(g) << 8) | (ComponentByte(b) << 16);
}

std::uint32_t CodeOf(const QvId& id) { return CodeOf(id.m_fPickR, id.m_fPickG, id.m_fPickB); }

std::wstring KeyText(std::uint32_t nCode) {
  return QvItem::ColorMap_Get_wszKey_f(ByteComponent(nCode & 0xff), ByteComponent((nCode >> 8) & 0xff),
                                       ByteComponent((nCode >> 16) & 0xff));
}

void SetColor(QvId& id, std::uint32_t nCode) {
  id.m_fPickR = ByteComponent(nCode & 0xff);
  id.m_fPickG = ByteComponent((nCode >> 8) & 0xff);
  id.m_fPickB = ByteComponent((nCode >> 16) & 0xff);
}

// The next colour: a freed one first, else the counters' (c0 counts fastest). False once all
// 16,777,215 colours are in use. Out of memory for the free list's room, std::bad_alloc, nothing
// handed out.
bool AllocateCode(qvColorMap& cm, std::uint32_t* pnCode) {
  std::vector<std::uint32_t>& vnFree = cm.m_vnFreeCodes;
  if (!vnFree.empty()) {
    std::pop_heap(vnFree.begin(), vnFree.end(), std::greater<std::uint32_t>());
    *pnCode = vnFree.back();
    vnFree.pop_back();
    return true;
  }
  std::uint32_t* c = cm.m_nColorID;
  if (c[2] > 255) return false;
  // The codes handed out are those below the next one: room for all of them and this one.
  const std::size_t nHanded = static_cast<std::size_t>(c[0] | (c[1] << 8) | (c[2] << 16));
  if (vnFree.capacity() < nHanded) vnFree.reserve(std::min<std::size_t>(2 * nHanded, kColorCodeEnd));
  *pnCode = c[0] | (c[1] << 8) | (c[2] << 16);
  if (++c[0] == 256) {
    c[0] = 0;
    if (++c[1] == 256) {
      c[1] = 0;
      ++c[2];
    }
  }
  return true;
}

// Never allocates (the list has room for every code handed out), so never throws.
void FreeCode(qvColorMap& cm, std::uint32_t nCode) noexcept {
  if (nCode == 0 || nCode >= kColorCodeEnd || cm.m_vnFreeCodes.size() == cm.m_vnFreeCodes.capacity()) return;
  cm.m_vnFreeCodes.push_back(nCode);
  std::push_heap(cm.m_vnFreeCodes.begin(), cm.m_vnFreeCodes.end(), std::greater<std::uint32_t>());
}

// One pick pass: pick mode on, the caller's GL state, both matrix stacks and the software
// pipeline saved, the editable-item target kept; everything restored when the pass ends, however
// it ends.
class qvPickPass {
public:
  explicit qvPickPass(const boost::shared_ptr<QvItemHost>& spHost)
      : m_spHost(spHost) {
    QvItem::m_ePipeMode = 1;
    // Attributes first, so that the caller's matrix mode comes back with them.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    m_spHost->PushT1AndT2();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
  }
  ~qvPickPass() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    m_spHost->PopT2AndT1();
    glPopClientAttrib();
    glPopAttrib();
    QvItem::m_ePipeMode = 0;
  }
  qvPickPass(const qvPickPass&) = delete;
  qvPickPass& operator=(const qvPickPass&) = delete;

private:
  boost::shared_ptr<QvItemHost> m_spHost;
  const QvScopeEditableTarget m_keepEditable;
};

// Exactly the id colours reach the buffer: no blending, dithering, multisampling, smoothing,
// fog, texturing or logic op, every channel written, the whole buffer cleared to alpha 0.
void BeginIdColorFrame() {
  glDisable(GL_BLEND);
  glDisable(GL_DITHER);
  glDisable(GL_MULTISAMPLE);
  glDisable(GL_POINT_SMOOTH);
  glDisable(GL_LINE_SMOOTH);
  glDisable(GL_POLYGON_SMOOTH);
  glDisable(GL_FOG);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_COLOR_LOGIC_OP);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glShadeModel(GL_FLAT);
  glDisable(GL_LIGHTING);
  glEnable(GL_DEPTH_TEST);
  QvWindowDepth::Touch();
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_PACK_SKIP_ROWS, 0);
}

// One pixel as RGBA floats; a pixel outside the buffer reads as alpha 0.
void ReadPixel(int x, int y, float rgba[4]) {
  rgba[0] = rgba[1] = rgba[2] = rgba[3] = 0.0f;
  if (x < 0 || y < 0) return;
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_FLOAT, rgba);
}

// Kinds a point pick keeps even when they sit deep inside a slide or a scene.
bool Get_bPickedAsItself(qvItemType eType) {
  return eType == QV_ITEMTYPE_NOTE || eType == QV_ITEMTYPE_NOTATION || eType == QV_ITEMTYPE_STAFF ||
         eType == QV_ITEMTYPE_NOTE_GROUP || eType == QV_ITEMTYPE_SLIDE_TABLECELL;
}

}  // namespace

// ---- The colour map -----------------------------------------------------------------------------

void QvItem::ColorMap_Register(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return;
  qvColorMap& cm = ColorMap();
  qvColorMapLock lock(cm.m_kMutex);
  QvId& id = spItem->m_id;
  const std::uint32_t nOld = CodeOf(id);
  if (nOld != 0) {
    const qvColorMap::qvSlot* pSlot = cm.Find(nOld);
    if (pSlot && pSlot->wpItem.lock() == spItem) return;
  }
  std::uint32_t nCode = 0;
  if (!AllocateCode(cm, &nCode)) {
    SetColor(id, 0);
    QvSystemLog::Error(L"ColorMap: all pick colours are in use; " + id.GetIdString() + L" cannot be picked");
    return;
  }
  SetColor(id, nCode);
  cm.Put(nCode, spItem);
}

void QvItem::ColorMap_Remove(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return;
  qvColorMap& cm = ColorMap();
  qvColorMapLock lock(cm.m_kMutex);
  const std::uint32_t nCode = CodeOf(spItem->m_id);
  if (nCode == 0) return;
  if (qvColorMap::qvSlot* pSlot = cm.Find(nCode)) {
    const boost::shared_ptr<QvItem> spOwner = pSlot->wpItem.lock();
    // Another live item's colour is never taken from it.
    if (!spOwner || spOwner == spItem) {
      cm.Empty(pSlot);
      FreeCode(cm, nCode);
    }
  }
  SetColor(spItem->m_id, 0);
}

void QvItem::ColorMap_Release(const QvId& id) {
  const std::uint32_t nCode = CodeOf(id);
  if (nCode == 0) return;
  qvColorMap& cm = ColorMap();
  qvColorMapLock lock(cm.m_kMutex);
  qvColorMap::qvSlot* pSlot = cm.Find(nCode);
  if (!pSlot || !pSlot->wpItem.expired()) return;
  cm.Empty(pSlot);
  FreeCode(cm, nCode);
}

void QvItem::ColorMap_Clear() {
  qvColorMap& cm = ColorMap();
  std::vector<std::unique_ptr<qvColorMap::qvSlot[]>> vpOld;
  {
    qvColorMapLock lock(cm.m_kMutex);
    vpOld.swap(cm.m_vpPages);
    cm.m_nUsed = 0;
    // The room goes with the codes: the next ones handed out make it again.
    std::vector<std::uint32_t>().swap(cm.m_vnFreeCodes);
    cm.m_nColorID[0] = 1;
    cm.m_nColorID[1] = 0;
    cm.m_nColorID[2] = 0;
    cm.m_wpDrawerItem.reset();
  }
}

boost::shared_ptr<QvItem> QvItem::ColorMap_Get_spItem(float r, float g, float b) {
  const std::uint32_t nCode = CodeOf(r, g, b);
  if (nCode == 0) return {};
  boost::weak_ptr<QvItem> wpItem;
  {
    qvColorMap& cm = ColorMap();
    qvColorMapLock lock(cm.m_kMutex);
    const qvColorMap::qvSlot* pSlot = cm.Find(nCode);
    if (!pSlot) return {};
    wpItem = pSlot->wpItem;
  }
  return wpItem.lock();
}

boost::shared_ptr<QvItem> QvItem::ColorMap_Get_spIdOwner(QvId& id) {
  return ColorMap_Get_spItem(id.m_fPickR, id.m_fPickG, id.m_fPickB);
}

std::wstring QvItem::ColorMap_Get_wszKey_f(float r, float g, float b) {
  wchar_t wsz[96];
  std::swprintf(wsz, sizeof wsz / sizeof wsz[0], L"%1.3f,%1.3f,%1.3f", static_cast<double>(r),
                static_cast<double>(g), static_cast<double>(b));
  return wsz;
}

std::wstring QvItem::ColorMap_Get_wszKey_i(unsigned char r, unsigned char g, unsigned char b) {
  wchar_t wsz[32];
  std::swprintf(wsz, sizeof wsz / sizeof wsz[0], L"%i,%i,%i", static_cast<int>(r), static_cast<int>(g),
                static_cast<int>(b));
  return wsz;
}

unsigned QvItem::ColorMap_Get_nEntries() {
  qvColorMap& cm = ColorMap();
  qvColorMapLock lock(cm.m_kMutex);
  return static_cast<unsigned>(cm.m_nUsed);
}

void QvItem::ColorMap_PrintOut(std::wstring& wszOut) {
  std::vector<std::pair<std::wstring, boost::weak_ptr<QvItem>>> vEntries;
  {
    qvColorMap& cm = ColorMap();
    qvColorMapLock lock(cm.m_kMutex);
    for (std::uint32_t nCode = 0; nCode < cm.Get_nCodes(); ++nCode)
      if (const qvColorMap::qvSlot* pSlot = cm.Find(nCode)) vEntries.emplace_back(KeyText(nCode), pSlot->wpItem);
  }
  // In the order of the key texts, as the listing always showed them.
  std::sort(vEntries.begin(), vEntries.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  const std::wstring wszDashes = std::wstring(38, L'-') + L"\n";
  wchar_t wsz[64];
  wszOut.clear();
  wszOut += wszDashes;
  std::swprintf(wsz, sizeof wsz / sizeof wsz[0], L"ColorMap entries: %i\n", static_cast<int>(vEntries.size()));
  wszOut += wsz;
  wszOut += wszDashes;
  int k = 0;
  for (const auto& entry : vEntries) {
    if (const boost::shared_ptr<QvItem> spItem = entry.second.lock()) {
      std::swprintf(wsz, sizeof wsz / sizeof wsz[0], L"%i: ", k);
      wszOut += wsz;
      wszOut += L"[" + entry.first + L"] \t" + spItem->m_id.GetIdString() + L"\n";
    }
    ++k;
  }
}

// ---- The item being drawn -----------------------------------------------------------------------
// Held weakly: the last item drawn must not outlive its owners.

void QvItem::ColorMap_Set_spDrawerItem(boost::shared_ptr<QvItem> spItem) {
  qvColorMap& cm = ColorMap();
  qvColorMapLock lock(cm.m_kMutex);
  cm.m_wpDrawerItem = spItem;
}

boost::shared_ptr<QvItem> QvItem::ColorMap_Get_spDrawerItem() {
  boost::weak_ptr<QvItem> wpItem;
  {
    qvColorMap& cm = ColorMap();
    qvColorMapLock lock(cm.m_kMutex);
    wpItem = cm.m_wpDrawerItem;
  }
  return wpItem.lock();
}

bool QvItem::ColorMap_Get_bOn() { return m_ePipeMode == 1 && ColorMap_Get_spDrawerItem(); }

float QvItem::ColorMap_Get_cDrawerItem(qvColorComp eComp) {
  const boost::shared_ptr<QvItem> spItem = ColorMap_Get_spDrawerItem();
  if (!spItem) return 0.0f;
  switch (eComp) {
    case QV_COLORCOMP_R: return spItem->m_id.m_fPickR;
    case QV_COLORCOMP_G: return spItem->m_id.m_fPickG;
    case QV_COLORCOMP_B: return spItem->m_id.m_fPickB;
    default: return 0.0f;
  }
}

void QvItem::ColorMap_Get_cDrawerItem(double* rgba) {
  const boost::shared_ptr<QvItem> spItem = ColorMap_Get_spDrawerItem();
  if (!spItem || !rgba) return;
  rgba[0] = spItem->m_id.m_fPickR;
  rgba[1] = spItem->m_id.m_fPickG;
  rgba[2] = spItem->m_id.m_fPickB;
  rgba[3] = 1.0;
}

// ---- The select context -------------------------------------------------------------------------

boost::shared_ptr<QvSelectContext> QvItem::Get_spSelectContext() {
  qvColorMap& cm = ColorMap();
  qvColorMapLock lock(cm.m_kMutex);
  if (!cm.m_spSelectContext) cm.m_spSelectContext.reset(new QvSelectContext());
  return cm.m_spSelectContext;
}

void QvItem::Save_SelectContext(float x1, float y1, float x2, float y2, float fZoom, QvSliderData* pSlider) {
  const boost::shared_ptr<QvSelectContext> sp = Get_spSelectContext();
  sp->m_fX1 = x1;
  sp->m_fY1 = y1;
  sp->m_fX2 = x2;
  sp->m_fY2 = y2;
  sp->m_fZoom = fZoom;
  sp->m_pSliderData = pSlider;
}

void QvItem::Save_SelectContext(float* pfMatrix) {
  if (!pfMatrix) return;
  const boost::shared_ptr<QvSelectContext> sp = Get_spSelectContext();
  std::copy(pfMatrix, pfMatrix + 16, sp->m_fMatrix);
}

void QvItem::Reset_SelectContext() {
  *Get_spSelectContext() = QvSelectContext();
}

// ---- The pick -----------------------------------------------------------------------------------

namespace {

// What the two ways of picking share: the host, the pass's kind and the keys held.
struct qvColorPick {
  boost::shared_ptr<QvItemHost> spHost;
  bool bNodes;
  bool bShiftUp;    // Shift adds to the selection
  bool bControlUp;  // Control picks the part itself rather than the object it belongs to
};

// The item whose pick colour lies under the pixel (ix, iy) of the back buffer, selected as a press
// there selects it: a node's box opens or closes the node, a part stands for its object, a staff
// becomes the target, a note its group, a table cell's press goes to its cell. The item selected or
// shown, or none.
boost::shared_ptr<QvItem> ColorPick_AtPoint(const qvColorPick& pick, int ix, int iy, float x1, float y1) {
  QvItemHost& host = *pick.spHost;
  float rgba[4];
  glFlush();
  glReadBuffer(GL_BACK);
  ReadPixel(ix, iy, rgba);
  boost::shared_ptr<QvItem> spPicked = rgba[3] != 0.0f ? QvItem::ColorMap_Get_spItem(rgba[0], rgba[1], rgba[2]) : nullptr;
  if (!spPicked) return {};

  const QvDragDropState* pDrag = host.Get_pDragDropState();
  if (pDrag && pDrag->m_bInternalDrag && !host.Get_bValidDropTarget(spPicked->m_id)) return {};

  qvItemType eType = spPicked->m_id.m_eType;
  if (pick.bNodes && QvItem::Get_bNodeParentType(eType)) {
    const QvBBox* pNodeBox = spPicked->Get_pbbox(QV_ITEMBBOX_HIT);
    if (pNodeBox && pNodeBox->Get_b2DPointInside(x1, y1)) {
      spPicked->Set_bNodeOpen(!spPicked->Get_bNodeOpen());
      return {};
    }
  }
  if (!pick.bNodes && !QvItem::Get_bMovieItemType(eType) && !Get_bPickedAsItself(eType)) {
    const boost::shared_ptr<QvItem> spHighest = spPicked->Get_spHighestParentItem();
    if (spHighest && !spHighest->Get_bTopGeometry() && pick.bControlUp) spPicked = spHighest;
    eType = spPicked->m_id.m_eType;
  }
  if (!pick.bNodes && eType == QV_ITEMTYPE_NOTATION) return spPicked;
  if (!pick.bNodes && eType == QV_ITEMTYPE_STAFF) {
    host.Set_bStaffTarget(spPicked);
    return {};
  }
  if (QvItem::Get_bMusicType(eType)) {
    if (!pick.bNodes && eType == QV_ITEMTYPE_NOTE && pick.bControlUp)
      if (const boost::shared_ptr<QvItem> spGroup = host.Get_spMainNoteGroup(spPicked)) spPicked = spGroup;
    host.Select_And_Instrument(spPicked, host.Get_spTargetSlide());
    return spPicked;
  }
  if (eType == QV_ITEMTYPE_SLIDE_TABLECELL) {
    if (const boost::shared_ptr<QvItem> spCell = host.Get_spParentSlideCell(spPicked)) {
      spPicked->Set_bTarget(true);
      if (spCell->m_bSelected)
        host.OnClick_TableCell(spCell, spPicked);
      else
        host.SelectAfterCreation(spCell, pick.bShiftUp, false);
    }
    return spPicked;
  }
  host.SelectAfterCreation(spPicked, pick.bShiftUp, false);
  return spPicked;
}

// Every item whose pick colour lies in the rectangle, selected once each in the order of their
// colours' keys; the last one selected, or none.
boost::shared_ptr<QvItem> ColorPick_InRectangle(const qvColorPick& pick, float x1, float y1, float x2, float y2) {
  int ix0 = static_cast<int>(std::min(x1, x2)), ix1 = static_cast<int>(std::max(x1, x2));
  int iy0 = static_cast<int>(std::min(y1, y2)), iy1 = static_cast<int>(std::max(y1, y2));
  // Only pixels of the view can hold a colour; a rectangle beyond it must not cost a read per
  // pixel of its whole area.
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  ix0 = std::max(ix0, static_cast<int>(viewport[0]));
  iy0 = std::max(iy0, static_cast<int>(viewport[1]));
  ix1 = std::min(ix1, static_cast<int>(viewport[0] + viewport[2] - 1));
  iy1 = std::min(iy1, static_cast<int>(viewport[1] + viewport[3] - 1));
  glFlush();
  std::map<std::wstring, boost::shared_ptr<QvItem>> mPicked;
  for (int y = iy0; y <= iy1; ++y) {
    for (int x = ix0; x <= ix1; ++x) {
      float rgba[4];
      ReadPixel(x, y, rgba);
      if (rgba[3] == 0.0f) continue;
      boost::shared_ptr<QvItem> spPicked = QvItem::ColorMap_Get_spItem(rgba[0], rgba[1], rgba[2]);
      if (!spPicked) continue;
      if (!pick.bNodes) {
        const boost::shared_ptr<QvItem> spParent = spPicked->Get_spParentItem();
        if (spParent && !spParent->Get_bTopGeometry() && pick.bControlUp) spPicked = spParent;
      }
      mPicked[KeyText(CodeOf(rgba[0], rgba[1], rgba[2]))] = spPicked;
    }
  }
  boost::shared_ptr<QvItem> spResult;
  bool bFirst = true;
  for (const auto& entry : mPicked) {
    pick.spHost->SelectAfterCreation(entry.second, bFirst && pick.bShiftUp, false);
    bFirst = false;
    spResult = entry.second;
  }
  return spResult;
}

}  // namespace

boost::shared_ptr<QvItem> QvItem::SelectItem_ByColorMap(qvSelMethod eMethod, float x1, float y1, float x2,
                                                         float y2) {
  std::lock_guard<std::mutex> lockGL(QvGeoGL::m_kMutex_GL);
  ++m_nMutexCount;

  const boost::shared_ptr<QvSelectContext> spContext = Get_spSelectContext();
  if (!spContext || (m_id.m_eType == QV_ITEMTYPE_GEOMETRY && !Get_bTopGeometry())) return {};
  const QvSelectContext context = *spContext;
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  const bool bShiftUp = !spHost->Get_bGUIKeyDown(0);
  const bool bControlUp = !spHost->Get_bGUIKeyDown(1);

  qvPickPass pass(spHost);
  BeginIdColorFrame();
  const qvColorPick pick{spHost, Get_bNodeDrawMode(), bShiftUp, bControlUp};
  if (pick.bNodes)
    Draw_GL(context.m_fX1, context.m_fY1, context.m_fX2, context.m_fY2, true, context.m_fZoom, context.m_pSliderData);
  else
    Draw_GL(0.0f, 0.0f, context.m_fX2 - context.m_fX1, context.m_fY2 - context.m_fY1, true, 1.0f, nullptr);

  if (eMethod == QV_SELMETHOD_POINT) {
    const int ix = static_cast<int>(pick.bNodes ? x1 : x1 - context.m_fX1);
    const int iy = static_cast<int>(pick.bNodes ? y1 : y1 - context.m_fY1);
    return ColorPick_AtPoint(pick, ix, iy, x1, y1);
  }
  if (eMethod == QV_SELMETHOD_RECTANGLE) return ColorPick_InRectangle(pick, x1, y1, x2, y2);
  return {};
}

// ---- The host's default answers for picking -----------------------------------------------------

void QvItemHost::Set_bStaffTarget(const boost::shared_ptr<QvItem>& spStaff) {
  if (spStaff) spStaff->Set_bTarget(true);
}

boost::shared_ptr<QvItem> QvItemHost::Get_spParentSlideCell(const boost::shared_ptr<QvItem>& spTableCell) {
  if (!spTableCell) return {};
  const boost::shared_ptr<QvItem> spParent = spTableCell->Get_spParentItem();
  return spParent && spParent->m_id.m_eType == QV_ITEMTYPE_CELL ? spParent : boost::shared_ptr<QvItem>();
}
