// The records through which a quad-edge cell is built from faces: one Tvert a vertex, one Tface a
// face, one Tsector a face corner (the angle of the face at the vertex), and the partial fans of
// sectors that gather round each vertex as faces are added (merge_arc). The OBJ cell reader and
// the cloner fill them; the builder (GGEO_QE_OBJ.cpp) turns them into a cell. They live for one
// read or clone, in containers that keep their addresses.
#pragma once

#include "maths/MVECTOR.h"

#include <deque>
#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

class QvQeFace;
class QvQeVertex;

struct Tface;
struct Tvert;

struct Tsector {
  Tvert* nextVert = nullptr;
  Tface* face = nullptr;
  Tvert* prevVert = nullptr;
};

// A fan of sectors round a vertex, each sector's prevVert the next one's nextVert.
using TsectorList = std::list<Tsector*>;

// A fan as its vertex keeps it, numbered in the order the fans were started.
struct Tfan : TsectorList {
  Tfan(Tsector* pSector, unsigned nSeq) : TsectorList{pSector}, seq(nSeq) {}
  unsigned seq;
};

using TfanIt = std::list<Tfan>::iterator;
// The fans of one vertex by a vertex at their end (the first sector's nextVert, the last one's
// prevVert), latest started last: each new sector finds the fans it joins at once.
using TfanIndex = std::unordered_map<const Tvert*, std::map<unsigned, TfanIt>>;

struct Tvert {
  int index = 0;  // 1-based, as the file numbers it
  bool closed = false;
  QvVector4f pos;
  std::list<Tfan> sectors;
  TfanIndex byFront;
  TfanIndex byBack;
  unsigned nextFanSeq = 0;
  QvQeVertex* vertex = nullptr;
  bool done = false;
  // The face whose corners are being read last named this vertex (its id; 0 for none).
  int lastFace = 0;
};

struct Tface {
  std::vector<Tvert*> verts;
  int id = 0;  // 1-based
  QvQeFace* made = nullptr;
};

// What one read or clone builds from, all of it owned here.
struct TcellRecords {
  std::deque<Tvert> verts;
  std::deque<Tface> faces;
  std::deque<Tsector> sectors;
};

// The sector (n, f, p) joins the fans of v: appended to the fan it continues, prepended to the fan
// it starts, joining two fans into one, or closing a fan into a full cycle (v closed).
void merge_arc(TcellRecords& records, Tvert* v, Tvert* n, Tvert* p, Tface* f);
// The corner list as the diagnostics print it: "list (length 3): 1, 2, 3, end".
std::wstring Get_wszCornerList(const Tface& face);
