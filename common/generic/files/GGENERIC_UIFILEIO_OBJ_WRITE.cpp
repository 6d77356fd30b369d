// The OBJ writer: the polygon meshes of a scene and of its child scenes, children first, as "v",
// "vt", "f" and "vc" lines. Child scenes are placed by their own transforms, so the file holds the
// meshes where the scene shows them; numbers are written in the C locale and the whole text is
// written before it takes the file's name.
#include <boost/make_shared.hpp>
#include <cmath>
#include <locale>
#include <sstream>

#include "basics/QvOSDependent.h"
#include "basics/QvSafeWriter.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/files/GGENERIC_UIFILEIO_OBJ.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_POLYMESH.h"

// Checks the path and scene, then lets Write_geometry walk the scene and append its text to an
// in-memory stream that the Write_ methods reach through m_pOut. A null argument or an extension
// other than ".obj" gives false before any text is made, and a failed walk gives false before the
// file is touched.
bool QvUIFileIO_OBJ::Write(const wchar_t* wszPath, boost::shared_ptr<QvGeometry> spGeometry) {
  if (!wszPath || !spGeometry) return false;
  Reset();
  m_wszPath = wszPath;
  m_spGeometry = spGeometry;
  if (QvUIFileIO::Get_wszLowerExtension(QvBoostPath(m_wszPath)) != L".obj") return false;

  std::ostringstream out;
  // Under a global locale with a decimal comma or digit grouping, 0.5 could come out as "0,5" and
  // vertex 1234 as "1,234", which would break the tokens of a line.
  out.imbue(std::locale::classic());
  m_pOut = &out;
  std::wstring wszName, wszVersion, wszInfo;
  QvOSDependent::Get_spOSDependent()->OSApp_Get_wszAppVersionString(wszName, wszVersion, wszInfo);
  out << "# Created in " << QvUtf8::Encode(wszName) << " " << QvUtf8::Encode(wszVersion) << "\n\n\n";
  // The walk starts from a default matrix: the placement of the scene passed in is not read, only
  // those of the scenes below it.
  const bool bWritten = Write_geometry(spGeometry, 0, 1, QvMatrix4f());
  // The stream is local to this call, so the member must let go of it before any return.
  m_pOut = nullptr;
  if (!bWritten) return false;
  if (!QvSafeWriter::WriteFile(QvPathFromWide(m_wszPath), out.str())) {
    QvSystemLog::Error(L"The OBJ file \"" + m_wszPath + L"\" cannot be written.");
    return false;
  }
  return true;
}

// Goes depth first: child scenes, then this scene's own points, curves, surfaces and meshes.
// mContext is the placement gathered on the way down, and a false from any item ends the whole
// walk.
bool QvUIFileIO_OBJ::Write_geometry(const boost::shared_ptr<QvGeometry>& spGeometry, unsigned nDepth,
                                    unsigned nPosition, const QvMatrix4f& mContext) {
  (void)nPosition;
  if (!spGeometry || !m_pOut) return false;
  unsigned n = 0;
  for (unsigned zi = 0; zi < spGeometry->Get_nItems(QV_GEOROOT_GEOMETRY); ++zi) {
    const boost::shared_ptr<QvGeometry> spChild = boost::dynamic_pointer_cast<QvGeometry>(spGeometry->Get_spItem(QV_GEOROOT_GEOMETRY, zi));
    if (!spChild) continue;
    // A child scene shows its items through its own placement.
    double t[3] = {0.0, 0.0, 0.0}, a[3] = {0.0, 0.0, 0.0}, f[3] = {1.0, 1.0, 1.0};
    spChild->Get_vTranslation(&t[0], &t[1], &t[2]);
    spChild->Get_vRotation(&a[0], &a[1], &a[2]);
    spChild->Get_vScale(&f[0], &f[1], &f[2]);
    // Placements accumulate with depth: a grandchild gets mContext * child * grandchild. Matrix
    // products do not commute, so the outer placement has to stay on the left.
    const QvMatrix4f mChild = mContext * QvItem::Get_mTransform(t[0], t[1], t[2], a[0], a[1], a[2], f[0], f[1], f[2]);
    if (!Write_geometry(spChild, nDepth + 1, ++n, mChild)) return false;
  }
  n = 0;
  for (unsigned zi = 0; zi < spGeometry->Get_nItems(QV_GEOROOT_POINT); ++zi)
    if (!Write_point(spGeometry->Get_spItem(QV_GEOROOT_POINT, zi), ++n)) return false;
  n = 0;
  for (unsigned zi = 0; zi < spGeometry->Get_nItems(QV_GEOROOT_CURVE); ++zi)
    if (!Write_curve(spGeometry->Get_spItem(QV_GEOROOT_CURVE, zi), ++n)) return false;
  n = 0;
  for (unsigned zi = 0; zi < spGeometry->Get_nItems(QV_GEOROOT_SURFACE); ++zi)
    if (!Write_surf(spGeometry->Get_spItem(QV_GEOROOT_SURFACE, zi), ++n)) return false;
  n = 0;
  for (unsigned zi = 0; zi < spGeometry->Get_nItems(QV_GEOROOT_POLYMESH); ++zi)
    if (const boost::shared_ptr<QvPolyMesh> spMesh = boost::dynamic_pointer_cast<QvPolyMesh>(spGeometry->Get_spItem(QV_GEOROOT_POLYMESH, zi)))
      if (!Write_polymesh(spMesh, ++n, mContext)) return false;
  return m_pOut->good();
}

bool QvUIFileIO_OBJ::Write_polymesh(const boost::shared_ptr<QvPolyMesh>& spMesh, unsigned /*nPosition*/,
                                    const QvMatrix4f& mContext) {
  if (!m_pOut || !m_pOut->good() || !spMesh) return false;
  std::ostream& out = *m_pOut;
  const int nVertices = spMesh->Get_nVertices();
  // Vertices are asked for from 1, while the indices of a face count from 0.
  for (int i = 1; i <= nVertices; ++i) {
    double x = 0.0, y = 0.0, z = 0.0;
    spMesh->Get_vVertex(&x, &y, &z, static_cast<unsigned long>(i));
    double ox = x, oy = y, oz = z;
    mContext.MultVec(x, y, z, &ox, &oy, &oz, true);
    // The stream keeps its default precision of six significant digits, so 1234.5678 is written as
    // 1234.57.
    out << "v " << ox << " " << oy << " " << oz << "\n";
  }
  out << "\n\n";
  const bool bTex = spMesh->Get_bTexCoords();
  if (bTex) {
    for (int i = 1; i <= nVertices; ++i) {
      double u = 0.0, v = 0.0;
      spMesh->Get_fTexCoords(i, &u, &v);
      out << "vt " << u << " " << v << "\n";
    }
    out << "\n\n";
  }
  // A triangle also has four index slots; the fourth is not a corner and is not written.
  const int nCorners = spMesh->Get_ePolygon() == QV_POLYGON_TRIANGLES ? 3 : 4;
  for (int f = 1; f <= spMesh->Get_nFaces(); ++f) {
    unsigned long aul[4] = {0, 0, 0, 0};
    spMesh->Get_ulFace(f, aul);
    out << "f";
    for (int k = 0; k < nCorners; ++k) {
      // OBJ numbers vertices from 1 through the whole file, not per mesh. After a first mesh of 8
      // vertices, index 0 of the second becomes 0 + 1 + 8 = 9.
      const unsigned long n = aul[k] + 1 + m_nVerticesWritten;
      // The texture coordinates written beside the vertices are numbered as they are.
      out << " " << n;
      if (bTex) out << "/" << n;
    }
    out << "\n";
  }
  out << "\n\n";
  if (spMesh->Get_bColors()) {
    for (int i = 1; i <= nVertices; ++i) {
      const QvColorRgba k = spMesh->Get_kColor(i);
      // Truncates instead of rounding: 0.5 gives 127.5 and is written as 127, 1.0 as 255.
      const auto byte = [](double f) { return static_cast<unsigned>(static_cast<long long>(f * 255.0) & 0xff); };
      out << "vc " << byte(k.m_fR) << " " << byte(k.m_fG) << " " << byte(k.m_fB) << "\n";
    }
    out << "\n\n";
  }
  // Advanced only after the faces are out, since they need the count of the vertices before this
  // mesh.
  m_nVerticesWritten += static_cast<unsigned long>(nVertices);
  return out.good();
}

// Points, curves and surfaces add no text. Their methods still report the state of the stream,
// because a plain false would stop Write_geometry and lose the meshes too.
bool QvUIFileIO_OBJ::Write_point(const boost::shared_ptr<QvItem>& /*spPoint*/, unsigned /*nPosition*/) {
  return m_pOut && m_pOut->good();
}

bool QvUIFileIO_OBJ::Write_curve(const boost::shared_ptr<QvItem>& /*spCurve*/, unsigned /*nPosition*/) {
  return m_pOut && m_pOut->good();
}

bool QvUIFileIO_OBJ::Write_surf(const boost::shared_ptr<QvItem>& /*spSurf*/, unsigned /*nPosition*/) {
  return m_pOut && m_pOut->good();
}
