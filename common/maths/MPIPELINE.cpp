// The software transform pipeline: its matrices, their stack, the visibility of point sets and
// the homogeneous line clipper (boundary coordinates, after Blinn and Newell).
#include "maths/MPIPELINE.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "basics/QvSystemLog.h"

// Carries points through T1 into clip space, sorts and clips them there, and takes the survivors
// through T2 to window pixels. InitTransfos and PreMultiply change the matrices and bring the
// product of the two up to date, while the stack saves and restores them around nested drawing.
// Clip runs a polyline one vertex at a time, so it depends on the point, boundary values and
// outcode left by the call before. The stack level and the pipe mode are static and thus shared
// between instances, whereas the stack itself belongs to one.
int QvPipelineQV::m_iStackLevel = 0;
int QvPipelineQV::m_ePipeMode = 0;

namespace {

// An unpaired push or pop is the caller's programming error: say which check failed, and stop a
// debug build there so the fault is found where it happens.
bool Check(bool bOk, const char* szCheck) {
  if (bOk) return true;
  const std::string sz = std::string("failed check: ") + szCheck;
  // Widens char by char, which holds for the plain ASCII check texts passed in this file.
  QvSystemLog::Error(std::wstring(sz.begin(), sz.end()));
#ifndef NDEBUG
  std::fprintf(stderr, "%s\n", sz.c_str());
  std::abort();
#endif
  return false;
}

QvVector4f Lerp(const QvVector4f& a, const QvVector4f& b, double t) {
  return QvVector4f(a.m_fX + t * (b.m_fX - a.m_fX), a.m_fY + t * (b.m_fY - a.m_fY), a.m_fZ + t * (b.m_fZ - a.m_fZ),
                    a.m_fW + t * (b.m_fW - a.m_fW));
}

// Looks at the first element of rows 1 to 3. An exact zero passes, but a rounding leftover such as
// 6e-17 does not.
bool RowsInRange(const QvMatrix4f& m) {
  for (int iRow = 1; iRow <= 3; ++iRow) {
    const double v = std::fabs(m.Get(iRow, 1));
    if (v > 1e12 || (v > 0.0 && v < 1e-12)) return false;
  }
  return true;
}

}  // namespace

// ---- Construction ----

QvPipelineQV::QvPipelineQV(const QvPipelineQV& k) { *this = k; }

// The copy constructor delegates here and the members are listed by hand, so a new member needs
// its own line to reach a copy.
QvPipelineQV& QvPipelineQV::operator=(const QvPipelineQV& k) {
  if (this == &k) return *this;
  m_nNx = k.m_nNx;
  m_nNy = k.m_nNy;
  m_bClipHit = k.m_bClipHit;
  m_mT1 = k.m_mT1;
  m_mT2 = k.m_mT2;
  m_mGlobal = k.m_mGlobal;
  m_kMatrixStack = k.m_kMatrixStack;
  m_vClipPrev = k.m_vClipPrev;
  for (int i = 0; i < 6; ++i) m_fBoundaryPrev[i] = k.m_fBoundaryPrev[i];
  m_iOutcodePrev = k.m_iOutcodePrev;
  m_vClipOutput = k.m_vClipOutput;
  return *this;
}

QvPipelineQV::~QvPipelineQV() { Cleanup(); }

// ---- Matrices ----

bool QvPipelineQV::InitTransfos() {
  m_mT1.Identity();
  m_mT2.Identity();
  // The product of two identities is the identity, so no multiplication is needed.
  m_mGlobal.Identity();
  return true;
}

bool QvPipelineQV::InitTransfos(const QvMatrix4f* pmT1, const QvMatrix4f* pmT2) {
  m_mT1 = *pmT1;
  m_mT2 = *pmT2;
  UpdateGlobal();
  return true;
}

void QvPipelineQV::PreMultiply(const QvMatrix4f* pm) {
  m_mT1 = m_mT1 * *pm;
  UpdateGlobal();
}

// ---- Stack ----

void QvPipelineQV::PushT1() {
  if (!Check(m_iStackLevel < std::numeric_limits<int>::max(), "m_iStackLevel > 0")) return;
  ++m_iStackLevel;
  m_kMatrixStack.push(m_mT1);
}

void QvPipelineQV::PopT1() {
  // The check comes before the read: an empty stack is never popped.
  if (!Check(m_iStackLevel - 1 >= 0 && !m_kMatrixStack.empty(), "m_iStackLevel >= 0")) return;
  --m_iStackLevel;
  m_mT1 = m_kMatrixStack.top();
  // The entry is copied out first, because pop destroys it.
  m_kMatrixStack.pop();
  UpdateGlobal();
}

void QvPipelineQV::PushT1AndT2() {
  // Ordinary view matrices can hold tiny nonzero entries (the cosine of a right angle), so a failed
  // test is only a diagnostic.
  if (!Test()) QvSystemLog::Warning(L"failed check: false (pipeline matrices or stack out of range)");
  // Two entries are about to be counted, so the limit is one lower than in PushT1.
  if (!Check(m_iStackLevel < std::numeric_limits<int>::max() - 1, "m_iStackLevel > 1")) return;
  m_kMatrixStack.push(m_mT1);
  m_kMatrixStack.push(m_mT2);
  m_iStackLevel += 2;
}

void QvPipelineQV::PopT2AndT1() {
  if (!Check(m_iStackLevel > 1 && m_kMatrixStack.size() > 1, "m_iStackLevel > 1")) return;
  // T2 was pushed last and so comes off first. Global is rebuilt only after both matrices are
  // back.
  m_mT2 = m_kMatrixStack.top();
  m_kMatrixStack.pop();
  m_mT1 = m_kMatrixStack.top();
  m_kMatrixStack.pop();
  m_iStackLevel -= 2;
  UpdateGlobal();
}

void QvPipelineQV::Reset() {
  while (!m_kMatrixStack.empty()) {
    m_kMatrixStack.pop();
    // Counts down once for each entry held here, so a level left over afterwards shows that
    // counter and stack disagreed.
    --m_iStackLevel;
  }
  Check(m_iStackLevel == 0, "m_iStackLevel == 0");
}

void QvPipelineQV::Cleanup() {
  while (!m_kMatrixStack.empty()) m_kMatrixStack.pop();
  m_iStackLevel = 0;
}

bool QvPipelineQV::Test() const {
  bool bOk = static_cast<int>(m_kMatrixStack.size()) == m_iStackLevel;
  for (const QvMatrix4f* pm : {&m_mT1, &m_mT2, &m_mGlobal})
    if (!RowsInRange(*pm)) bOk = false;
  return bOk;
}

// ---- Visibility and clipping ----

int QvPipelineQV::Outcode(const QvVector4f& p, double fBoundary[6]) {
  // Each pair measures the distance to the low and the high side of one axis, negative when beyond
  // it. For (-1, 2, 3, 2) the values are -1, 3, 2, 0, 3, -1, which sets bits 0 and 5 and gives 33.
  fBoundary[0] = p.m_fX;
  fBoundary[1] = p.m_fW - p.m_fX;
  fBoundary[2] = p.m_fY;
  fBoundary[3] = p.m_fW - p.m_fY;
  fBoundary[4] = p.m_fZ;
  fBoundary[5] = p.m_fW - p.m_fZ;
  int c = 0;
  for (int i = 0; i < 6; ++i)
    if (fBoundary[i] < 0.0) c |= 1 << i;
  return c;
}

int QvPipelineQV::GetPtsVisibility(int n, const QvVector4f* pts) const {
  int iAnd = ~0, iOr = 0;
  for (int i = 0; i < n; ++i) {
    QvVector4f p;
    m_mT1.MultVec(&pts[i], &p);
    double bc[6];
    const int c = Outcode(p, bc);
    iAnd &= c;
    iOr |= c;
  }
  if (iAnd != 0) return 1;
  // Outcodes 1 and 2 share no bit, so they give 2 although neither point is inside: the segment
  // between them may still cross the volume.
  return iOr != 0 ? 2 : 0;
}

void QvPipelineQV::ResetClipper() {
  // The stored point counts as inside, so a polyline has to start with bMoveTo, or a segment from
  // this origin is clipped as well.
  m_vClipPrev = QvVector4f(0.0, 0.0, 0.0, 1.0);
  for (double& f : m_fBoundaryPrev) f = 0.0;
  m_iOutcodePrev = 0;
  m_vClipOutput.clear();
}

void QvPipelineQV::Clip(double x, double y, double z, bool bMoveTo) {
  QvVector4f p;
  m_mT1.MultVec(x, y, z, &p);
  double bc[6];
  const int c = Outcode(p, bc);
  const int cPrev = m_iOutcodePrev;
  if (bMoveTo) {
    // A start outside is only remembered; the next segment emits the place where it enters.
    if (c == 0) Viewport(p);
  } else if ((c & cPrev) == 0) {
    if (m_ePipeMode == 1) m_bClipHit = true;
    if ((c | cPrev) == 0) {
      Viewport(p);
    } else {
      double a0 = 0.0, a1 = 1.0;
      bool bMissed = false;
      for (int i = 0; i < 6 && !bMissed; ++i) {
        const int bit = 1 << i;
        if (!((c | cPrev) & bit)) continue;
        // The endpoints lie on different sides of this boundary, so the divisor cannot be zero.
        // Values of -1 before and 3 now give -1 / -4 = 0.25, a quarter of the way along.
        const double a = m_fBoundaryPrev[i] / (m_fBoundaryPrev[i] - bc[i]);
        if (cPrev & bit)
          a0 = std::max(a0, a);
        else
          a1 = std::min(a1, a);
        // a0 is the latest entry and a1 the earliest exit. Entering at 0.6 after leaving at 0.4
        // means the line passes a corner without touching the volume.
        bMissed = a0 > a1;
      }
      if (!bMissed) {
        if (cPrev != 0) Viewport(Lerp(m_vClipPrev, p, a0));
        Viewport(c != 0 ? Lerp(m_vClipPrev, p, a1) : p);
      }
    }
  }
  // Stored for rejected segments too, since the next one starts at this vertex whether or not it
  // was visible.
  m_vClipPrev = p;
  for (int i = 0; i < 6; ++i) m_fBoundaryPrev[i] = bc[i];
  m_iOutcodePrev = c;
}

void QvPipelineQV::Viewport(const QvVector4f& p) {
  if (m_ePipeMode != 0) return;
  QvVector4f q = p;
  if (q.m_fW != 0.0) q = QvVector4f(q.m_fX / q.m_fW, q.m_fY / q.m_fW, q.m_fZ / q.m_fW, 1.0);
  QvVector4f r;
  m_mT2.MultVec(&q, &r);
  if (r.m_fW != 0.0) r = QvVector4f(r.m_fX / r.m_fW, r.m_fY / r.m_fW, r.m_fZ / r.m_fW, 1.0);
  m_vClipOutput.push_back(r);
}
