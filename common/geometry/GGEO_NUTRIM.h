// The trimming of a NURBS surface, held per Bezier sub-patch: QvTrimData is the grid of cells
// (with the surface-level trimming curves), QvSubpatchTrimData one cell's loops and break data,
// QvLoop a closed list of trimming curves, QvTrimCurve one cubic Bezier segment in the cell's unit
// square, and QvBreakData / QvBreakVector the sorted crossings of the loops with the cell's
// iso-parameter lines. QvBezierConverter turns lists of curves into 2D cubic segments. Main thread
// only. Implemented in GGEO_NUTRIM.cpp and GGEO_NUTRIM_CONVERT.cpp (surface-level trims split at
// the knot lines, the converter).
#pragma once

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <list>
#include <vector>

class QvItem;
class QvMatrix4f;
class QvSegment;
class QvVectorEf;
struct QvArrayStruct;
enum qvParamDir : int;

// One cubic Bezier segment of a loop, in the cell's parameter square (x along u, y along w).
class QvTrimCurve : public boost::enable_shared_from_this<QvTrimCurve> {
public:
  QvTrimCurve() = default;
  QvTrimCurve(int nSamples, bool bOnTheEdge, bool bZero);
  QvTrimCurve(const QvTrimCurve& src);
  QvTrimCurve& operator=(const QvTrimCurve& src);

  void GetSegment(QvSegment* pSegment) const;
  void GetSegment(double (*pts)[2]) const;
  void SetSegment(const QvSegment* pSegment);
  void SetSegment(const double (*pts)[2]);
  // On the edge: all four points at x = 0, at x = 1, at y = 0 or at y = 1 (exactly).
  bool UpdateOnTheEdgeFlag();
  void Transform(const QvMatrix4f* pM);
  // The sampled curve (and with bControls its end points and polygon) in window coordinates of
  // the software pipeline, in black.
  void Draw(double fScale, bool bControls) const;

  static void CopyItem(const std::list<boost::shared_ptr<QvTrimCurve>>* plSource,
                       std::list<boost::shared_ptr<QvTrimCurve>>* plTarget, bool bReplace);
  static void DeleteAll(std::list<boost::shared_ptr<QvTrimCurve>>* pl, bool bRelease);

  int m_nSamples = 10;
  bool m_bOnTheEdge = false;
  double m_aCtlPts[4][2] = {};
};

// A closed loop of trimming curves in loop order. A copy shares the curves; an assignment copies them.
class QvLoop : public boost::enable_shared_from_this<QvLoop> {
public:
  QvLoop() = default;
  QvLoop(const QvLoop& src);
  QvLoop& operator=(const QvLoop& src);
  ~QvLoop();

  bool UpdateOnTheEdgeFlags();
  static void CopyItem(const std::list<boost::shared_ptr<QvLoop>>* plSource, std::list<boost::shared_ptr<QvLoop>>* plTarget,
                       bool bReplace);
  static void DeleteAll(std::list<boost::shared_ptr<QvLoop>>* pl, bool bRelease);

  std::list<boost::shared_ptr<QvTrimCurve>> m_lspCurves;
};

// The crossings of one iso-parameter line with a cell's loops, ascending (at most 255).
class QvBreakVector {
public:
  QvBreakVector() = default;
  explicit QvBreakVector(int n);
  QvBreakVector(const QvBreakVector& src);
  QvBreakVector& operator=(const QvBreakVector& src);
  ~QvBreakVector();
  bool Init(int n);

  std::uint8_t m_nBreaks = 0;
  double* m_pBreaks = nullptr;
};

// The break vectors of a cell: entry i of the u table holds the w crossings of the line u = u_i,
// entry j of the w table the u crossings of the line w = w_j.
class QvBreakData {
public:
  QvBreakData() = default;
  QvBreakData(int nu, int nw);
  QvBreakData(const QvBreakData& src);
  QvBreakData& operator=(const QvBreakData& src);
  ~QvBreakData();

  std::int16_t m_nBreakVec_u = 0;
  std::int16_t m_nBreakVec_w = 0;
  QvBreakVector** m_pBreakVec_u = nullptr;
  QvBreakVector** m_pBreakVec_w = nullptr;

private:
  void Alloc(int nu, int nw);
  void Free();
};

// One cell of the trim grid: its loops and, once computed, its break data.
class QvSubpatchTrimData {
public:
  QvSubpatchTrimData() = default;
  QvSubpatchTrimData(const QvSubpatchTrimData& src);
  QvSubpatchTrimData& operator=(const QvSubpatchTrimData& src);
  ~QvSubpatchTrimData();

  bool empty() const { return m_lspLoops.empty(); }
  void AddLoop(const boost::shared_ptr<QvLoop>& spLoop);
  void RemoveLoop(const boost::shared_ptr<QvLoop>& spLoop);
  void DeleteAllLoops();
  bool ShowBreakData(bool) { return true; }
  // The crossings of the loops with nu lines u = const and nw lines w = const; false without loops.
  bool CalcBreakVectors(int nu, int nw);
  bool DestroyBreakData();

  std::list<boost::shared_ptr<QvLoop>> m_lspLoops;
  QvBreakData* m_pBreakData = nullptr;
};

// The trim grid of a surface, shaped like its Bezier approximation grid, and the surface-level
// trimming curves (QvNuCurve items in the surface's parameter space).
class QvTrimData {
public:
  QvTrimData() = default;
  QvTrimData(const QvTrimData& src);
  QvTrimData& operator=(const QvTrimData& src);
  ~QvTrimData();

  bool InitIntern(int n, int m);
  bool DestroyIntern();
  QvSubpatchTrimData* Get(int i, int j) const;
  QvSubpatchTrimData* ZeroGet(int i, int j) const;
  bool Get_bLoops(int i, int j) const;
  bool Get_bBreaks(int i, int j) const;
  bool CalcBreakVectors(int nu, int nw);
  bool DestroyBreakData();

  // ---- Surface-level trims to cells (GGEO_NUTRIM_CONVERT.cpp) ----
  // The distinct knot values (the first, then each that differs from its predecessor) into pOut,
  // which holds pKnots->size() values at least; their number.
  static int DefParamBounds(const QvVectorEf* pKnots, double* pOut);
  // The share of the segments that falls in one cell: not assigned here (no effect).
  void DefSubpatchSegments(QvArrayStruct*, double, double, double, double, QvSubpatchTrimData*) {}
  // Splits the segments present at the call where they cross the line of d at value, the first
  // part in place, the others appended while the array has room (511 segments); false for a
  // segment that crosses three times or more.
  static bool IsectParamLine(qvParamDir d, double value, QvArrayStruct* pArray);
  // The surface-level trimming curves as cubic segments, split at every distinct knot value
  // unless bSkipSplit, and the grid sized to the knot spans. False, the grid as it was, when a
  // curve cannot be converted or a split fails.
  bool SurfTrims_To_SubpatchTrims(bool bSkipSplit, const QvVectorEf* pKnots_u, const QvVectorEf* pKnots_w);

  static void DeleteAll(std::vector<boost::shared_ptr<QvItem>>* pv, bool bRelease);
  static void CopyItem(const std::vector<boost::shared_ptr<QvItem>>* pvSource,
                       std::vector<boost::shared_ptr<QvItem>>* pvTarget, bool bReplace);

  std::vector<boost::shared_ptr<QvItem>> m_vspTrimItems;
  int m_nSubpatches_u = 0;
  int m_nSubpatches_w = 0;
  QvSubpatchTrimData** m_ppSubpatches = nullptr;

private:
  void CopyGrid(const QvTrimData& src);
};

// Lists of curves as arrays of 2D cubic segments (one array per curve), bounded, normalised into
// the unit square, transformed and drawn.
class QvBezierConverter {
public:
  QvBezierConverter() = default;
  explicit QvBezierConverter(const std::vector<boost::shared_ptr<QvItem>>* pvspCurves);
  QvBezierConverter(const QvBezierConverter& src);
  QvBezierConverter& operator=(const QvBezierConverter& src);
  ~QvBezierConverter();

  // One array per entry, each a QvNuCurve; true when every curve was converted (else all go).
  bool CreateSegments(const std::vector<boost::shared_ptr<QvItem>>* pvspCurves);
  // The bounds of every control point; (0, 0) both without segments.
  void BBox(double* pfMin, double* pfMax) const;
  // Into the unit square from its lower left corner, proportions kept; nothing for a point.
  void Normalize();
  void Transform(const QvMatrix4f* pM);
  void Draw(double fScale, int nSteps, bool bControls) const;
  void DeleteAll();

  int m_nSegArrays = 0;
  QvArrayStruct* m_pSegArrays = nullptr;
};
