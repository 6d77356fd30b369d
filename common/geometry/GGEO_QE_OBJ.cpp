// Quad-edge cells in OBJ files: the reader of "v", "f" and "#" lines, the fans of sectors round
// each vertex, the check that they close into one surface, the builder that makes the cell with
// the Euler operators only, the writer and the cloner.
//
// Sections:
// ---- Fans of sectors ----
// ---- Reading ----
// ---- Building ----
// ---- Writing and cloning ----
#include "geometry/GGEO_QE_OBJ.h"

#include "basics/QvSafeWriter.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"
#include "geometry/GGEO_QE_CELL.h"
#include "geometry/GGEO_QE_EDGE.h"
#include "geometry/GGEO_QE_FACE.h"
#include "geometry/GGEO_QE_OBJ_LIST.h"
#include "geometry/GGEO_QE_VERTEX.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <locale>
#include <sstream>
#include <string_view>

// ---- Fans of sectors ----

namespace {

void Index_QeFan(TfanIndex& index, const Tvert* pEnd, const TfanIt& it) { index[pEnd][it->seq] = it; }

void Unindex_QeFan(TfanIndex& index, const Tvert* pEnd, unsigned nSeq) {
  const auto itEnd = index.find(pEnd);
  if (itEnd == index.end()) return;
  itEnd->second.erase(nSeq);
  if (itEnd->second.empty()) index.erase(itEnd);
}

// The latest started fan with that vertex at that end; none is the vertex's end().
TfanIt Find_QeFan(Tvert* v, const TfanIndex& index, const Tvert* pEnd) {
  const auto itEnd = index.find(pEnd);
  return itEnd == index.end() || itEnd->second.empty() ? v->sectors.end() : itEnd->second.rbegin()->second;
}

}  // namespace

void merge_arc(TcellRecords& records, Tvert* v, Tvert* n, Tvert* p, Tface* f) {
  records.sectors.push_back(Tsector{n, f, p});
  Tsector* const pSector = &records.sectors.back();
  // The fans it continues, found by their ends rather than by a walk over all of them: a vertex
  // shared by thousands of repeated faces has thousands of fans.
  const TfanIt itA = Find_QeFan(v, v->byFront, p), itB = Find_QeFan(v, v->byBack, n);
  if (itB != v->sectors.end()) {
    Unindex_QeFan(v->byBack, itB->back()->prevVert, itB->seq);
    itB->push_back(pSector);
    if (itA == itB) {
      v->closed = true;
    } else if (itA != v->sectors.end()) {
      Unindex_QeFan(v->byFront, itA->front()->nextVert, itA->seq);
      Unindex_QeFan(v->byBack, itA->back()->prevVert, itA->seq);
      itB->splice(itB->end(), *itA);
      v->sectors.erase(itA);
    }
    Index_QeFan(v->byBack, itB->back()->prevVert, itB);
  } else if (itA != v->sectors.end()) {
    Unindex_QeFan(v->byFront, itA->front()->nextVert, itA->seq);
    itA->push_front(pSector);
    Index_QeFan(v->byFront, itA->front()->nextVert, itA);
  } else {
    v->sectors.emplace_back(pSector, v->nextFanSeq++);
    const TfanIt it = std::prev(v->sectors.end());
    Index_QeFan(v->byFront, n, it);
    Index_QeFan(v->byBack, p, it);
  }
}

std::wstring Get_wszCornerList(const Tface& face) {
  std::wstring wsz = L"list (length " + std::to_wstring(face.verts.size()) + L"): ";
  for (const Tvert* v : face.verts) wsz += std::to_wstring(v->index) + L", ";
  return wsz + L"end";
}

// ---- Reading ----

namespace {

// One line's tokens, split where the stream extraction that first read these files split them
// (any blank); views into the line, refilled per line, so a file of a million lines makes no
// strings of its own.
void Tokens_QeObj(std::string_view szLine, std::vector<std::string_view>& v) {
  v.clear();
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; };
  std::size_t zi = 0;
  while (zi < szLine.size()) {
    while (zi < szLine.size() && blank(szLine[zi])) ++zi;
    const std::size_t ziStart = zi;
    while (zi < szLine.size() && !blank(szLine[zi])) ++zi;
    if (zi > ziStart) v.push_back(szLine.substr(ziStart, zi - ziStart));
  }
}

bool ParseDouble(std::string_view sz, double& f) {
  const char* const pEnd = sz.data() + sz.size();
  const std::from_chars_result r = std::from_chars(sz.data(), pEnd, f);
  return r.ec == std::errc() && r.ptr == pEnd;
}

bool ParseIndex(std::string_view sz, long& i) {
  const char* const pEnd = sz.data() + sz.size();
  const std::from_chars_result r = std::from_chars(sz.data(), pEnd, i);
  return r.ec == std::errc() && r.ptr == pEnd;
}

// At most 19 characters of a token, as the diagnostics quote it.
std::wstring Wide(std::string_view sz) { return QvUtf8::Decode(std::string(sz.substr(0, 19))); }

// The file's records: its vertices, then its faces with their corners' sectors.
bool ReadRecords(const std::string& szText, TcellRecords& records, std::wstring& wszError) {
  const std::string_view szAll(szText);
  std::vector<std::string_view> vsz;
  int iLine = 0;
  // Written only for a refusal: formatted per line, the line number was a tenth of a large read.
  const auto at = [&iLine] { return L" (line " + std::to_wstring(iLine) + L")"; };
  for (std::size_t ziLine = 0; ziLine < szAll.size();) {
    std::size_t ziEnd = szAll.find('\n', ziLine);
    if (ziEnd == std::string_view::npos) ziEnd = szAll.size();
    std::string_view szLine = szAll.substr(ziLine, ziEnd - ziLine);
    ziLine = ziEnd + 1;
    ++iLine;
    if (!szLine.empty() && szLine.back() == '\r') szLine.remove_suffix(1);
    Tokens_QeObj(szLine, vsz);
    if (vsz.empty() || vsz[0][0] == '#') continue;
    if (vsz[0] == "v") {
      double x = 0, y = 0, z = 0;
      if (vsz.size() != 4 || !ParseDouble(vsz[1], x) || !ParseDouble(vsz[2], y) || !ParseDouble(vsz[3], z)) {
        wszError = L"ObjReadCell: a vertex needs three numbers" + at();
        return false;
      }
      records.verts.push_back(Tvert());
      Tvert& v = records.verts.back();
      v.index = static_cast<int>(records.verts.size());
      v.pos = QvVector4f(x, y, z, 1.0);
      continue;
    }
    if (vsz[0] != "f") {
      // Texture coordinates, normals, groups and materials are not part of a cell.
      wszError = L"ObjReadCell: I can't parse this OBJ file, hit token (" + Wide(vsz[0]) + L")" + at();
      return false;
    }
    records.faces.push_back(Tface());
    Tface& face = records.faces.back();
    face.id = static_cast<int>(records.faces.size());
    const auto faceName = [&face] { return L"ObjReadCell: face " + std::to_wstring(face.id); };
    face.verts.reserve(vsz.size() - 1);
    for (std::size_t zi = 1; zi < vsz.size(); ++zi) {
      long i = 0;
      if (!ParseIndex(vsz[zi], i)) {
        wszError = faceName() + L" has the entry (" + Wide(vsz[zi]) + L"), not a vertex number" + at();
        return false;
      }
      if (i < 1 || i > static_cast<long>(records.verts.size())) {
        wszError = faceName() + L" names vertex " + std::to_wstring(i) + L" of " + std::to_wstring(records.verts.size()) +
                   at();
        return false;
      }
      Tvert* const v = &records.verts[static_cast<std::size_t>(i - 1)];
      // Marked by the face, not searched for in its corners: a face may have tens of thousands.
      if (v->lastFace == face.id) {
        wszError = faceName() + L" names vertex " + std::to_wstring(i) + L" twice" + at();
        return false;
      }
      v->lastFace = face.id;
      face.verts.push_back(v);
    }
    if (face.verts.size() < 3) {
      wszError = faceName() + L" has fewer than three vertices" + at();
      return false;
    }
    const std::size_t n = face.verts.size();
    for (std::size_t zi = 0; zi < n; ++zi)
      merge_arc(records, face.verts[zi], face.verts[(zi + 1) % n], face.verts[(zi + n - 1) % n], &face);
  }
  return true;
}

}  // namespace

// ---- Building ----

namespace {

// Builds a cell from the records; every way the records can fail to describe one closed surface
// ends in an empty cell and the reason.
class QvQeCellBuilder {
public:
  QvQeCellBuilder(TcellRecords& records, std::wstring& wszError) : m_records(records), m_wszError(wszError) {}

  boost::shared_ptr<QvQeCell> Build() {
    if (!CheckClosed()) return {};
    if (m_records.verts.empty()) {
      Refuse(L"ObjReadCell: no vertices");
      return {};
    }
    m_spCell = QvQeCell::Make();
    Tvert& first = m_records.verts.front();
    first.vertex = QvQeCellVertexIterator(m_spCell).next();
    first.vertex->m_vPos = first.pos;
    first.vertex->setID(static_cast<unsigned>(first.index));
    if (!MakeFace(*first.sectors.front().front()->face)) return {};
    if (!Sweep()) return {};
    QvQeCellFaceIterator it(m_spCell);
    while (QvQeFace* pFace = it.next()) pFace->m_pData = nullptr;
    return m_spCell;
  }

private:
  bool Refuse(const std::wstring& wszReason) {
    m_wszError = wszReason;
    m_spCell.reset();
    return false;
  }

  bool CheckClosed() {
    for (const Tvert& v : m_records.verts) {
      if (v.sectors.empty()) return Refuse(L"ERROR in OBJ file: unused vertex " + std::to_wstring(v.index));
      if (!v.closed)
        return Refuse(L"ERROR in OBJ file: vertex " + std::to_wstring(v.index) + L" is not surrounded by polygons");
      if (v.sectors.size() > 1) {
        const Tface& face = *std::next(v.sectors.begin())->front()->face;
        return Refuse(L"ERROR in OBJ file: repeated face: f" + std::to_wstring(face.id) + L" with vertices " +
                    Get_wszCornerList(face));
      }
    }
    return true;
  }

  // Completes every vertex the cell has reached, pass after pass, until a pass reaches none new.
  // A vertex never reached lies on another surface.
  bool Sweep() {
    for (bool bProgress = true; bProgress;) {
      bProgress = false;
      for (Tvert& v : m_records.verts) {
        if (!v.vertex || v.done) continue;
        if (!MakeVertex(v)) return false;
        v.done = true;
        bProgress = true;
      }
    }
    for (const Tvert& v : m_records.verts)
      if (!v.vertex) return Refuse(L"ERROR in OBJ file: vertex " + std::to_wstring(v.index) + L" lies on another surface");
    return true;
  }

  // Makes every face round the vertex, walking its fan from a corner the cell has reached.
  bool MakeVertex(Tvert& v) {
    const TsectorList& fan = v.sectors.front();
    auto itStart = fan.begin();
    while (itStart != fan.end() && !(*itStart)->nextVert->vertex) ++itStart;
    if (itStart == fan.end()) return Inconsistent(v.index);
    auto it = itStart;
    do {
      Tface& face = *(*it)->face;
      if (!face.made && !MakeFace(face)) return false;
      if (++it == fan.end()) it = fan.begin();
    } while (it != itStart);
    return true;
  }

  bool Inconsistent(int iVertex) {
    return Refuse(L"ERROR in OBJ file: the faces round vertex " + std::to_wstring(iVertex) + L" are not consistently oriented");
  }

  // Whether every corner of the face that the cell has reached lies on the cell face. Asked of each
  // corner's own edges, not by a walk round the cell face per corner: a face of n corners costs n
  // vertex degrees, where the walks cost n times the face's length.
  static bool Get_bHasVertices(QvQeFace* pFace, const Tface& face) {
    if (!pFace->getEdge()) return false;
    for (const Tvert* v : face.verts) {
      if (!v->vertex) continue;
      QvQeEdge* const pStart = v->vertex->getEdge();
      if (!pStart || !QvQeCell::getOrbitLeft(pStart, pFace)) return false;
    }
    return true;
  }

  // The cell face the face is carved from: the first of the cell's faces not made yet that holds
  // every reached corner. It touches any reached corner, so the faces round the first one are all
  // that need asking, where a walk over the whole cell per face grew with the square of the faces;
  // only when several there qualify (the first face, carved from a cell of two) does the cell's
  // order choose.
  QvQeFace* FindPlace(const Tface& face) const {
    for (const Tvert* v : face.verts) {
      if (!v->vertex) continue;
      QvQeEdge* const pStart = v->vertex->getEdge();
      if (!pStart) break;
      QvQeFace* pFound = nullptr;
      QvQeEdge* p = pStart;
      do {
        QvQeFace* const pCandidate = p->Left();
        if (pCandidate && pCandidate != pFound && !pCandidate->m_pData && Get_bHasVertices(pCandidate, face)) {
          if (pFound) {
            pFound = nullptr;
            break;
          }
          pFound = pCandidate;
        }
        p = p->Onext();
      } while (p != pStart);
      if (pFound) return pFound;
      break;
    }
    // Several places, no corner reached yet, or one without edges: the cell's order chooses.
    QvQeCellFaceIterator it(m_spCell);
    while (QvQeFace* pCandidate = it.next())
      if (!pCandidate->m_pData && Get_bHasVertices(pCandidate, face)) return pCandidate;
    return nullptr;
  }

  // The record leaving the vertex with the face on its left.
  static QvQeEdge* RightFace(QvQeVertex* pVertex, QvQeFace* pFace) {
    return pVertex->getEdge() ? QvQeCell::getOrbitLeft(pVertex->getEdge(), pFace) : nullptr;
  }

  bool MakeFace(Tface& face) {
    QvQeFace* pFace = FindPlace(face);
    if (!pFace) return Refuse(L"ERROR in OBJ file: no place for face " + std::to_wstring(face.id));

    const std::size_t n = face.verts.size();
    std::size_t ziFirst = n;
    for (std::size_t zi = 0; zi < n; ++zi) {
      QvQeVertex* const pOrg = face.verts[zi]->vertex;
      if (!pOrg) continue;
      if (ziFirst == n) ziFirst = zi;
      QvQeVertex* pDest = nullptr;
      for (std::size_t k = 1; k <= n && !pDest; ++k) pDest = face.verts[(zi + k) % n]->vertex;
      if (HasEdge(pOrg, pDest, pFace)) continue;
      // The face's part is the new edge's left, usually the small one: the rest of the cell face
      // keeps its label, and no walk round it is paid per face carved off it.
      QvQeEdge* const pEdge = m_spCell->MakeFaceEdge_NewOnLeft(pFace, pOrg, pDest);
      if (!pEdge) return Refuse(L"ERROR in OBJ file: face " + std::to_wstring(face.id) + L" cannot be joined");
      pFace = pEdge->Left();
    }
    if (ziFirst == n) return Refuse(L"ERROR in OBJ file: face " + std::to_wstring(face.id) + L" is not reached");
    for (std::size_t k = 1; k < n; ++k) {
      Tvert& v = *face.verts[(ziFirst + k) % n];
      if (v.vertex) continue;
      QvQeVertex* const pPrev = face.verts[(ziFirst + k - 1) % n]->vertex;
      QvQeEdge* const pRight = pPrev ? RightFace(pPrev, pFace) : nullptr;
      QvQeEdge* const pNew = pRight && pRight->Right() ? m_spCell->MakeVertexEdge(pPrev, pFace, pRight->Right()) : nullptr;
      if (!pNew) return Inconsistent(v.index);
      v.vertex = pNew->Dest();
      v.vertex->m_vPos = v.pos;
      v.vertex->setID(static_cast<unsigned>(v.index));
    }
    face.made = pFace;
    pFace->setID(static_cast<unsigned>(face.id));
    pFace->m_pData = &face;
    return true;
  }

  // Whether the vertex already has an edge to dest with the face on its left.
  static bool HasEdge(QvQeVertex* pOrg, QvQeVertex* pDest, QvQeFace* pFace) {
    QvQeEdge* const pStart = pOrg->getEdge();
    if (!pStart) return false;
    QvQeEdge* p = pStart;
    do {
      if (p->Dest() == pDest && p->Left() == pFace) return true;
      p = p->Onext();
    } while (p != pStart);
    return false;
  }

  TcellRecords& m_records;
  std::wstring& m_wszError;
  boost::shared_ptr<QvQeCell> m_spCell;
};

}  // namespace

boost::shared_ptr<QvQeCell> ObjReadCell_FromText(const std::string& szText, std::wstring* pwszError) {
  TcellRecords records;
  std::wstring wszError;
  boost::shared_ptr<QvQeCell> spCell;
  if (ReadRecords(szText, records, wszError)) spCell = QvQeCellBuilder(records, wszError).Build();
  if (pwszError) *pwszError = spCell ? std::wstring() : wszError;
  return spCell;
}

boost::shared_ptr<QvQeCell> ObjReadCell(const std::wstring& wszPath, std::wstring* pwszError) {
  std::ifstream in(std::filesystem::path(QvUtf8::Encode(wszPath)), std::ios::binary);
  std::wstring wszError;
  boost::shared_ptr<QvQeCell> spCell;
  if (!in) {
    wszError = L"ObjReadCell: can't read " + wszPath;
  } else {
    const std::string szText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    spCell = ObjReadCell_FromText(szText, &wszError);
    if (!spCell) wszError = wszPath + L": " + wszError;
  }
  if (!spCell) QvSystemLog::Error(wszError);
  if (pwszError) *pwszError = wszError;
  return spCell;
}

// ---- Writing and cloning ----

namespace {

void RenumberVertices(const boost::shared_ptr<QvQeCell>& spCell) {
  unsigned nID = 1;
  QvQeCellVertexIterator it(spCell);
  while (QvQeVertex* pVertex = it.next()) pVertex->setID(nID++);
}

}  // namespace

bool ObjWriteCell(const boost::shared_ptr<QvQeCell>& spCell, const std::wstring& wszPath) {
  if (!spCell) return false;
  RenumberVertices(spCell);
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << "# " << spCell->Get_nVertices() << " vertices\n";
  QvQeCellVertexIterator itVertex(spCell);
  while (const QvQeVertex* pVertex = itVertex.next())
    out << "v " << pVertex->m_vPos.m_fX << " " << pVertex->m_vPos.m_fY << " " << pVertex->m_vPos.m_fZ << "\n";
  out << "# " << spCell->Get_nFaces() << " lFaces\n";
  QvQeCellFaceIterator itFace(spCell);
  while (const QvQeFace* pFace = itFace.next()) {
    out << "f";
    if (QvQeEdge* const pStart = pFace->getEdge()) {
      QvQeEdge* p = pStart;
      do {
        out << " " << p->Org()->getID();
        p = p->Lnext();
      } while (p != pStart);
    }
    out << "\n";
  }
  if (QvSafeWriter::WriteFile(std::filesystem::path(QvUtf8::Encode(wszPath)), out.str())) return true;
  QvSystemLog::Error(L"ObjWriteCell: can't write " + wszPath);
  return false;
}

boost::shared_ptr<QvQeCell> ObjCloneCell(const boost::shared_ptr<QvQeCell>& spCell) {
  if (!spCell) return {};
  RenumberVertices(spCell);
  TcellRecords records;
  QvQeCellVertexIterator itVertex(spCell);
  while (const QvQeVertex* pVertex = itVertex.next()) {
    records.verts.push_back(Tvert());
    records.verts.back().index = static_cast<int>(pVertex->getID());
    records.verts.back().pos = pVertex->m_vPos;
  }
  QvQeCellFaceIterator itFace(spCell);
  while (const QvQeFace* pFace = itFace.next()) {
    records.faces.push_back(Tface());
    Tface& face = records.faces.back();
    face.id = static_cast<int>(records.faces.size());
    if (QvQeEdge* const pStart = pFace->getEdge()) {
      QvQeEdge* p = pStart;
      do {
        face.verts.push_back(&records.verts[p->Org()->getID() - 1]);
        p = p->Lnext();
      } while (p != pStart);
    }
    const std::size_t n = face.verts.size();
    for (std::size_t zi = 0; zi < n; ++zi)
      merge_arc(records, face.verts[zi], face.verts[(zi + 1) % n], face.verts[(zi + n - 1) % n], &face);
  }
  std::wstring wszError;
  const boost::shared_ptr<QvQeCell> spClone = QvQeCellBuilder(records, wszError).Build();
  if (!spClone) QvSystemLog::Error(L"ObjCloneCell: " + wszError);
  return spClone;
}
