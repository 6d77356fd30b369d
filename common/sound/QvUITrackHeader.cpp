// The track header row and its targets: defaults, copies, the name and the buttons' hit test.
#include "sound/QvUITrackHeader.h"

#include <algorithm>

#include "music/GMUSIC_UTILS.h"

// ---- Targets ----

QvSgTarget::QvSgTarget() : m_wszName(L"Target01"), m_ziIndex(0), m_pOwner(nullptr) { m_program.Reset(); }

QvSgTarget::QvSgTarget(const wchar_t* wszName, unsigned ziIndex, void* pOwner)
    : m_wszName(wszName ? wszName : L"Target01"), m_ziIndex(ziIndex), m_pOwner(pOwner) {
  m_program.Reset();
}

// The base is default-constructed, so the copy belongs to no shared pointer until one is made for
// it. m_pOwner is copied as a bare address: source and copy then refer to the same object.
QvSgTarget::QvSgTarget(const QvSgTarget& source)
    : boost::enable_shared_from_this<QvSgTarget>(),
      m_wszName(source.m_wszName),
      m_program(source.m_program),
      m_ziIndex(source.m_ziIndex),
      m_pOwner(source.m_pOwner) {}

QvSgTarget& QvSgTarget::operator=(const QvSgTarget& source) {
  if (this == &source) return *this;
  m_wszName = source.m_wszName;
  m_program = source.m_program;
  m_ziIndex = source.m_ziIndex;
  m_pOwner = source.m_pOwner;
  return *this;
}

void QvSgTarget::Reset() {
  m_wszName = L"Target01";
  m_program.Reset();
  m_ziIndex = 0;
  m_pOwner = nullptr;
}

// ---- Rows ----

QvUITrackHeader::QvUITrackHeader(qvTrackType eTrackType) {
  // Reset must come first, because it sets the type back to QV_TRACKTYPE_SECTIONTRACK and would
  // undo the assignment below.
  Reset();
  m_eTrackType = eTrackType;
}

QvUITrackHeader::QvUITrackHeader(qvTrackType eTrackType, const std::wstring& wszName) : QvUITrackHeader(eTrackType) {
  m_wszName = wszName;
}

QvUITrackHeader::QvUITrackHeader(const QvUITrackHeader& source)
    : boost::enable_shared_from_this<QvUITrackHeader>() {
  Reset();
  CopyRow(source);
}

QvUITrackHeader& QvUITrackHeader::operator=(const QvUITrackHeader& source) {
  if (this != &source) CopyRow(source);
  return *this;
}

// Shared by the copy constructor and the assignment. A new field has to be added by hand here and
// in Reset. m_abbox is left out on purpose, yet m_ziLastHit travels, so a copy can name a button
// whose box it has not recorded itself.
void QvUITrackHeader::CopyRow(const QvUITrackHeader& source) {
  m_eTrackType = source.m_eTrackType;
  m_eSectionTrack = source.m_eSectionTrack;
  m_wszName = source.m_wszName;
  m_nCount = source.m_nCount;
  m_bFlagA = source.m_bFlagA;
  m_bFlagB = source.m_bFlagB;
  m_bFlagC = source.m_bFlagC;
  m_bFlagD = source.m_bFlagD;
  m_bFlagE = source.m_bFlagE;
  m_fLevel1 = source.m_fLevel1;
  m_fLevel2 = source.m_fLevel2;
  m_vTargets = source.m_vTargets;
  m_ziLastHit = source.m_ziLastHit;
}

void QvUITrackHeader::Reset() {
  m_eTrackType = QV_TRACKTYPE_SECTIONTRACK;
  m_eSectionTrack = QV_SECTIONTRACK_LYRICS;
  m_wszName.clear();
  m_nCount = 1;
  m_bFlagA = m_bFlagB = m_bFlagC = m_bFlagD = m_bFlagE = false;
  m_fLevel1 = m_fLevel2 = 0.5f;
  m_vTargets.clear();
  m_ziLastHit = 0;
}

std::wstring QvUITrackHeader::Get_wszName() const {
  // For a section track m_wszName is ignored, even when the naming constructor has filled it.
  if (m_eTrackType != QV_TRACKTYPE_SECTIONTRACK) return m_wszName;
  return QvMusicUtils::Get_wszSectionTrack(m_eSectionTrack, false);
}

bool QvUITrackHeader::OnHitBBox(float x, float y, qvMouseAction /*eAction*/) {
  // An empty box has not been drawn: it holds no point, whatever its limits say.
  const auto inside = [&](const QvBBox& box) { return !box.m_bEmpty && box.Get_b2DPointInside(x, y); };
  if (!inside(m_abbox[0])) return false;
  // Indexed by box number, so the order must follow the button boxes; a null entry is a button
  // without a flag. m_bFlagB has no entry and is never changed by a click.
  bool* const apbFlag[m_nBBoxes] = {nullptr, nullptr, &m_bFlagA, &m_bFlagE, &m_bFlagC, &m_bFlagD, nullptr, nullptr};
  // Starts past the row and the spare box. Where buttons overlap, the lowest number wins, as the
  // loop returns at its first hit.
  for (int zi = 2; zi < m_nBBoxes; ++zi) {
    if (!inside(m_abbox[zi])) continue;
    if (apbFlag[zi]) *apbFlag[zi] = !*apbFlag[zi];
    m_abbox[zi].m_bHit = true;
    // A miss leaves the previous number in place, so m_ziLastHit describes the latest click only
    // if this call returned true.
    m_ziLastHit = zi;
    return true;
  }
  return false;
}

void QvUITrackHeader::DrawHeaderMixer_GL(float, float, float, float) {}

void QvUITrackHeader::SaveScreenBBox(int ziBox, float x0, float y0, float x1, float y1) {
  if (ziBox < 0 || ziBox >= m_nBBoxes) return;
  QvBBox& box = m_abbox[ziBox];
  // The corners may come in any order: y0 = 40 and y1 = 10 are stored as 10 to 40. Set takes both
  // x limits before the y limits.
  box.Set(std::min(x0, x1), std::max(x0, x1), std::min(y0, y1), std::max(y0, y1), 0.0, 0.0);
  // Opens the box to OnHitBBox, which passes over boxes still marked empty.
  box.m_bEmpty = false;
}
