// The process-wide record of settings and scratch state shared by drawing, editing and the user
// interface, held once as QvItem::m_systemInfo. It lives beside the item base because its target
// table is made of item ids; its drawing settings, colour schemes and screen metrics arrive with
// the code that uses them.
#pragma once

#include "geometry/GSITEM_TYPES.h"

// Number of current-target slots (one per qvTargetID value).
constexpr unsigned QV_TARGETID_COUNT = 37;

class QvSystemInfo {
public:
  QvSystemInfo() = default;

  // The current target item of each slot; an all-zero id when the slot is empty.
  QvId m_idTargets[QV_TARGETID_COUNT];
};
