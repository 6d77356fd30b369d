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

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <locale>
#include <sstream>
#include <string_view>

// ---- Fans of sectors ----

namespace {

// A vertex of so many fans or fewer is asked by a walk over them; past it, through the table.
constexpr int kQeFansWalked = 8;

std::uint64_t Key_QeFanEnd(const Tvert* v, TfanEnd eEnd, const Tvert* pEnd) {
  return static_cast<std::uint64_t>(v->index) << 33 | static_cast<std::uint64_t>(pEnd->index) << 1 |
         static_cast<std::uint64_t>(eEnd);
}

const Tvert* End_QeFan(const Tfan& fan, TfanEnd eEnd) {
  return eEnd == TfanEnd::front ? fan.front->nextVert : fan.back->prevVert;
}

// The latest started fan of v with that end, by a walk from its latest fan back.
int Walk_QeFans(const std::vector<Tfan>& fans, const Tvert* v, TfanEnd eEnd, const Tvert* pEnd) {
  for (int i = v->lastFan; i >= 0; i = fans[static_cast<std::size_t>(i)].prevFan)
    if (End_QeFan(fans[static_cast<std::size_t>(i)], eEnd) == pEnd) return i;
  return -1;
}

// The fan's end as the table keeps it, for a vertex of more fans than a walk is paid for.
void Enter_QeFanEnd(TcellRecords& records, const Tvert* v, TfanEnd eEnd, int iFan) {
  if (v->nFans > kQeFansWalked) records.ends.Add(v, eEnd, End_QeFan(records.fans[static_cast<std::size_t>(iFan)], eEnd), iFan);
}

int Find_QeFan(TcellRecords& records, const Tvert* v, TfanEnd eEnd, const Tvert* pEnd) {
  return v->nFans > kQeFansWalked ? records.ends.Find(records.fans, v, eEnd, pEnd) : Walk_QeFans(records.fans, v, eEnd, pEnd);
}

int Start_QeFan(TcellRecords& records, Tvert* v, Tsector* pSector) {
  const int iFan = static_cast<int>(records.fans.size());
  Tfan fan;
  fan.front = fan.back = pSector;
  fan.prevFan = v->lastFan;
  records.fans.push_back(fan);
  if (v->lastFan >= 0) records.fans[static_cast<std::size_t>(v->lastFan)].nextFan = iFan;
  else v->firstFan = iFan;
  v->lastFan = iFan;
  // The vertex passes to the table: every fan it has is entered there by both ends.
  if (++v->nFans == kQeFansWalked + 1) {
    for (int i = v->firstFan; i >= 0; i = records.fans[static_cast<std::size_t>(i)].nextFan) {
      Enter_QeFanEnd(records, v, TfanEnd::front, i);
      Enter_QeFanEnd(records, v, TfanEnd::back, i);
    }
  } else {
    Enter_QeFanEnd(records, v, TfanEnd::front, iFan);
    Enter_QeFanEnd(records, v, TfanEnd::back, iFan);
  }
  return iFan;
}

void Kill_QeFan(TcellRecords& records, Tvert* v, int iFan) {
  Tfan& fan = records.fans[static_cast<std::size_t>(iFan)];
  if (fan.prevFan >= 0) records.fans[static_cast<std::size_t>(fan.prevFan)].nextFan = fan.nextFan;
  else v->firstFan = fan.nextFan;
  if (fan.nextFan >= 0) records.fans[static_cast<std::size_t>(fan.nextFan)].prevFan = fan.prevFan;
  else v->lastFan = fan.prevFan;
  fan.alive = false;
  --v->nFans;
}

}  // namespace

TfanEndTable::Slot* TfanEndTable::Probe(std::uint64_t key, bool bMake) {
  if (m_vSlots.empty()) return nullptr;
  const std::size_t nMask = m_vSlots.size() - 1;
  for (std::size_t zi = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & nMask;; zi = (zi + 1) & nMask) {
    Slot& slot = m_vSlots[zi];
    if (slot.key == key) return &slot;
    if (slot.key) continue;
    if (!bMake) return nullptr;
    slot.key = key;
    ++m_nUsed;
    return &slot;
  }
}

TfanEndTable::Slot& TfanEndTable::At(std::uint64_t key) {
  if (2 * (m_nUsed + 1) > m_vSlots.size()) {
    std::vector<Slot> vOld(std::max<std::size_t>(64, 2 * m_vSlots.size()));
    vOld.swap(m_vSlots);
    m_nUsed = 0;
    for (const Slot& slot : vOld)
      if (slot.key) At(slot.key) = slot;
  }
  return *Probe(key, true);
}

void TfanEndTable::Add(const Tvert* v, TfanEnd eEnd, const Tvert* pEnd, int iFan) {
  Slot& slot = At(Key_QeFanEnd(v, eEnd, pEnd));
  if (slot.top < 0 || slot.top == iFan) {
    slot.top = iFan;
    return;
  }
  if (slot.heap < 0) {
    slot.heap = static_cast<int>(m_vvHeaps.size());
    m_vvHeaps.emplace_back();
  }
  std::vector<int>& vHeap = m_vvHeaps[static_cast<std::size_t>(slot.heap)];
  vHeap.push_back(std::min(slot.top, iFan));
  std::push_heap(vHeap.begin(), vHeap.end());
  slot.top = std::max(slot.top, iFan);
}

int TfanEndTable::Find(const std::vector<Tfan>& fans, const Tvert* v, TfanEnd eEnd, const Tvert* pEnd) {
  Slot* const pSlot = Probe(Key_QeFanEnd(v, eEnd, pEnd), false);
  if (!pSlot) return -1;
  Slot& slot = *pSlot;
  while (slot.top >= 0) {
    const Tfan& fan = fans[static_cast<std::size_t>(slot.top)];
    if (fan.alive && End_QeFan(fan, eEnd) == pEnd) return slot.top;
    std::vector<int>* const pvHeap = slot.heap >= 0 ? &m_vvHeaps[static_cast<std::size_t>(slot.heap)] : nullptr;
    if (!pvHeap || pvHeap->empty()) {
      slot.top = -1;
      break;
    }
    std::pop_heap(pvHeap->begin(), pvHeap->end());
    slot.top = pvHeap->back();
    pvHeap->pop_back();
  }
  return -1;
}

void merge_arc(TcellRecords& records, Tvert* v, Tvert* n, Tvert* p, Tface* f) {
  records.sectors.push_back(Tsector{n, f, p, nullptr});
  Tsector* const pSector = &records.sectors.back();
  // The fans it continues, found by their ends: a walk over a vertex's few fans, the table for a
  // vertex shared by thousands of repeated faces, which has thousands of fans.
  const int iA = Find_QeFan(records, v, TfanEnd::front, p), iB = Find_QeFan(records, v, TfanEnd::back, n);
  if (iB >= 0) {
    Tfan& b = records.fans[static_cast<std::size_t>(iB)];
    b.back->next = pSector;
    b.back = pSector;
    if (iA == iB) {
      v->closed = true;
    } else if (iA >= 0) {
      const Tfan& a = records.fans[static_cast<std::size_t>(iA)];
      b.back->next = a.front;
      b.back = a.back;
      Kill_QeFan(records, v, iA);
    }
    Enter_QeFanEnd(records, v, TfanEnd::back, iB);
  } else if (iA >= 0) {
    Tfan& a = records.fans[static_cast<std::size_t>(iA)];
    pSector->next = a.front;
    a.front = pSector;
    Enter_QeFanEnd(records, v, TfanEnd::front, iA);
  } else {
    Start_QeFan(records, v, pSector);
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

// A "v" record's vertex joined to the records; the refusal, without its line, when it is not one.
std::wstring ReadVertexRecord(const std::vector<std::string_view>& vsz, TcellRecords& records) {
  double x = 0, y = 0, z = 0;
  if (vsz.size() != 4 || !ParseDouble(vsz[1], x) || !ParseDouble(vsz[2], y) || !ParseDouble(vsz[3], z))
    return L"ObjReadCell: a vertex needs three numbers";
  records.verts.push_back(Tvert());
  Tvert& v = records.verts.back();
  v.index = static_cast<int>(records.verts.size());
  v.pos = QvVector4f(x, y, z, 1.0);
  return {};
}

// An "f" record's face joined to the records with its corners' sectors; the refusal, without its
// line, when it names no earlier vertex, names one twice or has fewer than three.
std::wstring ReadFaceRecord(const std::vector<std::string_view>& vsz, TcellRecords& records) {
  records.faces.push_back(Tface());
  Tface& face = records.faces.back();
  face.id = static_cast<int>(records.faces.size());
  const auto faceName = [&face] { return L"ObjReadCell: face " + std::to_wstring(face.id); };
  face.verts.reserve(vsz.size() - 1);
  for (std::size_t zi = 1; zi < vsz.size(); ++zi) {
    long i = 0;
    if (!ParseIndex(vsz[zi], i)) return faceName() + L" has the entry (" + Wide(vsz[zi]) + L"), not a vertex number";
    if (i < 1 || i > static_cast<long>(records.verts.size()))
      return faceName() + L" names vertex " + std::to_wstring(i) + L" of " + std::to_wstring(records.verts.size());
    Tvert* const v = &records.verts[static_cast<std::size_t>(i - 1)];
    // Marked by the face, not searched for in its corners: a face may have tens of thousands.
    if (v->lastFace == face.id) return faceName() + L" names vertex " + std::to_wstring(i) + L" twice";
    v->lastFace = face.id;
    face.verts.push_back(v);
  }
  if (face.verts.size() < 3) return faceName() + L" has fewer than three vertices";
  const std::size_t n = face.verts.size();
  for (std::size_t zi = 0; zi < n; ++zi)
    merge_arc(records, face.verts[zi], face.verts[(zi + 1) % n], face.verts[(zi + n - 1) % n], &face);
  return {};
}

// The file's records: its vertices, then its faces with their corners' sectors.
bool ReadRecords(const std::string& szText, TcellRecords& records, std::wstring& wszError) {
  const std::string_view szAll(szText);
  std::vector<std::string_view> vsz;
  int iLine = 0;
  for (std::size_t ziLine = 0; ziLine < szAll.size();) {
    std::size_t ziEnd = szAll.find('\n', ziLine);
    if (ziEnd == std::string_view::npos) ziEnd = szAll.size();
    std::string_view szLine = szAll.substr(ziLine, ziEnd - ziLine);
    ziLine = ziEnd + 1;
    ++iLine;
    if (!szLine.empty() && szLine.back() == '\r') szLine.remove_suffix(1);
    Tokens_QeObj(szLine, vsz);
    if (vsz.empty() || vsz[0][0] == '#') continue;
    std::wstring wszRefusal;
    if (vsz[0] == "v")
      wszRefusal = ReadVertexRecord(vsz, records);
    else if (vsz[0] == "f")
      wszRefusal = ReadFaceRecord(vsz, records);
    else
      // Texture coordinates, normals, groups and materials are not part of a cell.
      wszRefusal = L"ObjReadCell: I can't parse this OBJ file, hit token (" + Wide(vsz[0]) + L")";
    // The line is written only for a refusal: formatted per line, it was a tenth of a large read.
    if (!wszRefusal.empty()) {
      wszError = wszRefusal + L" (line " + std::to_wstring(iLine) + L")";
      return false;
    }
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
    if (!MakeFace(*Fan(first).front->face)) return {};
    if (!Sweep()) return {};
    QvQeCellFaceIterator it(m_spCell);
    while (QvQeFace* pFace = it.next()) pFace->m_pData = nullptr;
    return m_spCell;
  }

private:
  // The vertex's first fan (its only one, once the records are checked closed).
  const Tfan& Fan(const Tvert& v) const { return m_records.fans[static_cast<std::size_t>(v.firstFan)]; }

  bool Refuse(const std::wstring& wszReason) {
    m_wszError = wszReason;
    m_spCell.reset();
    return false;
  }

  bool CheckClosed() {
    for (const Tvert& v : m_records.verts) {
      if (v.nFans == 0) return Refuse(L"ERROR in OBJ file: unused vertex " + std::to_wstring(v.index));
      if (!v.closed)
        return Refuse(L"ERROR in OBJ file: vertex " + std::to_wstring(v.index) + L" is not surrounded by polygons");
      if (v.nFans > 1) {
        const Tface& face = *m_records.fans[static_cast<std::size_t>(Fan(v).nextFan)].front->face;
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
    const Tfan& fan = Fan(v);
    const Tsector* pStart = fan.front;
    while (pStart && !pStart->nextVert->vertex) pStart = pStart->next;
    if (!pStart) return Inconsistent(v.index);
    const Tsector* p = pStart;
    do {
      Tface& face = *p->face;
      if (!face.made && !MakeFace(face)) return false;
      p = p->next ? p->next : fan.front;
    } while (p != pStart);
    return true;
  }

  bool Inconsistent(int iVertex) {
    return Refuse(L"ERROR in OBJ file: the faces round vertex " + std::to_wstring(iVertex) + L" are not consistently oriented");
  }

  // Whether every corner of the face that the cell has reached lies on the cell face. Asked of each
  // corner's own edges, not by a walk round the cell face per corner: a face of n corners costs n
  // vertex degrees, where the walks cost n times the face's length.
  bool Get_bHasVertices(QvQeFace* pFace, const Tface& face) const {
    if (!pFace->getEdge()) return false;
    for (const Tvert* v : face.verts) {
      if (!v->vertex) continue;
      QvQeEdge* const pStart = v->vertex->getEdge();
      if (!pStart || !Get_bOnRing(pStart, pFace)) return false;
    }
    return true;
  }

  // Whether an edge of the vertex's ring has the face on its left, asked both ways round from the
  // reference edge a step at a time: the faces round a pyramid's apex are made one beside the last,
  // next to the reference edge on one side or the other as the apex is named first or last, and a
  // walk one way only went round the whole apex for every triangle named apex first.
  bool Get_bOnRing(QvQeEdge* pStart, QvQeFace* pFace) const {
    QvQeEdge* pNext = pStart;
    QvQeEdge* pPrev = pStart;
    do {
      m_spCell->Count_WalkStep();
      if (pNext->Left() == pFace || pPrev->Left() == pFace) return true;
      pNext = pNext->Onext();
      if (pNext == pPrev) return pNext->Left() == pFace;
      pPrev = pPrev->Oprev();
    } while (pNext != pPrev);
    return pNext->Left() == pFace;
  }

  // The cell face the face is carved from: the first of the cell's faces not made yet that holds
  // every reached corner. It touches any reached corner, so the faces round one of them are all
  // that need asking, where a walk over the whole cell per face grew with the square of the faces;
  // only when several there qualify (the first face, carved from a cell of two) does the cell's
  // order choose. The faces that qualify are the same round every reached corner, so the corner
  // asked is the one of fewer edges of the first two: a pyramid's apex, named first in each of its
  // triangles, is not walked round once per triangle.
  QvQeFace* FindPlace(const Tface& face) const {
    const Tvert* apReached[2] = {nullptr, nullptr};
    for (const Tvert* v : face.verts) {
      if (!v->vertex) continue;
      apReached[apReached[0] ? 1 : 0] = v;
      if (apReached[1]) break;
    }
    QvQeEdge* const pStart = apReached[0] ? FewerEdges(apReached[0]->vertex, apReached[1] ? apReached[1]->vertex : nullptr) : nullptr;
    if (pStart) {
      QvQeFace* pFound = nullptr;
      QvQeEdge* p = pStart;
      do {
        m_spCell->Count_WalkStep();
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
    }
    // Several places, no corner reached yet, or one without edges: the cell's order chooses.
    QvQeCellFaceIterator it(m_spCell);
    while (QvQeFace* pCandidate = it.next()) {
      m_spCell->Count_WalkStep();
      if (!pCandidate->m_pData && Get_bHasVertices(pCandidate, face)) return pCandidate;
    }
    return nullptr;
  }

  // The reference edge of whichever vertex has the shorter ring, both walked a step at a time;
  // null when either has no edge.
  QvQeEdge* FewerEdges(QvQeVertex* pA, QvQeVertex* pB) const {
    QvQeEdge* const pStartA = pA->getEdge();
    if (!pB || !pStartA) return pStartA;
    QvQeEdge* const pStartB = pB->getEdge();
    if (!pStartB) return nullptr;
    for (QvQeEdge *a = pStartA->Onext(), *b = pStartB->Onext();; a = a->Onext(), b = b->Onext()) {
      m_spCell->Count_WalkStep();
      if (a == pStartA) return pStartA;
      if (b == pStartB) return pStartB;
    }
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
      std::size_t k = 1;
      while (!face.verts[(zi + k) % n]->vertex) ++k;
      QvQeVertex* const pDest = face.verts[(zi + k) % n]->vertex;
      // An edge to the next corner is the face's own; one to a corner further on divides as the
      // corners between are made, which only the first face's loop may: an edge of a made face
      // there is that face's, and this face is carved beside it (a made face given the corners
      // between took a corner not its own, and the rest of the surface had no place left).
      QvQeEdge* const pHave = FindEdge(pOrg, pDest, pFace);
      if (pHave && (k == 1 || !pHave->Right() || !pHave->Right()->m_pData)) continue;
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

  // The edge from the vertex to dest with the face on its left, or null: asked of both ends' edges
  // a step at a time, so that an apex of many edges costs the steps of its small neighbour.
  static QvQeEdge* FindEdge(QvQeVertex* pOrg, QvQeVertex* pDest, QvQeFace* pFace) {
    QvQeEdge* const pStart = pOrg->getEdge();
    QvQeEdge* const pBackStart = pDest ? pDest->getEdge() : nullptr;
    if (!pStart) return nullptr;
    QvQeEdge* p = pStart;
    QvQeEdge* q = pBackStart;
    for (;;) {
      if (p->Dest() == pDest && p->Left() == pFace) return p;
      p = p->Onext();
      if (p == pStart) return nullptr;
      if (q) {
        // The same edge seen from dest: its twin leaves dest for org with the face on its right.
        if (q->Org() != pDest) {
          q = nullptr;
        } else {
          if (q->Dest() == pOrg && q->Right() == pFace) return q->Sym();
          q = q->Onext();
          if (q == pBackStart) return nullptr;
        }
      }
    }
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
  std::ifstream in(std::filesystem::path(QvUtf8::EncodeName(wszPath)), std::ios::binary);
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
  if (QvSafeWriter::WriteFile(std::filesystem::path(QvUtf8::EncodeName(wszPath)), out.str())) return true;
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
