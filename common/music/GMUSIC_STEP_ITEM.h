// What a change's drum item and its melody items do alike: they hang under a change or a vox line,
// take their parents' selection and repetition, and select themselves the same way. Templates over
// the item class, so each class keeps its own members and nothing widely included grows.
#pragma once

#include <boost/shared_ptr.hpp>

#include "geometry/GSITEM_HOST.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CHORD_CELLS.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_VOXLINE.h"

namespace QvStepItem {

template <class T>
bool Get_bParentSelected(T& item) {
  const boost::shared_ptr<QvChange> spChange = item.Get_spParentChange();
  if (spChange && spChange->m_bSelected) return true;
  const boost::shared_ptr<QvVoxLine> spVoxLine = item.Get_spParentVoxLine();
  return spVoxLine && spVoxLine->m_bSelected;
}

template <class T>
bool Get_bParentRepeated(T& item, qvSectionTrack eSectionTrack) {
  const boost::shared_ptr<QvVoxLine> spVoxLine = item.Get_spParentVoxLine();
  if (!spVoxLine) return false;
  return spVoxLine->Get_bRepeat(eSectionTrack) || spVoxLine->Get_bParentRepeated();
}

// The item's parents become the targets, and its section's key and mode the active ones.
template <class T>
void Target_Parents(T& item) {
  if (const boost::shared_ptr<QvVoxLine> spVoxLine = item.Get_spParentVoxLine()) spVoxLine->Set_bTarget(true);
  if (const boost::shared_ptr<QvChange> spChange = item.Get_spParentChange()) spChange->Set_bTarget(true);
  if (const boost::shared_ptr<QvSection> spSection = item.Get_spParentSection()) {
    spSection->Set_bTarget(true);
    QvChordCellsHost::Get_spHost()->Set_eActiveKeyMode(spSection);
  }
}

// A click inside the item's box selects it; with a modifier key held it joins the selection.
inline bool OnHit_Select(const boost::shared_ptr<QvItem>& spThis, const QvBBox& bbox, float x, float y) {
  if (!bbox.Get_b2DPointInside(x, y)) return false;
  const boost::shared_ptr<QvItemHost> spItemHost = QvItemHost::Get_spItemHost();
  bool bKey = false;
  for (unsigned zi = 0; zi < 4; ++zi) bKey = bKey || spItemHost->Get_bGUIKeyDown(zi);
  if (spThis) spItemHost->SelectAfterCreation(spThis, !bKey, false);
  return true;
}

}  // namespace QvStepItem
