// The records through which a quad-edge cell is built from faces: one Tvert a vertex, one Tface a
// face, one Tsector a face corner (the angle of the face at the vertex), and the partial fans of
// sectors that gather round each vertex as faces are added (merge_arc). The OBJ cell reader and
// the cloner fill them; the builder (GGEO_QE_OBJ.cpp) turns them into a cell. They live for one
// read or clone, in flat tables: a container per vertex (its fans, two maps of their ends) was
// twenty allocations a vertex and most of reading a large cell.
#pragma once

#include "maths/MVECTOR.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class QvQeFace;
class QvQeVertex;

struct Tface;
struct Tvert;

struct Tsector {
  Tvert* nextVert = nullptr;
  Tface* face = nullptr;
  Tvert* prevVert = nullptr;
  // The next sector of its fan; null at the fan's back.
  Tsector* next = nullptr;
};

// A fan of sectors round a vertex, from front to back, each sector's prevVert the next one's
// nextVert. Fans are numbered in the order they were started, one table for all vertices, so a
// vertex's later fan has the higher number; a fan joined into another is dead.
struct Tfan {
  Tsector* front = nullptr;
  Tsector* back = nullptr;
  int prevFan = -1;  // the vertex's fans, in the order they were started
  int nextFan = -1;
  bool alive = true;
};

struct Tvert {
  int index = 0;  // 1-based, as the file numbers it
  bool closed = false;
  QvVector4f pos;
  int firstFan = -1;
  int lastFan = -1;
  int nFans = 0;  // alive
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

// Which end of a fan: its front sector's nextVert, or its back sector's prevVert.
enum class TfanEnd : std::uint64_t { front = 0, back = 1 };

// The fans of vertices met by many fans (repeated faces), by vertex, end and the vertex at that
// end: open addressing over one array, each slot the latest fan entered under its key and a heap
// of the others. An entry is not taken out when its fan's end moves or the fan dies; a lookup
// drops such entries as it meets them, so each costs one entry and one drop.
class TfanEndTable {
public:
  void Add(const Tvert* v, TfanEnd eEnd, const Tvert* pEnd, int iFan);
  // The latest started alive fan of v whose end is pEnd; -1 for none.
  int Find(const std::vector<Tfan>& fans, const Tvert* v, TfanEnd eEnd, const Tvert* pEnd);

private:
  struct Slot {
    std::uint64_t key = 0;  // 0: empty (vertex numbers start at 1)
    int top = -1;           // the highest fan number entered, -1 once all are dropped
    int heap = -1;          // the others, in m_vvHeaps
  };
  // The key's slot; made when bMake, else null for a key never entered.
  Slot* Probe(std::uint64_t key, bool bMake);
  // The key's slot, made, the array doubled first when half full.
  Slot& At(std::uint64_t key);
  std::vector<Slot> m_vSlots;
  std::size_t m_nUsed = 0;
  std::vector<std::vector<int>> m_vvHeaps;
};

// What one read or clone builds from, all of it owned here.
struct TcellRecords {
  std::deque<Tvert> verts;
  std::deque<Tface> faces;
  std::deque<Tsector> sectors;
  std::vector<Tfan> fans;
  TfanEndTable ends;
};

// The sector (n, f, p) joins the fans of v: appended to the fan it continues, prepended to the fan
// it starts, joining two fans into one, or closing a fan into a full cycle (v closed).
void merge_arc(TcellRecords& records, Tvert* v, Tvert* n, Tvert* p, Tface* f);
// The corner list as the diagnostics print it: "list (length 3): 1, 2, 3, end".
std::wstring Get_wszCornerList(const Tface& face);
