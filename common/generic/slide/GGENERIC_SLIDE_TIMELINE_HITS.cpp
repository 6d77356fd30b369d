// The timeline's answer to the mouse and the arrow keys: a mouse event is tested against the frame
// laid out where the view shows the timeline (the Timeline's layout record, the one drawing reads:
// its blocks with their change boxes' cells and plugs, the drag handles, the lanes and their bars,
// the ruler; the lyric rows' cells, which the flat Timeline does not show, against the boxes they
// recorded), in a fixed order (popup menu, drag handles, slide-play controls, the ruler, tracks and
// regions, the lanes, the sections and their changes); the arrows walk the selection through the
// song.
//
// Sections:
// ---- Drag handles ----
// ---- Cells ----
// ---- Mouse ----
// ---- Keys ----
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_TIMELINE_FRAME.h"

#include <algorithm>
#include <sstream>
#include <locale>
#include <iomanip>
#include <cmath>
#include <cstdio>
#include <string>

#include "basics/QvOSDependent.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/commands/GGENERIC_COMMAND_TRACKEDIT.h"
#include "generic/controllers/GGENERIC_DRAGHANDLE.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/document/GGENERIC_TRACK_REGION.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GSITEM_HOST.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CONNECTOR.h"
#include "music/GMUSIC_PROGRESSION.h"
#include "music/GMUSIC_RHYMES.h"
#include "music/GMUSIC_SYLLABLES.h"
#include "music/GMUSIC_TEXTLINE.h"
#include "music/GMUSIC_VOXLINE.h"
#include "geometry/GGEO_KEYFRAME.h"
#include "geometry/GGEO_GL.h"
#include "images/QvUniDrawer.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_SECTION.h"

namespace {

boost::shared_ptr<QvItemHost> Host() { return QvItemHost::Get_spItemHost(); }
bool DragInProgress() {
  const QvDragDropState* pState = Host()->Get_pDragDropState();
  return pState && pState->m_bInternalDrag;
}
bool Inside(QvItem& item, qvItemBBox eBox, float x, float y) {
  const QvBBox* pBox = item.Get_pbbox(eBox);
  return pBox && !pBox->m_bEmpty && pBox->Get_b2DPointInside(x, y);
}
// A rectangle of the layout record (x1, y1, x2, y2), tested as a box it would record.
bool Inside(float x1, float y1, float x2, float y2, float x, float y) {
  QvBBox box;
  QvGeoGL::SaveScreenBBox(x1, y1, x2, y2, &box);
  return box.Get_b2DPointInside(x, y);
}
bool Inside(const std::array<float, 4>& r, float x, float y) { return Inside(r[0], r[1], r[2], r[3], x, y); }
void Hit(QvItem& item, qvItemBBox eBox) {
  if (QvBBox* pBox = item.Get_pbbox(eBox)) pBox->m_bHit = true;
}
// Shift adds to the selection.
void Select(const boost::shared_ptr<QvItem>& spItem) {
  QvLibrary::SelectAfterCreation(spItem, !Host()->Get_bGUIKeyDown(0), false);
}
int Command(const wchar_t* wszGroup, const std::wstring& wszParams) {
  return QvStlCommandManager::Get_spStlCommandManager()->Execute(wszGroup, wszParams);
}
}  // namespace

// ---- Drag handles ----

namespace {
// A press takes a handle inside the hit box the frame gives it; a move or a release goes to the
// handle held, whichever box it stands in now.
bool TryHandle(const QvTimelineHandle& h, float x, float y, qvMouseAction eAction) {
  if (!h.sp) return false;
  return eAction == qvMouseAction_LeftDown ? h.sp->OnPress(h.spOwner, h.r, x, y) : h.sp->OnHitBBox(x, y, eAction);
}
}  // namespace

bool QvSlide::OnHitBBox_DRAGHANDLES(const qvTimelineFrame& t, float x, float y, qvMouseAction eAction, int ePhase) {
  if (ePhase == 1) return TryHandle(t.range, x, y, eAction);
  if (ePhase != 0) return false;
  for (const QvTimelineHandle& h : t.vHandles)
    if (TryHandle(h, x, y, eAction)) return true;
  return false;
}

// ---- Cells ----

namespace {
// A press or a double click on a cell selects it; over a cell the dragged items may land on, the
// cell becomes the drop's target.
bool TakeCell(QvSlide& slide, const boost::shared_ptr<QvItem>& spItem, qvMouseAction eAction) {
  const bool bClick = eAction == qvMouseAction_LeftDown || eAction == qvMouseAction_DoubleClick;
  const bool bDrag = DragInProgress();
  if (!bClick && !bDrag) return false;
  if (bDrag && Host()->Get_bValidDropTarget(spItem->m_id)) {
    QvLibrary::SelectAfterCreation(spItem, true, false);
    return true;
  }
  if (!bClick) return true;
  QvLibrary::Select_And_Instrument(spItem, boost::static_pointer_cast<QvSlide>(slide.shared_from_this()));
  Hit(*spItem, QV_ITEMBBOX_SCREEN);
  return true;
}
}  // namespace

bool QvSlide::OnHitBBox_VOXLINES_CELL(const boost::shared_ptr<QvItem>& spItem, float x, float y, qvMouseAction eAction) {
  return spItem && Inside(*spItem, QV_ITEMBBOX_SCREEN, x, y) && TakeCell(*this, spItem, eAction);
}

bool QvSlide::OnHit_TimelineCell(const QvTimelineCell& cell, float x, float y, qvMouseAction eAction) {
  return cell.sp && Inside(cell.r, x, y) && TakeCell(*this, cell.sp, eAction);
}

// ---- Mouse ----

namespace {
// A change box's cells as its block laid them out: its item rows top down (with flipped tabs its
// chord and drum rows are plugs, not cells), then its sub-changes.
bool HitChange(QvSlide& slide, const QvSlide::qvChangeLayout& c, bool bFlipped, float x, float y,
               qvMouseAction eAction) {
  for (const QvSlide::qvChangeLayout::Row& row : c.vRows) {
    if (bFlipped && (row.eRow <= QV_CHANGEITEM_BASSCHORD || row.eRow == QV_CHANGEITEM_DRUMS)) continue;
    if (slide.OnHit_TimelineCell(row.cell, x, y, eAction)) return true;
  }
  for (const QvSlide::qvChangeLayout::Sub& sub : c.vSubs)
    if (slide.OnHit_TimelineCell(sub.cell, x, y, eAction)) return true;
  return false;
}

// The keyframe of a scene under the point: kinds in order, each kind's keyframes by time.
boost::shared_ptr<QvGeoKeyframe> HitKeyframe(const boost::shared_ptr<QvItem>& spTrackable, float x, float y) {
  const boost::shared_ptr<QvGeometry> spScene = boost::dynamic_pointer_cast<QvGeometry>(spTrackable);
  if (!spScene) return {};
  for (int e = QV_KEYFRAME_CAMERA; e <= QV_KEYFRAME_MUSIC; ++e)
    for (unsigned n = 0;; ++n) {
      const boost::shared_ptr<QvGeoKeyframe> spKeyframe = spScene->Get_spGeoKeyframe_ByZindex(static_cast<qvKeyframe>(e), n);
      if (!spKeyframe) break;
      if (Inside(*spKeyframe, QV_ITEMBBOX_HANDLE, x, y)) return spKeyframe;
    }
  return {};
}

// The plug the frame laid out for an item with flipped tabs, or none.
const QvTimelineCell* PlugOf(const QvSlide::qvTimelineFrame& t, const QvItem* pItem) {
  const auto plug = [pItem](const QvTimelineCell& cell) { return cell.bPlug && cell.sp.get() == pItem; };
  for (const QvSlide::qvSectionBlock& b : t.vBlocks) {
    if (b.bProgression && plug(b.progression)) return &b.progression;
    for (const QvSlide::qvChangeLayout& c : b.vChangeCells) {
      for (const QvSlide::qvChangeLayout::Sub& sub : c.vSubs)
        if (plug(sub.cell)) return &sub.cell;
      for (const QvSlide::qvChangeLayout::Row& row : c.vRows)
        if (plug(row.cell)) return &row.cell;
    }
  }
  return nullptr;
}

QvVector4f Centre(const std::array<float, 4>& r) {
  return QvVector4f((static_cast<double>(r[0]) + r[2]) / 2.0, (static_cast<double>(r[1]) + r[3]) / 2.0, 0.0, 1.0);
}

// The connector cable nearest the point among those within reach, measured at the frame's zoom
// between the centres of its two ends' plugs as the frame laid them out.
boost::shared_ptr<QvItem> HitCable(const QvSlide::qvTimelineFrame& t, QvSection& section, float x, float y) {
  boost::shared_ptr<QvItem> spNearest;
  float fNearest = 200.0f;
  for (unsigned zi = 0; zi < section.Get_nConnectors(); ++zi) {
    const boost::shared_ptr<QvConnector> spConnector =
        boost::dynamic_pointer_cast<QvConnector>(section.Get_spConnector(static_cast<int>(zi)));
    if (!spConnector) continue;
    const QvTimelineCell* pFrom = PlugOf(t, spConnector->Get_spSource().get());
    const QvTimelineCell* pTo = PlugOf(t, spConnector->Get_spTarget().get());
    if (!pFrom || !pTo || !spConnector->Get_bVisibleConnection()) continue;
    float fDistance = 200.0f;
    if (QvUniDrawer::HitTest_ConnectorCable(x, y, Centre(pFrom->aPlug), Centre(pTo->aPlug), t.fZoom, &fDistance) &&
        fDistance < fNearest) {
      fNearest = fDistance;
      spNearest = spConnector;
    }
  }
  return spNearest;
}

// A lyric row's cells: its grip selects the row; its lyric, syllables and rhyme cells while the
// tabs are not flipped and the Lyrics row shows, then its other rows' items. A press on a rhyme
// cell already selected steps its rhyme on (none, similar, exact, none again).
bool HitItems(QvSlide& slide, QvItemVector* pvItems, float x, float y, qvMouseAction eAction) {
  if (!pvItems) return false;
  for (const boost::shared_ptr<QvItem>& spItem : *pvItems)
    if (slide.OnHitBBox_VOXLINES_CELL(spItem, x, y, eAction)) return true;
  return false;
}
bool HitVoxLine(QvSlide& slide, const boost::shared_ptr<QvVoxLine>& spLine, float x, float y, qvMouseAction eAction) {
  if (!spLine) return false;
  const bool bPress = eAction == qvMouseAction_LeftDown;
  if (!QvSection::m_bTabFlipped) {
    if (Inside(*spLine, QV_ITEMBBOX_SCREEN, x, y) && (bPress || DragInProgress())) {
      Select(spLine);
      Hit(*spLine, QV_ITEMBBOX_SCREEN);
      return true;
    }
    if (slide.Get_bRowOn(QV_SECTIONTRACK_LYRICS)) {
      if (HitItems(slide, spLine->Get_pvspTrack(QV_SECTIONTRACK_LYRICS), x, y, eAction)) return true;
      if (const boost::shared_ptr<QvTextLine> spText = spLine->Get_spTextLine()) {
        if (slide.OnHitBBox_VOXLINES_CELL(boost::shared_ptr<QvItem>(spText->Get_spSyllables()), x, y, eAction)) return true;
        const boost::shared_ptr<QvRhymes> spRhymes = spText->Get_spRhymes();
        const bool bWasSelected = spRhymes && spRhymes->m_bSelected;
        if (slide.OnHitBBox_VOXLINES_CELL(boost::shared_ptr<QvItem>(spRhymes), x, y, eAction)) {
          if (bPress && bWasSelected) {
            const qvRhyme e = spRhymes->Get_eRhyme();
            if (e == QV_RHYME_NONE || e == QV_RHYME_SIMILAR || e == QV_RHYME_EXACT)
              spRhymes->Set_eRhyme(e == QV_RHYME_EXACT ? QV_RHYME_NONE : static_cast<qvRhyme>(e + 1));
          }
          return true;
        }
      }
    }
  }
  for (int e = QV_SECTIONTRACK_VOX_MELODY; e <= QV_SECTIONTRACK_DRUMS; ++e)
    if (slide.Get_bRowOn(static_cast<qvSectionTrack>(e)) &&
        HitItems(slide, spLine->Get_pvspTrack(static_cast<unsigned>(e)), x, y, eAction))
      return true;
  return false;
}
}  // namespace

// The node view picks by colour ids; a double click on a music item opens the inspector.
bool QvSlide::OnHit_NodeView(float x, float y, qvMouseAction eAction, bool bPressOrDrag) {
  const boost::shared_ptr<QvItem> spFirst = QvLibrary::Get_spSelectedItem();
  if (eAction == qvMouseAction_DoubleClick && spFirst && QvItem::Get_bMusicType(spFirst->Get_eItemType())) {
    Command(L"drawmode", L"side_drawmode,inspector");
    return true;
  }
  return bPressOrDrag && SelectItem_ByColorMap(static_cast<qvSelMethod>(0), x, y, x, y);
}

// The selected item's own menu when the press is on it, else the timeline's, under the widget.
void QvSlide::Pop_TimelineMenu(float x, float y, QvUIObject* pWidget) {
  const boost::shared_ptr<QvItem> spFirst = QvLibrary::Get_spSelectedItem();
  const bool bContext = spFirst && spFirst.get() != QvLibrary::Get_spLibrary().get() && spFirst->Get_bContextExist() &&
                        Inside(*spFirst, QV_ITEMBBOX_SCREEN, x, y);
  float afBox[4] = {0, 0, 0, 0};
  const float fBottom = QvLibraryHost::Get_spLibraryHost()->Get_fWidgetBox(pWidget, afBox) ? afBox[1] : 0.0f;
  QvOSDependent::Get_spOSDependent()->OSView_PopMenu(static_cast<qvPopupMenu>(bContext ? 8 : 7), x, fBottom, 180.0f,
                                                     true);
}

// The slide-play switches where the frame puts them (the 3D frame records its own elsewhere).
bool QvSlide::OnHit_SlidePlay(const qvTimelineFrame& t, float x, float y) {
  if (!t.bSlidePlay) return false;
  if (Inside(t.aaSlidePlay[0], x, y)) {
    Command(L"playback", L"play_sections,0.0");
    return true;
  }
  if (Inside(t.aaSlidePlay[1], x, y)) {
    Command(L"playback", L"play_notation,0.0");
    return true;
  }
  return false;
}

// The needle goes where the ruler was double-clicked, on the grid while snapping.
void QvSlide::Move_NeedleToRuler(const qvTimelineFrame& t, float x) {
  const double fLeft = std::min(t.x0, t.fSongEnd), fRight = std::max(t.x0, t.fSongEnd);
  const double fBeatsShown = Get_fBeat(QV_ITEMBEAT_DURATION);
  double fBeats = fRight > fLeft ? (x - fLeft) / (fRight - fLeft) * fBeatsShown : 0.0;
  if (m_bSnap) Snap_fBeats(fBeats, fBeats);
  const double f = Get_fPlayed_From_fSongBeats(fBeats);
  QvStlCommandTrackEdit::m_bSelectPlayingChord = true;
  // Six decimals in the C locale, whatever the user's: the command reads them back so.
  std::wostringstream os;
  os.imbue(std::locale::classic());
  os << L"trackedit_move_needle," << std::fixed << std::setprecision(6) << f;
  Command(L"trackedit", os.str());
}

// Track headers and lanes: a lane's grip selects its track, its band the keyframe or region under
// the mouse; the range's handle is tried over every lane.
bool QvSlide::OnHit_Tracks(const qvTimelineFrame& t, float x, float y, qvMouseAction eAction, bool bTake,
                           bool bPressOrDrag) {
  for (const qvTimelineLane& lane : t.vLanes) {
    const boost::shared_ptr<QvTrack>& spTrack = lane.spTrack;
    if (bTake && Inside(lane.Get_aGrip(t.xs), x, y)) {
      Select(spTrack);
      Hit(*spTrack, QV_ITEMBBOX_SCREEN);
      return true;
    }
    if (!bTake || !Inside(lane.Get_aHeader(t.x1, t.x2), x, y)) continue;
    for (const qvTimelineLane::Bar& bar : lane.vBars) {
      if (!Inside(bar.r, x, y) || !bPressOrDrag) continue;
      // A scene's keyframes lie over its region: they are tried first.
      if (const boost::shared_ptr<QvGeoKeyframe> spKeyframe = HitKeyframe(lane.spTrackable, x, y)) {
        Select(spKeyframe);
        Hit(*spKeyframe, QV_ITEMBBOX_HANDLE);
        return true;
      }
      Select(bar.sp);
      Hit(*bar.sp, QV_ITEMBBOX_HANDLE);
      return true;
    }
    if (TryHandle(t.range, x, y, eAction)) return true;
  }
  return false;
}

// The sections: a double click opens the inspector, a click selects what it lands on.
bool QvSlide::OnHit_Sections(const qvTimelineFrame& t, float x, float y, qvMouseAction eAction, bool bDrag,
                             bool bPress) {
  for (const qvSectionBlock& b : t.vBlocks) {
    const boost::shared_ptr<QvSection>& spSection = b.sp;
    if (!Inside(b.a[0], b.a[1], b.a[2], b.a[3], x, y)) continue;
    if (eAction == qvMouseAction_DoubleClick) {
      Command(L"drawmode", L"side_drawmode,inspector");
      return true;
    }
    if (bDrag && Host()->Get_bValidDropTarget(spSection->m_id)) {
      QvLibrary::SelectAfterCreation(spSection, true, false);
      return true;
    }
    const bool bFlipped = QvSection::m_bTabFlipped;
    if (bFlipped && spSection->Get_bTarget()) {
      if (b.bProgression && Inside(b.progression.r, x, y)) {
        QvLibrary::SelectAfterCreation(b.progression.sp, true, false);
        return true;
      }
      if (const boost::shared_ptr<QvItem> spCable = HitCable(t, *spSection, x, y)) {
        Select(spCable);
        return true;
      }
    }
    for (const qvChangeLayout& c : b.vChangeCells)
      if (c.sp && HitChange(*this, c, bFlipped, x, y, eAction)) return true;
    for (unsigned k = 0; k < spSection->Get_nVoxLines(); ++k)
      if (HitVoxLine(*this, boost::dynamic_pointer_cast<QvVoxLine>(spSection->Get_spVoxLine(static_cast<int>(k))), x, y,
                     eAction))
        return true;
    if (bPress || bDrag) Select(spSection);
    return true;
  }
  return false;
}

// The boxes in their fixed order, the first that takes the event ending the walk.
bool QvSlide::OnHitBBox_SLIDE(float x, float y, qvMouseAction eAction, QvUIObject* pWidget) {
  const bool bDrag = DragInProgress();
  const bool bPress = eAction == qvMouseAction_LeftDown;
  if (QvLibrary::Get_eGeoDrawMode() == QV_GEODRAWMODE_NODES && OnHit_NodeView(x, y, eAction, bPress || bDrag))
    return true;
  // The secondary button, or Control with a press, chooses the popup menu the view shows.
  const bool bSecondary = eAction == qvMouseAction_RightDown || Host()->Get_bGUIKeyDown(4);
  if (bSecondary || (bPress && Host()->Get_bGUIKeyDown(1))) {
    Pop_TimelineMenu(x, y, pWidget);
    return true;
  }
  // The frame where the view shows it, laid out as the drawing lays it out.
  const qvTimelineFrame t = Lay_OutTimeline(m_timelineView);
  const bool bHandleAction = eAction == qvMouseAction_Move || bPress || eAction == qvMouseAction_LeftUp;
  if (bHandleAction && OnHitBBox_DRAGHANDLES(t, x, y, eAction, 0)) return true;
  if (bPress && OnHit_SlidePlay(t, x, y)) return true;
  if (eAction == qvMouseAction_DoubleClick && Inside(t.x1, t.M, t.x2, t.T, x, y)) {
    Move_NeedleToRuler(t, x);
    return true;
  }
  const bool bTake = bPress || eAction == qvMouseAction_Move || bDrag;
  if (OnHit_Tracks(t, x, y, eAction, bTake, bPress || bDrag)) return true;
  if (bHandleAction && OnHitBBox_DRAGHANDLES(t, x, y, eAction, 1)) return true;
  if ((bPress || bDrag) && Inside(t.x1, t.y1, t.x2, t.M, x, y)) {
    Select(shared_from_this());
    Hit(*this, QV_ITEMBBOX_HANDLE);
    return true;
  }
  return OnHit_Sections(t, x, y, eAction, bDrag, bPress);
}

// ---- Keys ----

namespace {
// The items the horizontal keys walk through for a selected kind, in song order.
void HorizontalList(QvSlide& slide, const boost::shared_ptr<QvItem>& spSelected, QvItemVector& vList) {
  const qvItemType eType = spSelected->Get_eItemType();
  for (unsigned zi = 0; zi < slide.Get_nItems(QV_SLIDEROOT_SECTION); ++zi) {
    const boost::shared_ptr<QvSection> spSection = slide.Get_spSection(zi);
    if (!spSection) continue;
    if (eType == QV_ITEMTYPE_SECTION) {
      vList.push_back(spSection);
      continue;
    }
    const unsigned P = std::max(1u, spSection->Get_nChangesPerBar());
    for (unsigned k = 0; k < spSection->Get_nChanges(); ++k) {
      const boost::shared_ptr<QvChange> spChange = spSection->Get_spChange(static_cast<int>(k));
      if (!spChange) continue;
      if (eType == QV_ITEMTYPE_DRUMS) {
        if (const boost::shared_ptr<QvItem> sp = spChange->Get_spItem(0, QV_CHANGEITEM_DRUMS)) vList.push_back(sp);
        continue;
      }
      if (eType == QV_ITEMTYPE_MELODY) {
        for (int e = QV_CHANGEITEM_VOX; e <= QV_CHANGEITEM_BASS; ++e)
          if (QvChange::Get_bRowOn(static_cast<qvChangeItem>(e)))
            if (const boost::shared_ptr<QvItem> sp = spChange->Get_spItem(0, static_cast<unsigned>(e))) vList.push_back(sp);
        continue;
      }
      for (unsigned j = 0; j < P; ++j) {
        const boost::shared_ptr<QvChange> spSub = spChange->Get_spChangeChange(P, j);
        if (!spSub) continue;
        if (eType == QV_ITEMTYPE_CHANGE) {
          vList.push_back(spSub);
        } else if (eType == QV_ITEMTYPE_CHORD) {
          const qvChordInstrument eInstr = spSelected->Get_eChordInstrument();
          const unsigned ziSlot = eInstr == QV_CHORDINSTRUMENT_KEYBOARD ? 0 : eInstr == QV_CHORDINSTRUMENT_GUITAR ? 1 : 2;
          if (const boost::shared_ptr<QvItem> sp = spSub->Get_spItem(0, ziSlot)) vList.push_back(sp);
        }
      }
    }
  }
}
// The change column list: down the rows of one change's column, then on into the next change's.
void ColumnList(QvSlide& slide, const boost::shared_ptr<QvItem>& spSelected, QvItemVector& vList) {
  const int ziSub = std::max(0, spSelected->m_ziSubIndex);
  for (unsigned zi = 0; zi < slide.Get_nItems(QV_SLIDEROOT_SECTION); ++zi) {
    const boost::shared_ptr<QvSection> spSection = slide.Get_spSection(zi);
    if (!spSection) continue;
    const unsigned P = std::max(1u, spSection->Get_nChangesPerBar());
    for (unsigned k = 0; k < spSection->Get_nChanges(); ++k) {
      const boost::shared_ptr<QvChange> spChange = spSection->Get_spChange(static_cast<int>(k));
      const boost::shared_ptr<QvChange> spSub =
          spChange ? spChange->Get_spChangeChange(P, std::min<unsigned>(static_cast<unsigned>(ziSub), P - 1)) : nullptr;
      if (!spSub) continue;
      vList.push_back(spSub);
      for (unsigned e = QV_CHANGEITEM_KEYBOARD; e <= QV_CHANGEITEM_BASSCHORD; ++e)
        if (QvChange::Get_bRowOn(static_cast<qvChangeItem>(e)))
          if (const boost::shared_ptr<QvItem> sp = spSub->Get_spItem(0, e)) vList.push_back(sp);
      // One entry for the melodies: the selected melody's own row when it has one here.
      boost::shared_ptr<QvItem> spMelody;
      for (unsigned e = QV_CHANGEITEM_VOX; e <= QV_CHANGEITEM_BASS && !spMelody; ++e)
        if (QvChange::Get_bRowOn(static_cast<qvChangeItem>(e))) spMelody = spChange->Get_spItem(0, e);
      if (spSelected->Get_eItemType() == QV_ITEMTYPE_MELODY)
        for (unsigned e = QV_CHANGEITEM_VOX; e <= QV_CHANGEITEM_BASS; ++e) {
          const boost::shared_ptr<QvItem> sp = spChange->Get_spItem(0, e);
          if (sp && sp->m_eSectionTrack == spSelected->m_eSectionTrack && QvChange::Get_bRowOn(static_cast<qvChangeItem>(e)))
            spMelody = sp;
        }
      if (spMelody) vList.push_back(spMelody);
      if (QvChange::Get_bRowOn(QV_CHANGEITEM_DRUMS))
        if (const boost::shared_ptr<QvItem> sp = spChange->Get_spItem(0, QV_CHANGEITEM_DRUMS)) vList.push_back(sp);
    }
  }
}

// For a region's up and down: each track's selected region, or its first one.
void RegionColumn(QvSlide& slide, const boost::shared_ptr<QvItem>& spSelected, QvItemVector& vList) {
  for (unsigned zi = 0; zi < slide.Get_nItems(QV_SLIDEROOT_TRACK); ++zi) {
    const boost::shared_ptr<QvTrack> spTrack = slide.Get_spTrack(static_cast<int>(zi));
    if (!spTrack || spTrack->Get_nItems(0) == 0) continue;
    if (spSelected->Get_spParentItem() == spTrack)
      vList.push_back(spSelected);
    else
      vList.push_back(spTrack->Get_spRegion(0));
  }
}

int Find(const QvItemVector& vList, const boost::shared_ptr<QvItem>& spItem) {
  for (std::size_t zi = 0; zi < vList.size(); ++zi)
    if (vList[zi] == spItem) return static_cast<int>(zi);
  return -1;
}

// A lyric item's neighbour: left and right along its lyric row's shown tracks in row order; up and
// down the same column of the same track in the lyric row above or below, in song order.
boost::shared_ptr<QvItem> LyricNeighbour(QvSlide& slide, const boost::shared_ptr<QvItem>& spItem, bool bBack,
                                         bool bVertical) {
  const boost::shared_ptr<QvVoxLine> spLine = spItem->Get_spParentVoxLine();
  if (!spLine) return {};
  if (!bVertical) {
    QvItemVector vList;
    for (int e = QV_SECTIONTRACK_LYRICS; e <= QV_SECTIONTRACK_DRUMS; ++e)
      if (slide.Get_bRowOn(static_cast<qvSectionTrack>(e)))
        if (const QvItemVector* pv = spLine->Get_pvspTrack(static_cast<unsigned>(e)))
          vList.insert(vList.end(), pv->begin(), pv->end());
    const int p = Find(vList, spItem);
    if (p < 0) return {};
    if (bBack) return p > 0 ? vList[static_cast<std::size_t>(p - 1)] : nullptr;
    return static_cast<std::size_t>(p + 1) < vList.size() ? vList[static_cast<std::size_t>(p + 1)] : nullptr;
  }
  const unsigned eTrack = static_cast<unsigned>(spItem->m_eSectionTrack);
  const QvItemVector* pvOwn = spLine->Get_pvspTrack(eTrack);
  const int iColumn = pvOwn ? Find(*pvOwn, spItem) : -1;
  if (iColumn < 0) return {};
  QvItemVector vLines;
  for (unsigned zi = 0; zi < slide.Get_nItems(QV_SLIDEROOT_SECTION); ++zi)
    if (const boost::shared_ptr<QvSection> spSection = slide.Get_spSection(zi))
      for (unsigned k = 0; k < spSection->Get_nVoxLines(); ++k) vLines.push_back(spSection->Get_spVoxLine(static_cast<int>(k)));
  const int iRow = Find(vLines, spLine);
  const int iNext = iRow + (bBack ? -1 : 1);
  if (iRow < 0 || iNext < 0 || static_cast<std::size_t>(iNext) >= vLines.size()) return {};
  const boost::shared_ptr<QvVoxLine> spNext = boost::dynamic_pointer_cast<QvVoxLine>(vLines[static_cast<std::size_t>(iNext)]);
  const QvItemVector* pv = spNext ? spNext->Get_pvspTrack(eTrack) : nullptr;
  return pv && static_cast<std::size_t>(iColumn) < pv->size() ? (*pv)[static_cast<std::size_t>(iColumn)] : nullptr;
}
// The items an arrow key steps through from the selected one, by its kind: the song's items and
// the regions along their row (horizontal kinds), the tracks and the lyric rows down the slide.
// False for a kind the arrows do not walk.
bool SiblingList(QvSlide& slide, const boost::shared_ptr<QvItem>& spSelected, QvItemVector& vList, bool* pbHorizontal) {
  *pbHorizontal = false;
  switch (spSelected->Get_eItemType()) {
    case QV_ITEMTYPE_SECTION:
    case QV_ITEMTYPE_CHANGE:
    case QV_ITEMTYPE_CHORD:
    case QV_ITEMTYPE_DRUMS:
    case QV_ITEMTYPE_MELODY:
      *pbHorizontal = true;
      HorizontalList(slide, spSelected, vList);
      return true;
    case QV_ITEMTYPE_REGION: {
      *pbHorizontal = true;
      const boost::shared_ptr<QvTrack> spTrack = boost::dynamic_pointer_cast<QvTrack>(spSelected->Get_spParentItem());
      if (spTrack)
        for (unsigned k = 0; k < spTrack->Get_nItems(0); ++k) vList.push_back(spTrack->Get_spRegion(static_cast<int>(k)));
      return true;
    }
    case QV_ITEMTYPE_TRACK:
      for (unsigned zi = 0; zi < slide.Get_nItems(QV_SLIDEROOT_TRACK); ++zi)
        vList.push_back(slide.Get_spTrack(static_cast<int>(zi)));
      return true;
    case QV_ITEMTYPE_VOXLINE:
      for (unsigned zi = 0; zi < slide.Get_nItems(QV_SLIDEROOT_SECTION); ++zi)
        if (const boost::shared_ptr<QvSection> spSection = slide.Get_spSection(zi))
          for (unsigned k = 0; k < spSection->Get_nVoxLines(); ++k) vList.push_back(spSection->Get_spVoxLine(static_cast<int>(k)));
      return true;
    default: return false;
  }
}

}  // namespace

bool QvSlide::OnKey(unsigned nKey, unsigned nModifiers) {
  const boost::shared_ptr<QvItem> spSelected = QvLibrary::Get_spSelectedItem();
  if (!spSelected || spSelected.get() == QvLibrary::Get_spLibrary().get()) return false;
  const qvItemType eType = spSelected->Get_eItemType();
  if (!QvItem::Get_bMusicType(eType) && !QvItem::Get_bTrackItemType(eType)) return false;
  if ((eType == QV_ITEMTYPE_NOTE || eType == QV_ITEMTYPE_NOTE_GROUP) && spSelected->Get_spParentNotation())
    if (const boost::shared_ptr<QvNotation> spNotation = QvLibrary::Get_spTargetNotation())
      return spNotation->OnKey(nKey, nModifiers);
  const bool bLeft = nKey == 356, bUp = nKey == 357, bRight = nKey == 358, bDown = nKey == 359;
  if (!bLeft && !bUp && !bRight && !bDown) return false;
  if (eType == QV_ITEMTYPE_TEXT_LINE || eType == QV_ITEMTYPE_NOTE) {
    const boost::shared_ptr<QvItem> spNew = LyricNeighbour(*this, spSelected, bLeft || bUp, bUp || bDown);
    if (!spNew) return false;
    QvLibrary::Select_And_Instrument(spNew, boost::static_pointer_cast<QvSlide>(shared_from_this()));
    return true;
  }
  QvItemVector vList;
  bool bHorizontalKinds = false;
  if (!SiblingList(*this, spSelected, vList, &bHorizontalKinds)) return false;
  const bool bVerticalKinds = !bHorizontalKinds;
  if (bVerticalKinds && (bLeft || bRight)) return false;
  // Up and down on a section have no list of their own; on the song's items they walk the change
  // column, on a region the tracks.
  if (eType == QV_ITEMTYPE_SECTION && (bUp || bDown)) return false;
  if (bHorizontalKinds && (bUp || bDown)) {
    vList.clear();
    if (eType == QV_ITEMTYPE_REGION)
      RegionColumn(*this, spSelected, vList);
    else
      ColumnList(*this, spSelected, vList);
  }
  const int p = Find(vList, spSelected);
  if (p < 0) return false;
  boost::shared_ptr<QvItem> spNew;
  const bool bBack = bLeft || bUp, bOn = bRight || bDown;
  if (bBack && p > 0) spNew = vList[static_cast<std::size_t>(p - 1)];
  if (bOn && static_cast<std::size_t>(p + 1) < vList.size()) spNew = vList[static_cast<std::size_t>(p + 1)];
  if (!spNew) return false;
  QvLibrary::Select_And_Instrument(spNew, boost::static_pointer_cast<QvSlide>(shared_from_this()));
  return true;
}
