// Rays and what travels with them through a ray search: QvRay, the half-line of every pick and
// intersection; QvRayPlane, the plane record used with rays; and QvIsectPt, the nearest-hit record
// that intersectors fill, with the volume samples a ray may gather on its way. The planes and rays
// are in GGEO_RAY.cpp, the ray's drawing in GGEO_RAY_GL.cpp, QvIsectPt in GGEO_RAY_ISECT.cpp.
#pragma once

#include <boost/enable_shared_from_this.hpp>
#include <functional>
#include <set>
#include <vector>

#include "geometry/GGEO_ENUMS.h"
#include "maths/MMATRIXH.h"
#include "maths/MVECTOR.h"

class QvBBox;
class QvBezPatch;
class QvGeometry;
class QvHairplug;
class QvNuSurf;
class QvNurbsMesh;
class QvPolyMesh;

// The plane a·x + b·y + c·z + d = 0.
class QvRayPlane : public boost::enable_shared_from_this<QvRayPlane> {
public:
  QvRayPlane() : m_fA(1.0), m_fB(1.0), m_fC(1.0), m_fD(1.0) {}
  QvRayPlane(double a, double b, double c, double d) : m_fA(a), m_fB(b), m_fC(c), m_fD(d) {}
  QvRayPlane(const QvVector4f* pvNormal, double d);
  QvRayPlane(const QvVector4f* p1, const QvVector4f* p2, const QvVector4f* p3);
  QvRayPlane(const QvRayPlane& p)
      : boost::enable_shared_from_this<QvRayPlane>(), m_fA(p.m_fA), m_fB(p.m_fB), m_fC(p.m_fC), m_fD(p.m_fD) {}
  QvRayPlane& operator=(const QvRayPlane& p) {
    m_fA = p.m_fA;
    m_fB = p.m_fB;
    m_fC = p.m_fC;
    m_fD = p.m_fD;
    return *this;
  }

  void Set(const QvVector4f* pvNormal, double d);
  // Through three points; collinear points give (0, 0, 0, 0).
  void Def_3Pts(const QvVector4f* p1, const QvVector4f* p2, const QvVector4f* p3);
  // (a, b, c) of unit length, d scaled with them; a zero normal is left alone.
  QvRayPlane& Normalize();
  // The line origin + t·dir against the plane. One-sided accepts only a plane facing the line
  // (n·dir < 0) and t >= 0; otherwise any t. False when parallel. Null outputs are skipped.
  bool Intersect(const QvVector4f* pvOrigin, const QvVector4f* pvDir, QvVector4f* pvHit, double* pfT,
                 bool bOneSided) const;
  // Moves the plane with the transform m: (a, b, c, d) := transpose(inverse(m))·(a, b, c, d).
  QvRayPlane& operator*=(const QvMatrix4f& m);
  // Rectangle coordinates of a point, taking c and d as the width and height of a rectangle centred
  // on the origin: u = (x + c/2)/c, v = 1 − (y + d/2)/d.
  void InvMapPlane(double x, double y, double z, double* pfU, double* pfV) const;

  double m_fA;
  double m_fB;
  double m_fC;
  double m_fD;
};

// A half-line origin + t·direction; the direction has unit length (or is zero) and w = 0, so t is
// the distance from the origin. Its two planes both contain the ray's line.
class QvRay : public boost::enable_shared_from_this<QvRay> {
public:
  // From (0, 0, 0) down the y axis.
  QvRay();
  // The origin keeps all four components; the direction is normalised.
  QvRay(const QvVector4f* pvOrigin, const QvVector4f* pvDir);
  QvRay(double ox, double oy, double oz, double dx, double dy, double dz);
  // Copies take a new tag; assignment keeps the target's tag.
  QvRay(const QvRay& r);
  QvRay& operator=(const QvRay& r);

  void Set(double ox, double oy, double oz, double dx, double dy, double dz);
  void Get(double* ox, double* oy, double* oz, double* dx, double* dy, double* dz) const;
  // Keeps the origin and points the ray at the target.
  void OrientToTarget(const QvVector4f* pvTarget);
  void OrientToTarget(double x, double y, double z);
  // Derives both planes from origin and direction. Unlike QvRayPlane's own operations, these two
  // are read as a·x + b·y + c·z − d: zero for every point of the ray's line. A line through the
  // coordinate origin gives two all-zero planes.
  void PlanesFromVectors();

  // Whether p lies within the tolerance of the ray's line (points behind the origin count).
  bool IsPointOnRay(const QvVector4f* p, double fTolerance) const;
  // One-sided: only a plane facing the ray and in front of it; the hit is required.
  bool IntersectPlane(const QvRayPlane* pPlane, QvVector4f* pvHit) const;
  // Carries the ray through m (the translation leaves the direction alone); always true.
  bool Transform(const QvMatrix4f* m);
  // The ray as a thick line of the given length (stippled in red) with a green marker at its origin;
  // always true.
  bool Draw_GL(qvGeoDrawMode eMode, qvColorIndex k, double fLength) const;

  QvVector4f m_vOrigin;
  QvVector4f m_vDir;
  QvRayPlane m_plane1;
  QvRayPlane m_plane2;
  bool m_bFlag1;
  bool m_bFlag2;
  int m_ntag;

  // The tag of the next ray made; the first ray of the process has tag 1.
  static int m_ntagCount;

private:
  void SetDir(double dx, double dy, double dz);
};

// The nearest hit of a ray search so far. Each Set form counts the version up, so a caller that
// notes the version before a call knows whether that call recorded a hit. Volume points are shared
// between copies of a record (counted), and are gathered only while both volume flags are set.
class QvIsectPt : public boost::enable_shared_from_this<QvIsectPt> {
public:
  // Receives the volume samples in order of distance.
  class AbstractVolPtHandler {
  public:
    virtual ~AbstractVolPtHandler() = default;
    // pNextPt is the next sample of the same hairplug, or the end of the traversal (may be null).
    // Setting *pbStop ends the traversal after this call.
    virtual void OnVolPt(double fDist, double fU, double fW, const QvVector4f* pPt, const QvVector4f* pNormal,
                         const QvVector4f* pTangentU, const QvVector4f* pTangentW, const QvBezPatch* pBezPch,
                         const QvHairplug* pHairplug, const QvGeometry* pMdl, const QvVector4f* pNextPt,
                         bool* pbStop) = 0;
    // Reserved for the end of a traversal; the traversal does not call it yet.
    virtual void OnVolPtsDone() = 0;
  };

  struct VolPtsImp {
    struct Sample {
      double m_fDist = 0.0;
      QvVector4f m_vPt;
      QvVector4f m_vNormal;
      QvVector4f m_vTangentU;
      QvVector4f m_vTangentW;
      double m_fU = 0.0;
      double m_fW = 0.0;
      const QvBezPatch* m_pBezPch = nullptr;
      bool operator<(const Sample& s) const { return m_fDist < s.m_fDist; }
    };
    // Samples at equal distances are all kept.
    typedef std::multiset<Sample> SampleSet;
    struct HairplugSmpContainer {
      const QvHairplug* m_pHairplug = nullptr;
      mutable SampleSet m_setSamples;
      bool operator<(const HairplugSmpContainer& h) const { return m_pHairplug < h.m_pHairplug; }
    };
    typedef std::set<HairplugSmpContainer> HairplugSet;
    struct ModelHairplugContainer {
      const QvGeometry* m_pMdl = nullptr;
      mutable HairplugSet m_setHairplugs;
      bool operator<(const ModelHairplugContainer& m) const { return m_pMdl < m.m_pMdl; }
    };
    // A position in the traversal: one sample of one hairplug of one model.
    struct SampleContext {
      SampleSet::const_iterator m_itSample;
      HairplugSet::const_iterator m_itHairplug;
      const QvGeometry* m_pMdl = nullptr;
      bool IsValid() const { return m_itSample != m_itHairplug->m_setSamples.end(); }
      // Greater-than by distance, so that a priority queue yields the nearest first.
      bool operator<(const SampleContext& c) const { return m_itSample->m_fDist > c.m_itSample->m_fDist; }
    };
    // Files pending samples into a model's entry, by the hairplug of each sample's patch.
    struct SampleClassifier {
      const ModelHairplugContainer* m_pModelEntry = nullptr;
      bool File(const Sample& rSmp) const;
    };

    int m_zRefCount = 1;
    std::vector<Sample> m_vSamples;
    std::set<ModelHairplugContainer> m_setModels;
    QvVector4f m_vEye;

    // Slot operations on a record's pointer to its volume points.
    static void Allocate(VolPtsImp** ppVolPts);
    static void Copy(VolPtsImp** ppDestVolPts, VolPtsImp* pSrcVolPts);
    static void Assign(VolPtsImp** ppDestVolPts, VolPtsImp* pSrcVolPts);
    static void Dispose(VolPtsImp** ppVolPts);
    // A sole owner clears its pending samples and keeps what is filed; a shared one takes a fresh object.
    static void Reset(VolPtsImp** ppVolPts);

    // A sample gathered along the ray, pending until its model is known.
    void Add_Sample(const Sample& rSmp) { m_vSamples.push_back(rSmp); }
    // Files the pending samples under the model.
    void Set_pParentMdl(const QvGeometry* pMdl);
    // Visits every filed sample nearest first; pEnd is the next point after a hairplug's last sample.
    void Iterate(const QvVector4f* pEnd, AbstractVolPtHandler* pHandler) const;

    // The hairplug of a Bezier patch, installed by the patch code; without it nothing can be filed.
    static void Set_fnHairplugOf(const std::function<const QvHairplug*(const QvBezPatch*)>& fn);
  };

  QvIsectPt();
  QvIsectPt(const QvIsectPt& r);
  QvIsectPt& operator=(const QvIsectPt& r);
  ~QvIsectPt();

  int GetVersion() const { return m_version; }

  void Set(double t, QvBBox* pBBox);
  void Set(double t, const QvVector4f& vNormal, const QvVector4f& vPt);
  void Set_POLYMESH(double t, double px, double py, double pz, double nx, double ny, double nz, unsigned ziFace,
                    QvPolyMesh* pPolyMesh);
  void Set_NURBSMESH(double t, double px, double py, double pz, double nx, double ny, double nz, unsigned ziFace,
                     QvNurbsMesh* pNurbsMesh);
  void Set(double t, const QvVector4f& vNormal, const QvVector4f& vPt, const QvVector4f& vTangentU,
           const QvVector4f& vTangentW, QvBezPatch* pBezPch, double u, double w, double du, double dw,
           QvGeometry* pParentMdl);
  // A hit at (u, w) of a patch, found in the rectangle du × dw: recorded with the patch's point,
  // normal and tangents when the point lies within the tolerance of the ray, in front of its
  // origin, and nearer than the held hit (or, with a target, nearer to the target). True when
  // recorded; the patch's search counts a hit only then.
  bool Set(const QvRay* pRay, const QvBezPatch* pLocalBezPch, double u, double w, double fTolerance, double du = 0.0,
           double dw = 0.0);

  // Brings a recorded hit into the frame of pTransformedRay, which pTransformMatrix carried there.
  void Transform(const QvRay* pTransformedRay, const QvMatrix4f* pTransformMatrix);
  void Reset();
  void Set_pParentMdl(QvGeometry* pMdl);
  void IterateVolPts(AbstractVolPtHandler* pHandler) const;

  int m_version;
  double m_fT;
  double m_fTargetT;
  QvVector4f m_vNormal;
  QvVector4f m_vPt;
  double m_fU;
  double m_fW;
  double m_fDU;
  double m_fDW;
  unsigned m_ziFace;
  int m_ziRow;
  // The sub-patch of a NURBS surface's grid that was hit (0-based).
  int m_iu;
  int m_iw;
  QvVector4f m_vTangentU;
  QvVector4f m_vTangentW;
  // What was hit (a box, mesh or patch; not owned); null while nothing is recorded.
  const void* m_pObject;
  QvNuSurf* m_pNuSurf;
  int m_iSurfaceKind;
  QvGeometry* m_pParentMdl;
  bool m_bCollectVolPts;
  bool m_bVolPtsEnabled;
  VolPtsImp* m_pVolPts;

  static constexpr double kNoHit = 900000.0;

private:
  void Clear();
};
