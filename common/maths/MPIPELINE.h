// The software transform pipeline: the matrices through which 3D items are projected, picked and
// tested for visibility without GL. T1 is projection x view x model into a clip space whose visible
// volume is 0 <= x, y, z <= w; T2 takes the unit square to window pixels; Global is T2 x T1. One
// instance serves the process (QvItem::m_pipelineQV); it belongs to the thread that draws.
#pragma once

#include <stack>
#include <vector>

#include "maths/MMATRIXH.h"
#include "maths/MVECTOR.h"

class QvPipelineQV {
public:
  QvPipelineQV() = default;
  // A copy takes the matrices, the stack entries and the clipper's state; the class-wide level
  // counter is not touched.
  QvPipelineQV(const QvPipelineQV& k);
  QvPipelineQV& operator=(const QvPipelineQV& k);
  ~QvPipelineQV();

  // ---- Matrices ----
  bool InitTransfos();
  // T1 and T2 become copies of the two matrices; Global follows.
  bool InitTransfos(const QvMatrix4f* pmT1, const QvMatrix4f* pmT2);
  void UpdateGlobal() { m_mGlobal = m_mT2 * m_mT1; }
  // T1 = T1 x M: M acts on the point first (an item's local transform).
  void PreMultiply(const QvMatrix4f* pm);

  // ---- Stack ----
  // Pushes and pops pair by kind: the entries carry no tag. A pop with too few entries is a
  // programming error: it reports its failed check, stops a debug build and changes nothing.
  void PushT1();
  void PopT1();
  // Runs Test first; a failed test is reported and the push goes on.
  void PushT1AndT2();
  void PopT2AndT1();
  void Reset();
  // Empties the stack without checks (when the core goes away).
  void Cleanup();
  // The stack holds m_iStackLevel entries and no matrix has a row starting with a magnitude
  // above 1e12 or a nonzero one below 1e-12.
  bool Test() const;
  std::size_t Get_nStackSize() const { return m_kMatrixStack.size(); }

  // ---- Visibility and clipping ----
  // 0 when every point is inside T1's clip volume, 1 when all lie beyond one same boundary,
  // 2 otherwise; no points count as outside (1).
  int GetPtsVisibility(int n, const QvVector4f* pts) const;
  // Forgets the previous point; the emitted window points are cleared too.
  void ResetClipper();
  // The next vertex of a polyline (bMoveTo for its first): the visible part of each segment is
  // emitted through Viewport.
  void Clip(double x, double y, double z, bool bMoveTo);
  // A clip-space point to window pixels, appended to the emitted points; nothing in pick mode.
  void Viewport(const QvVector4f& p);
  // The window points emitted since the clipper was last reset.
  const std::vector<QvVector4f>& Get_vClipOutput() const { return m_vClipOutput; }

  // The outcode of a clip-space point: one bit per boundary it lies beyond (exactly on the
  // boundary counts as inside).
  static int Outcode(const QvVector4f& p, double fBoundary[6]);

  int m_nNx = 0;
  int m_nNy = 0;
  bool m_bClipHit = false;
  QvMatrix4f m_mT1;
  QvMatrix4f m_mT2;
  QvMatrix4f m_mGlobal;
  std::stack<QvMatrix4f, std::vector<QvMatrix4f>> m_kMatrixStack;
  QvVector4f m_vClipPrev{0.0, 0.0, 0.0, 1.0};
  double m_fBoundaryPrev[6] = {0, 0, 0, 0, 0, 0};
  int m_iOutcodePrev = 0;

  // The entries on the stack, one counter for the whole class.
  static int m_iStackLevel;
  // 0 while the picture is drawn, 1 while the pick colours are drawn (QvItem::m_ePipeMode).
  static int m_ePipeMode;

private:
  std::vector<QvVector4f> m_vClipOutput;
};

