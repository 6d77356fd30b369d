// The drag of items: the two drop tables, the press, move and release that carry a drag, the
// drop's command, the dragged boxes, the connector's cable and the drop marker, and the item host's
// answers from the drag's record.
//
// Sections:
// ---- Drop tables and the drag ----
// ---- Drawing ----
// ---- The item host ----
#include "glui/BGLUI_UIDRAGDROP.h"

#include <GL/gl.h>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>

#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/GGEO_GL.h"
#include "glui/BGLUI_UILAYOUT.h"
#include "glui/BGLUI_UIOBJECT.h"
#include "images/QvUniDrawer.h"
#include "music/GMUSIC_SECTION.h"

// ---- Drop tables and the drag ----

namespace {

// The drop tables, [source item type][target item type]: moving and copying, and the tab-flipped
// mode's connectors.
struct QvDropTables {
  // Both tables start all false, so a pair the constructor does not name is refused.
  bool m_abDragDrop[QV_ITEMTYPE_COUNT][QV_ITEMTYPE_COUNT] = {};
  bool m_abFlipped[QV_ITEMTYPE_COUNT][QV_ITEMTYPE_COUNT] = {};
  // The source types that get a row here are the ones Get_bValidSource lists for the same mode.
  // Keep the two in step: a type with a row but not listed there cannot start a drag, and one
  // listed without a row has nowhere to drop.
  QvDropTables() {
    const auto Allow = [](bool (&ab)[QV_ITEMTYPE_COUNT][QV_ITEMTYPE_COUNT], qvItemType eSource,
                          std::initializer_list<qvItemType> veTargets) {
      for (const qvItemType eTarget : veTargets) ab[eSource][eTarget] = true;
    };
    // Like onto like, and a clip onto the places that take media.
    for (const qvItemType e : {QV_ITEMTYPE_PROJECT, QV_ITEMTYPE_MEDIA_ENTRY, QV_ITEMTYPE_TEXT_LINE, QV_ITEMTYPE_NOTE,
                               QV_ITEMTYPE_CHORD, QV_ITEMTYPE_DRUMS, QV_ITEMTYPE_VOXLINE, QV_ITEMTYPE_SECTION,
                               QV_ITEMTYPE_CHANGE, QV_ITEMTYPE_MELODY})
      Allow(m_abDragDrop, e, {e});
    Allow(m_abDragDrop, QV_ITEMTYPE_CLIP,
          {QV_ITEMTYPE_CLIP, QV_ITEMTYPE_TRACK, QV_ITEMTYPE_SLIDE, QV_ITEMTYPE_CELL, QV_ITEMTYPE_CANVAS});
    Allow(m_abFlipped, QV_ITEMTYPE_NOTE, {QV_ITEMTYPE_NOTE, QV_ITEMTYPE_CHANGE});
    Allow(m_abFlipped, QV_ITEMTYPE_CHANGE, {QV_ITEMTYPE_NOTE, QV_ITEMTYPE_CHANGE});
    // Pairs are one-way, source first: a progression may be joined to a change, while
    // [change][progression] stays false.
    Allow(m_abFlipped, QV_ITEMTYPE_PROGRESSION, {QV_ITEMTYPE_CHANGE});
    Allow(m_abFlipped, QV_ITEMTYPE_MELODY, {QV_ITEMTYPE_NOTE});
  }
};

// The tables are built on the first call and only read afterwards.
const QvDropTables& Tables() {
  static const QvDropTables s_tables;
  return s_tables;
}

// Guards the table lookups, since item types arrive as plain ints and would otherwise index
// outside the arrays.
bool InType(int e) { return e >= 0 && e < static_cast<int>(QV_ITEMTYPE_COUNT); }

bool IsOneOf(int e, std::initializer_list<qvItemType> ve) {
  return std::find(ve.begin(), ve.end(), static_cast<qvItemType>(e)) != ve.end();
}

// The box kind a drag uses: the item's box in the normal mode, its connector box when tab-flipped.
qvItemBBox DragBox() { return (QvSection::m_bTabFlipped ? QV_ITEMBBOX_PLUG : QV_ITEMBBOX_SCREEN); }

}  // namespace

// The base is default-constructed, so a copy does not share the original's owner; the fields come
// through the assignment below.
QvUIDragDrop::QvUIDragDrop(const QvUIDragDrop& other) : boost::enable_shared_from_this<QvUIDragDrop>() { *this = other; }

// Copies field by field and leaves the shared-ownership base alone. A new field must be added here
// too, or copies miss it and Reset leaves its old value standing.
QvUIDragDrop& QvUIDragDrop::operator=(const QvUIDragDrop& other) {
  if (this == &other) return *this;
  m_state = other.m_state;
  m_fDragStartX = other.m_fDragStartX;
  m_fDragStartY = other.m_fDragStartY;
  m_fDragPointX = other.m_fDragPointX;
  m_fDragPointY = other.m_fDragPointY;
  m_iMode = other.m_iMode;
  m_bPressed = other.m_bPressed;
  m_fPressX = other.m_fPressX;
  m_fPressY = other.m_fPressY;
  m_fDeltaX = other.m_fDeltaX;
  m_fDeltaY = other.m_fDeltaY;
  return *this;
}

boost::shared_ptr<QvUIDragDrop> QvUIDragDrop::Get_spUIDragDrop() {
  static const boost::shared_ptr<QvUIDragDrop> s_spDragDrop = boost::make_shared<QvUIDragDrop>();
  return s_spDragDrop;
}

// Assigns a fresh object's values into this one instead of replacing it, so shared pointers to the
// single instance stay valid.
void QvUIDragDrop::Reset() { *this = QvUIDragDrop(); }

bool QvUIDragDrop::Get_bValidSource(int eItemType) {
  if (QvSection::m_bTabFlipped)
    return IsOneOf(eItemType, {QV_ITEMTYPE_NOTE, QV_ITEMTYPE_CHANGE, QV_ITEMTYPE_PROGRESSION, QV_ITEMTYPE_MELODY});
  return IsOneOf(eItemType, {QV_ITEMTYPE_PROJECT, QV_ITEMTYPE_MEDIA_ENTRY, QV_ITEMTYPE_CLIP, QV_ITEMTYPE_TEXT_LINE,
                             QV_ITEMTYPE_NOTE, QV_ITEMTYPE_CHORD, QV_ITEMTYPE_DRUMS, QV_ITEMTYPE_VOXLINE,
                             QV_ITEMTYPE_SECTION, QV_ITEMTYPE_CHANGE, QV_ITEMTYPE_MELODY});
}

// The order of the arguments matters, as the tables are not symmetric. A type out of range gives
// false before either table is read.
bool QvUIDragDrop::Get_bValidSourceTarget(int eSource, int eTarget, bool bFlipped) {
  if (!InType(eSource) || !InType(eTarget)) return false;
  return bFlipped ? Tables().m_abFlipped[eSource][eTarget] : Tables().m_abDragDrop[eSource][eTarget];
}

// An item is no target for itself, even where its type may be dropped on its own type, as a note
// on a note.
bool QvUIDragDrop::Get_bValidTarget(const QvId& id) const {
  if (id == m_state.m_idSource) return false;
  return Get_bValidSourceTarget(m_state.m_idSource.m_eType, id.m_eType, QvSection::m_bTabFlipped);
}

bool QvUIDragDrop::Get_bInternalDropTarget(const QvId& id) const { return m_state.m_bInternalDrag && Get_bValidTarget(id); }

bool QvUIDragDrop::Get_bInPlaceTarget(int eItemType) {
  return IsOneOf(eItemType, {QV_ITEMTYPE_PROJECT, QV_ITEMTYPE_TEXT_LINE, QV_ITEMTYPE_CHORD, QV_ITEMTYPE_DRUMS,
                             QV_ITEMTYPE_CHANGE, QV_ITEMTYPE_PROGRESSION, QV_ITEMTYPE_MELODY});
}

// One null or unlisted item makes the whole selection fail, and an empty selection fails as well.
bool QvUIDragDrop::Get_bTrackableSelectedItems() {
  const QvItemVector* pvsp = QvLibrary::Get_pvpSelectedItems();
  if (!pvsp || pvsp->empty()) return false;
  for (const boost::shared_ptr<QvItem>& sp : *pvsp)
    if (!sp || !IsOneOf(sp->Get_eItemType(), {QV_ITEMTYPE_NOTE, QV_ITEMTYPE_CHORD, QV_ITEMTYPE_DRUMS, QV_ITEMTYPE_MELODY,
                                              QV_ITEMTYPE_AUDIO, QV_ITEMTYPE_MIDI, QV_ITEMTYPE_MIDI_EVENT}))
      return false;
  return true;
}

// Checks the selection as a chain in its own order, each item against the next. In the flipped
// mode progression, change, note passes, by progression to change and change to note; change,
// progression fails. The last item is tested only as a target.
bool QvUIDragDrop::Get_bConnectableSelectedItems() {
  const QvItemVector* pvsp = QvLibrary::Get_pvpSelectedItems();
  if (!pvsp || pvsp->size() < 2) return false;
  for (size_t zi = 0; zi + 1 < pvsp->size(); ++zi) {
    const boost::shared_ptr<QvItem>& spA = (*pvsp)[zi];
    const boost::shared_ptr<QvItem>& spB = (*pvsp)[zi + 1];
    if (!spA || !spB || !Get_bValidSource(spA->Get_eItemType()) ||
        !Get_bValidSourceTarget(spA->Get_eItemType(), spB->Get_eItemType(), QvSection::m_bTabFlipped))
      return false;
  }
  return true;
}

// Forgets the press, the drag and both ids. The deltas keep their last values; ProcessOnHitBBox
// works them out again at its next event with a draggable item selected.
void QvUIDragDrop::EndDrag() {
  m_fDragStartX = m_fDragStartY = 0.0f;
  m_fDragPointX = m_fDragPointY = 0.0f;
  m_state.m_bInternalDrag = false;
  m_bPressed = false;
  m_fPressX = m_fPressY = 0.0f;
  m_state.m_idSource = QvId();
  m_state.m_idTarget = QvId();
}

// The drag's end over a target: the source dropped on it, or connected to it while the section's tab
// is flipped, when both still exist and the pair is allowed.
void QvUIDragDrop::Drop() {
  const QvId idSource = m_state.m_idSource, idTarget = m_state.m_idTarget;
  m_fDragStartX = m_fDragStartY = m_fDragPointX = m_fDragPointY = 0.0f;
  // Cleared before the command runs, so whatever the command asks meanwhile no longer sees a drag
  // under way. The ids stay set on every path out of here, and the caller clears them with
  // EndDrag.
  m_state.m_bInternalDrag = false;
  const bool bFlipped = QvSection::m_bTabFlipped;
  if (!Get_bValidSource(idSource.m_eType) || idTarget == idSource ||
      !Get_bValidSourceTarget(idSource.m_eType, idTarget.m_eType, bFlipped))
    return;
  const boost::shared_ptr<QvLibrary> spLibrary = QvLibrary::Get_spLibrary();
  // Either item may have been deleted during the drag; an id without an owner ends the drop with
  // no command.
  if (!spLibrary->Get_spIdOwner(idSource) || !spLibrary->Get_spIdOwner(idTarget)) return;
  // The command reads both ids, still set while it runs.
  if (bFlipped)
    QvStlCommandManager::Get_spStlCommandManager()->Execute(L"create", L"connection,from_dragdrop");
  else
    QvStlCommandManager::Get_spStlCommandManager()->Execute(L"dragdrop", L"");
}

// Carries a drag through three stages: a press inside the selected item's box arms it, a large
// enough move starts it, and the release drops or cancels it. Only the selected item returned by
// the library is tested, and every path returns false.
bool QvUIDragDrop::ProcessOnHitBBox(float x, float y, qvMouseAction eAction) {
  const boost::shared_ptr<QvItem> spItem = QvLibrary::Get_nSelectedItems() ? QvLibrary::Get_spSelectedItem() : nullptr;
  QvBBox* pBox = spItem && Get_bValidSource(spItem->Get_eItemType()) ? spItem->Get_pbbox(DragBox()) : nullptr;
  if (!pBox) {
    // Nothing draggable selected (a delete or a new selection took it meanwhile): a release still
    // ends what was under way, so that no drag outlives its button.
    if (eAction == qvMouseAction_LeftUp) EndDrag();
    return false;
  }
  // Measured from the press point, which stops moving once a drag has begun, so from then on the
  // deltas are the drag's whole offset. The distance is the larger of the two axes: offsets 3 and
  // -5 give 5.
  m_fDeltaX = x - m_fPressX;
  m_fDeltaY = y - m_fPressY;
  const float d = std::max(std::fabs(m_fDeltaX), std::fabs(m_fDeltaY));
  switch (eAction) {
    case qvMouseAction_LeftDown: {
      // A second press before the release is ignored, which keeps the first press point.
      if (m_bPressed || !pBox->Get_b2DPointInside(x, y)) break;
      // A press on one of the five rating stars must not arm a drag, although the stars can lie
      // inside the item's box.
      for (int eRating = 1; eRating <= 5; ++eRating) {
        const QvBBox* pStar = QvUniDrawer::Get_pBBoxRatingStars(eRating);
        if (pStar && pStar->Get_b2DPointInside(x, y)) return false;
      }
      m_bPressed = true;
      m_fPressX = x;
      m_fPressY = y;
      break;
    }
    case qvMouseAction_Move:
      // Once the drag is on, moves only refresh the deltas above; the press point and the source
      // stay fixed.
      if (!m_bPressed || m_state.m_bInternalDrag) break;
      // Pressed at x = 100 and moved to 103, the distance is 3: the drag starts at 103 and the
      // press point becomes 103 too. A later move to 120 gives a delta of 17, and start plus delta
      // is 120, the cursor again.
      if (d >= 1.0f) {
        m_fDragStartX = m_fDragPointX = x;
        m_fDragStartY = m_fDragPointY = y;
        spItem->Set_bDragDropSrc(true);
        m_state.m_idSource = spItem->m_id;
        m_state.m_bInternalDrag = true;
      }
      // Until a drag starts the press point follows the cursor, so the threshold applies to the
      // distance since the previous move, not since the button went down.
      m_fPressX = x;
      m_fPressY = y;
      break;
    case qvMouseAction_LeftUp: {
      // A release within one unit of where the drag began counts as a click and drops nothing:
      // begun at 103, a release at 103.5 cancels, one at 120 goes on to the drop.
      if (d <= 1.0f || !m_state.m_bInternalDrag) {
        EndDrag();
        break;
      }
      // The drop must come first, as EndDrag wipes the ids that it and its command read.
      Drop();
      EndDrag();
      break;
    }
    default: break;
  }
  return false;
}

// ---- Drawing ----

void QvUIDragDrop::DrawDraggedSelectedItems_GL(float s) {
  if (QvSection::m_bTabFlipped)
    DrawDraggedSelectedItems_CONNECTOR_GL(s);
  else
    DrawDraggedSelectedItems_GENERAL_GL(s);
}

// Draws one cable from the source's plug to the cursor, however many items are selected. A source
// that no longer exists or has no plug box draws nothing.
void QvUIDragDrop::DrawDraggedSelectedItems_CONNECTOR_GL(float s) {
  if (!m_state.m_bInternalDrag || QvLibrary::Get_nSelectedItems() == 0) return;
  const boost::shared_ptr<QvLibrary> spLibrary = QvLibrary::Get_spLibrary();
  const boost::shared_ptr<QvItem> spSource = spLibrary->Get_spIdOwner(m_state.m_idSource);
  const QvBBox* pSource = spSource ? spSource->Get_pbbox(QV_ITEMBBOX_PLUG) : nullptr;
  if (!pSource) return;
  QvVector4f vFrom = pSource->Get_vCenterPt();
  vFrom.m_fZ = 0.0f;
  vFrom.m_fW = 1.0f;
  // The drag's start plus the offset since then is the cursor's position, the cable's free end.
  QvVector4f vTo(m_fDragStartX + m_fDeltaX, m_fDragStartY + m_fDeltaY, 0.0f, 1.0f);
  if (const boost::shared_ptr<QvItem> spTarget = spLibrary->Get_spIdOwner(m_state.m_idTarget)) {
    const QvBBox* pTarget = spTarget->Get_pbbox(QV_ITEMBBOX_PLUG);
    // A target without a plug box suppresses the cable and the marker alike.
    if (!pTarget) return;
    // Over the target the cable snaps to the plug it would join.
    if (pTarget->Get_b2DPointInside(vTo.m_fX, vTo.m_fY)) {
      vTo = pTarget->Get_vCenterPt();
      vTo.m_fZ = 0.0f;
      vTo.m_fW = 1.0f;
    }
  }
  // The shadow pass runs first so that the cable itself lies on top of it.
  for (const bool bShadow : {true, false}) QvUniDrawer::DrawConnectorCable(vFrom, vTo, 0, true, true, s, bShadow, false);
  DrawDropMarker_GL();
}

// Every selected item with a box gets a translucent copy moved by the drag's offset: a box from x
// = 10 to 50 with a delta of 7 is drawn from 17 to 57. The scale argument is not used here.
void QvUIDragDrop::DrawDraggedSelectedItems_GENERAL_GL(float) {
  if (!m_state.m_bInternalDrag) return;
  const QvItemVector* pvsp = QvLibrary::Get_pvpSelectedItems();
  if (!pvsp) return;
  for (const boost::shared_ptr<QvItem>& spItem : *pvsp) {
    QvBBox* pBox = spItem ? spItem->Get_pbbox(DragBox()) : nullptr;
    if (!pBox) continue;
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0, zmin = 0, zmax = 0;
    pBox->Get(&xmin, &xmax, &ymin, &ymax, &zmin, &zmax);
    const float x0 = static_cast<float>(xmin) + m_fDeltaX, y0 = static_cast<float>(ymin) + m_fDeltaY;
    const float x1 = static_cast<float>(xmax) + m_fDeltaX, y1 = static_cast<float>(ymax) + m_fDeltaY;
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    QvUniDrawer::FlatQuad_GL_2D(0.9f, 0.9f, 0.9f, 0.3f, x0, y0, x1, y1);
    QvUniDrawer::LineLoop_GL(x0, y0, x1, y1, 0.9f, 0.9f, 0.9f, 0.7f, 1.0f);
    // Ends the line smoothing within the same pass, since each pass turns it on anew.
    QvGeoGL::EndSmoothLines_GL();
  }
  DrawDropMarker_GL();
}

void QvUIDragDrop::DrawDropMarker_GL() {
  const QvId& idSource = m_state.m_idSource;
  const QvId& idTarget = m_state.m_idTarget;
  const int eTarget = idTarget.m_eType;
  // The marker appears only for a pair that Drop would also accept, by the same table and mode.
  if (idTarget == idSource || !Get_bValidSourceTarget(idSource.m_eType, eTarget, QvSection::m_bTabFlipped)) return;
  // Targets of these types get no marker even though the drop on them is allowed.
  if (eTarget == QV_ITEMTYPE_PROJECT || Get_bInPlaceTarget(eTarget) || QvItem::Get_bMovieItemType(idTarget.m_eType)) return;
  const boost::shared_ptr<QvItem> spTarget = QvLibrary::Get_spLibrary()->Get_spIdOwner(idTarget);
  QvBBox* pBox = spTarget ? spTarget->Get_pbbox(DragBox()) : nullptr;
  if (!pBox) return;
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0, zmin = 0, zmax = 0;
  pBox->Get(&xmin, &xmax, &ymin, &ymax, &zmin, &zmax);
  // A dot is a 4 by 4 icon centred on the given point.
  const auto Dot = [](double x, double y) {
    QvUIObject::Draw_GLTextureUI(QV_SUBTEX_MISC_ICONS, 70, static_cast<float>(x - 2), static_cast<float>(y - 2),
                                 static_cast<float>(x + 2), static_cast<float>(y + 2), false, 1.0f, 1, 1.0f, nullptr,
                                 false);
  };
  if (eTarget == QV_ITEMTYPE_CLIP) {
    // The bar is 3 high and centred on the clip's lower edge; this half-transparent copy, 1 to the
    // right and 1 lower, is its shadow and so is drawn before it.
    QvUniDrawer::FlatQuad_GL_2D(0.0f, 0.0f, 0.0f, 0.5f, static_cast<float>(xmin + 1), static_cast<float>(ymin - 2.5),
                                static_cast<float>(xmax + 1), static_cast<float>(ymin + 0.5));
    QvUniDrawer::FlatQuad_GL_2D(0.23f, 0.5f, 0.87f, 1.0f, static_cast<float>(xmin), static_cast<float>(ymin - 1.5),
                                static_cast<float>(xmax), static_cast<float>(ymin + 1.5));
  } else if (eTarget == QV_ITEMTYPE_VOXLINE) {
    // Twenty dots in a row 5 above the lower edge, each in the middle of its share of the width: a
    // box 200 wide gives a step of 10, with dots from 5 to 195.
    const double fStep = (xmax - xmin) / 20.0;
    for (int i = 0; i < 20; ++i) Dot(xmin + (i + 0.5) * fStep, ymin + 5.0);
  } else {
    const double x = eTarget == QV_ITEMTYPE_SECTION ? xmax - 0.25 : xmax - 5.0;
    // The column of ten dots leaves 15 percent free at both ends. For a height of 100 it spans 15
    // to 85 with a step of 7, so the dots run from 18.5 to 81.5 above the lower edge.
    const double y0 = ymin + 0.15 * (ymax - ymin), y1 = ymax - 0.15 * (ymax - ymin);
    const double fStep = (y1 - y0) / 10.0;
    for (int i = 0; i < 10; ++i) Dot(x, y0 + (i + 0.5) * fStep);
  }
}

// Outlines the whole nW by nH area while the drop cue is set. The overlay is opened and closed
// even without a cue, which keeps the matrix pushes and pops paired.
void QvUIDragDrop::DrawDragDropCue_GL(int nW, int nH) {
  // The overlay loads its own matrices: the caller's come back after.
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  QvUILayout::BeginOutlineOverlay_GL(static_cast<float>(nW), static_cast<float>(nH));
  glEnable(GL_ALPHA_TEST);
  if (m_state.m_bDropCue)
    QvUniDrawer::LineLoop_GL(2.0f, 2.0f, static_cast<float>(nW) - 2.0f, static_cast<float>(nH) - 2.0f, 1.0f, 1.0f, 1.0f,
                             0.5f, 4.0f);
  // This function pushes no attributes itself, so the pop relies on a push by
  // BeginOutlineOverlay_GL. It precedes the matrix pops because restored attributes can include
  // the matrix mode, which is then set explicitly for each pop. The function leaves the modelview
  // mode current.
  glPopAttrib();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}

// ---- The item host ----

QvDragDropState* QvGluiItemHost::Get_pDragDropState() { return QvUIDragDrop::Get_spUIDragDrop()->Get_pState(); }

// Answers for the drag under way, as the source id comes from the shared drag object; the source
// question below depends only on the type and the tab's mode.
bool QvGluiItemHost::Get_bValidDropTarget(const QvId& id) { return QvUIDragDrop::Get_spUIDragDrop()->Get_bValidTarget(id); }

bool QvGluiItemHost::Get_bValidDragSource(int eItemType) { return QvUIDragDrop::Get_bValidSource(eItemType); }

void QvGluiItemHost::Install() {
  // The library installs its own answers when it is first made: it is made first, so that this
  // answer stays.
  QvLibrary::Get_spLibrary();
  // A repeated call finds this host already in place and changes nothing. With another host or
  // none, the cast gives null and this one is installed.
  if (dynamic_cast<QvGluiItemHost*>(QvItemHost::Get_spItemHost().get())) return;
  QvItemHost::Set_spItemHost(boost::make_shared<QvGluiItemHost>());
}
