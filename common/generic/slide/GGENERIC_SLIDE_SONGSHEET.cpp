// The song sheet of a slide: its elements handed out of the script's pools in reading order, the
// two plain texts composed from them, and what lies under a range of those texts.
//
// Sections:
// ---- Pools ----
// ---- Building the sheet ----
// ---- Texts ----
// ---- Ranges ----
#include "generic/slide/GGENERIC_SLIDE_SONGSHEET.h"

#include <boost/make_shared.hpp>

#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_TEXTCELL.h"
#include "generic/slide/GGENERIC_TEXTELEMENT.h"
#include "images/QvTextAttributes.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_DRUMS.h"
#include "music/GMUSIC_MELODY.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_TEXTLINE.h"
#include "music/GMUSIC_TEXTSCRIPT.h"
#include "music/GMUSIC_VOXLINE.h"

// ---- Pools ----

boost::shared_ptr<QvTextElement> QvSongSheet::Pool_Get_spTextElement(const QvTextScript& script, int zi) {
  // An index outside the pool gives an empty pointer. Pool_NewTextElement relies on this: a cursor
  // just past the last element is how it learns that the pool must grow.
  if (zi < 0 || zi >= static_cast<int>(script.m_vspPoolElements.size())) return {};
  return boost::dynamic_pointer_cast<QvTextElement>(script.m_vspPoolElements[static_cast<std::size_t>(zi)]);
}

boost::shared_ptr<QvTextCell> QvSongSheet::Pool_Get_spTextCell(const QvTextScript& script, int zi) {
  if (zi < 0 || zi >= static_cast<int>(script.m_vspPoolCells.size())) return {};
  return boost::dynamic_pointer_cast<QvTextCell>(script.m_vspPoolCells[static_cast<std::size_t>(zi)]);
}

// Hands out the element at the pool cursor and moves the cursor on, making an element only where
// the slot is missing or unusable. With two elements pooled and the cursor at 2, the lookup fails,
// the cursor becomes 3, and the new element is appended at index 2. A reused element keeps
// whatever cells it has, so Slide_To_TextElements must have emptied them before.
boost::shared_ptr<QvTextElement> QvSongSheet::Pool_NewTextElement(QvTextScript& script, qvTextElement eElement) {
  boost::shared_ptr<QvTextElement> spElement = Pool_Get_spTextElement(script, script.m_ziPoolElement);
  ++script.m_ziPoolElement;
  if (!spElement) {
    spElement = boost::make_shared<QvTextElement>(eElement);
    // The cursor has already moved, so the slot is one behind it. A slot inside the pool that held
    // nothing usable is filled in place, which keeps the later elements at their indices.
    if (script.m_ziPoolElement - 1 < static_cast<int>(script.m_vspPoolElements.size()))
      script.m_vspPoolElements[static_cast<std::size_t>(script.m_ziPoolElement - 1)] = spElement;
    else
      script.m_vspPoolElements.push_back(spElement);
  } else if (spElement->m_eTextElement != eElement) {
    // A reused element is marked modified only when its kind differs; rebuilding an unchanged
    // sheet does not mark it here.
    spElement->m_eTextElement = eElement;
    spElement->Set_bModified(true);
  }
  const boost::shared_ptr<QvSlide> spSlide = boost::dynamic_pointer_cast<QvSlide>(script.Get_spParentItem());
  // The chord notation comes from the slide owning the script, and is 0 when the parent is no
  // slide. It is compared on reuse too, so changing the slide's notation marks the elements
  // modified even where their kinds stay the same.
  const int iNotation = spSlide ? spSlide->Get_iChangeName() : 0;
  if (spElement->m_iChangeName != iNotation) {
    spElement->m_iChangeName = iNotation;
    spElement->Set_bModified(true);
  }
  return spElement;
}

// Works as Pool_NewTextElement does, with the script's second cursor. Cells are numbered through
// the whole sheet and not per element, so a pooled cell may land in another element at the next
// build; Set therefore gives it its kind, index and source afresh.
boost::shared_ptr<QvTextCell> QvSongSheet::Pool_NewTextCell(QvTextScript& script,
                                                            const boost::shared_ptr<QvTextElement>& spElement,
                                                            qvTextElement eElement, unsigned zi,
                                                            const boost::shared_ptr<QvItem>& spSource) {
  boost::shared_ptr<QvTextCell> spCell = Pool_Get_spTextCell(script, script.m_ziPoolCell);
  ++script.m_ziPoolCell;
  if (spCell) {
    spCell->Set(eElement, zi, spSource);
  } else {
    spCell = boost::make_shared<QvTextCell>(eElement, zi, spSource);
    if (script.m_ziPoolCell - 1 < static_cast<int>(script.m_vspPoolCells.size()))
      script.m_vspPoolCells[static_cast<std::size_t>(script.m_ziPoolCell - 1)] = spCell;
    else
      script.m_vspPoolCells.push_back(spCell);
  }
  // Without an element the cell is still taken from the pool and returned, but belongs to no row.
  if (spElement) spElement->TextCells_Add(spCell);
  return spCell;
}

// ---- Building the sheet ----

namespace {

// One element of a kind whose cells 0 .. n-1 all have the same source, listed at once.
void AddSimple(QvTextScript& script, qvTextElement eElement, unsigned nCells, const boost::shared_ptr<QvItem>& spSource) {
  const boost::shared_ptr<QvTextElement> sp = QvSongSheet::Pool_NewTextElement(script, eElement);
  for (unsigned zi = 0; zi < nCells; ++zi) QvSongSheet::Pool_NewTextCell(script, sp, eElement, zi, spSource);
  script.Add_spTextElement(sp);
}

// What was written last, by melody kind 0 to 2 and for drums. One instance lives through a whole
// build of the sheet, so a pattern carried over from one section into the next is not written
// again.
struct qvRepeatMemory {
  bool abFirstMelody[3] = {true, true, true};
  int aiLastRhythm[3] = {0, 0, 0};
  bool bFirstDrums = true;
  int iLastPattern = 0;
};

// The song sheet's rows of one section, one method per kind of row; the repeat memory keeps a
// melody or drum pattern from being written again while it repeats.
struct qvSectionSheetMaker {
  // The maker holds references, apart from the count n, so it must not outlive the section and
  // script it was made for. AddSection uses it as a local only.
  QvTextScript& script;
  const boost::shared_ptr<QvSection>& spSection;
  qvRepeatMemory& memory;
  // Parts each change is split into: 2 when the section has exactly two changes per bar, otherwise
  // 1.
  unsigned n;
  QvItemVector& vspChanges;

  // The diagrams of every sub-change, eight guitar or four keyboard diagrams a row.
  void Add_Diagrams(qvTextElement eKind) {
    const std::size_t nLine = eKind == QV_TEXTELEMENT_GUITAR_DIAGRAM ? 8 : 4;
    boost::shared_ptr<QvTextElement> sp = QvSongSheet::Pool_NewTextElement(script, eKind);
    for (std::size_t zk = 0; zk < vspChanges.size(); ++zk) {
      const boost::shared_ptr<QvChange> spChange = boost::dynamic_pointer_cast<QvChange>(vspChanges[zk]);
      if (!spChange) continue;
      for (unsigned zj = 0; zj < n; ++zj) {
        const boost::shared_ptr<QvChange> spPart = spChange->Get_spChangeChange(n, zj);
        if (!spPart) continue;
        // The full row is handed over only when another diagram needs room, so no empty row trails
        // behind: nine guitar diagrams give rows of eight and one, and eight give a single row.
        if (sp->Get_nTextCells() >= nLine) {
          script.Add_spTextElement(sp);
          sp = QvSongSheet::Pool_NewTextElement(script, eKind);
        }
        // The cell's index is that of the change, not of the part: both halves of a split change
        // carry the same zk and are told apart by their source.
        QvSongSheet::Pool_NewTextCell(script, sp, eKind, static_cast<unsigned>(zk), spPart);
      }
    }
    // The last row is added whatever it holds, so a section without changes still gets one element
    // with no cells.
    script.Add_spTextElement(sp);
  }

  // The section's key and mode, then every sub-change's degree.
  void Add_Harmony(qvTextElement eKind) {
    // Cells 0 and 1 both have the section as source, and the index tells them apart. Changes
    // therefore start at index 2: the third change, zk 2, gets index 4, and so do both of its
    // halves when it is split.
    const boost::shared_ptr<QvTextElement> sp = QvSongSheet::Pool_NewTextElement(script, eKind);
    QvSongSheet::Pool_NewTextCell(script, sp, eKind, 0, spSection);
    QvSongSheet::Pool_NewTextCell(script, sp, eKind, 1, spSection);
    for (std::size_t zk = 0; zk < vspChanges.size(); ++zk) {
      const boost::shared_ptr<QvChange> spChange = boost::dynamic_pointer_cast<QvChange>(vspChanges[zk]);
      if (!spChange) continue;
      for (unsigned zj = 0; zj < n; ++zj)
        if (const boost::shared_ptr<QvChange> spPart = spChange->Get_spChangeChange(n, zj))
          QvSongSheet::Pool_NewTextCell(script, sp, eKind, static_cast<unsigned>(zk + 2), spPart);
    }
    script.Add_spTextElement(sp);
  }

  void Add_Lyrics(qvTextElement eKind) {
    // Each vox line that has a text line becomes an element of its own with one cell; vox lines
    // without one leave no row.
    for (const boost::shared_ptr<QvItem>& spItem : *spSection->Get_pvspVoxLines())
      if (const boost::shared_ptr<QvVoxLine> spVox = boost::dynamic_pointer_cast<QvVoxLine>(spItem))
        if (const boost::shared_ptr<QvTextLine> spLine = spVox->Get_spTextLine()) AddSimple(script, eKind, 1, spLine);
  }

  void Add_Melodies(qvTextElement eKind) {
    for (const boost::shared_ptr<QvItem>& spItem : vspChanges) {
      if (!spItem) continue;
      // Slots 3 to 5 of a change are searched for melodies, but the memory goes by the melody's
      // own kind, not by its slot.
      for (unsigned zSlot = 3; zSlot <= 5; ++zSlot) {
        const boost::shared_ptr<QvMelody> spMelody =
            boost::dynamic_pointer_cast<QvMelody>(spItem->Get_spItem(0, zSlot));
        if (!spMelody) continue;
        const int iRhythm = static_cast<int>(spMelody->Get_eMelodyRhythm());
        const int ziKind = static_cast<int>(spMelody->Get_eMelody());
        if (iRhythm == 0 || ziKind < 0 || ziKind > 2) continue;
        // Only the latest rhythm of a kind is remembered. Rhythms 2, 2, 5, 2 are written as 2, 5,
        // 2. A rhythm of 0 is skipped above without touching the memory, so 2, 0, 2 is written
        // once.
        if (!memory.abFirstMelody[ziKind] && memory.aiLastRhythm[ziKind] == iRhythm) continue;
        AddSimple(script, eKind, 4, spMelody);
        memory.abFirstMelody[ziKind] = false;
        memory.aiLastRhythm[ziKind] = iRhythm;
      }
    }
  }

  void Add_Drums(qvTextElement eKind) {
    for (const boost::shared_ptr<QvItem>& spItem : vspChanges) {
      if (!spItem) continue;
      const boost::shared_ptr<QvDrums> spDrums = boost::dynamic_pointer_cast<QvDrums>(spItem->Get_spItem(0, 6));
      if (!spDrums) continue;
      const int iPattern = static_cast<int>(spDrums->Get_eDrumsPattern());
      // Same rule as for melodies, with a single memory: pattern 0 writes nothing and does not end
      // a repeat.
      if (iPattern == 0 || (!memory.bFirstDrums && memory.iLastPattern == iPattern)) continue;
      AddSimple(script, eKind, 2, spDrums);
      memory.bFirstDrums = false;
      memory.iLastPattern = iPattern;
    }
  }

  void Add_Comments(qvTextElement eKind) {
    for (const boost::shared_ptr<QvItem>& spComment : *spSection->Get_pvspComments())
      if (spComment) AddSimple(script, eKind, 1, spComment);
  }
};

void AddSection(QvTextScript& script, const boost::shared_ptr<QvSection>& spSection, qvRepeatMemory& memory) {
  qvSectionSheetMaker m{script, spSection, memory, spSection->Get_nChangesPerBar() == 2 ? 2u : 1u,
                        *spSection->Get_pvspChanges()};
  // The rows of a section come out in the order of the enum's values, so reordering the kinds
  // between section and comment reorders the sheet.
  for (int iKind = QV_TEXTELEMENT_SECTION; iKind <= QV_TEXTELEMENT_COMMENT; ++iKind) {
    const qvTextElement eKind = static_cast<qvTextElement>(iKind);
    if (!QvSlide::Get_bTextElement(eKind)) continue;
    switch (eKind) {
      case QV_TEXTELEMENT_SECTION: AddSimple(script, eKind, 1, spSection); break;
      case QV_TEXTELEMENT_GUITAR_DIAGRAM:
        m.Add_Diagrams(eKind);
        break;
      case QV_TEXTELEMENT_KEYBOARD_DIAGRAM:
        m.Add_Diagrams(eKind);
        break;
      case QV_TEXTELEMENT_HARMONY:
        m.Add_Harmony(eKind);
        break;
      case QV_TEXTELEMENT_LYRICS:
        m.Add_Lyrics(eKind);
        break;
      case QV_TEXTELEMENT_MELODY:
        m.Add_Melodies(eKind);
        break;
      case QV_TEXTELEMENT_DRUMS:
        m.Add_Drums(eKind);
        break;
      case QV_TEXTELEMENT_COMMENT:
        m.Add_Comments(eKind);
        break;
      default: break;
    }
  }
}

}  // namespace

// Rebuilds the script's element list from its parent slide, reusing the pools. Without a slide it
// returns false before anything is cleared, and the old sheet stays.
bool QvSongSheet::Slide_To_TextElements(QvTextScript& script, bool bHeader) {
  const boost::shared_ptr<QvSlide> spSlide = boost::dynamic_pointer_cast<QvSlide>(script.Get_spParentItem());
  if (!spSlide) return false;
  // Every pooled element lets go of its cells, not just those in the list. Pool_NewTextCell adds
  // to what an element already holds, so a reused row would otherwise show the old cells before
  // the new ones.
  for (const boost::shared_ptr<QvItem>& spItem : script.m_vspPoolElements)
    if (const boost::shared_ptr<QvTextElement> sp = boost::dynamic_pointer_cast<QvTextElement>(spItem)) sp->TextCells_Clear();
  script.Clear_vspTextElements();
  // Rewinding the cursors makes the whole pool available again. The pools themselves are not
  // shortened, so a shorter song leaves spare elements behind for a later build.
  script.m_ziPoolElement = 0;
  script.m_ziPoolCell = 0;
  if (bHeader) {
    // These four header kinds depend on bHeader alone; the rows below are asked for through
    // Get_bTextElement.
    for (const qvTextElement e :
         {QV_TEXTELEMENT_TITLE, QV_TEXTELEMENT_AUTHOR, QV_TEXTELEMENT_PUBLISHER, QV_TEXTELEMENT_BPM_DIAGRAM})
      AddSimple(script, e, 1, spSlide);
  }
  if (QvSlide::Get_bTextElement(QV_TEXTELEMENT_TEMPO)) AddSimple(script, QV_TEXTELEMENT_TEMPO, 2, spSlide);
  if (QvSlide::Get_bTextElement(QV_TEXTELEMENT_COMMENT)) {
    for (unsigned zi = 0; zi < spSlide->Get_nItems(QV_SLIDEROOT_COMMENT); ++zi)
      if (const boost::shared_ptr<QvItem> spComment = spSlide->Get_spItem(QV_SLIDEROOT_COMMENT, zi))
        AddSimple(script, QV_TEXTELEMENT_COMMENT, 1, spComment);
  }
  qvRepeatMemory memory;
  for (unsigned zi = 0; zi < spSlide->Get_nItems(QV_SLIDEROOT_SECTION); ++zi)
    if (const boost::shared_ptr<QvSection> spSection = spSlide->Get_spSection(zi)) AddSection(script, spSection, memory);
  return true;
}

// ---- Texts ----

std::wstring QvSongSheet::Get_wszTotalTextElements(QvTextScript& script, qvTextFilter eFilter, bool bPlain) {
  std::wstring awszText[QV_TEXTFILTER_COUNT];
  const unsigned n = script.Get_nTextElements();
  // The last element is looked up first, because composing must know whether another follows. The
  // normal text needs its own answer: if element 4 of 0 to 4 is hidden there, its last is 3 while
  // the other text's is 4.
  unsigned ziLast = 0;
  unsigned ziLastNormal = 0;
  for (unsigned zi = 0; zi < n; ++zi) {
    const boost::shared_ptr<QvTextElement> sp = boost::dynamic_pointer_cast<QvTextElement>(script.Get_spTextElement(zi));
    if (!sp) continue;
    ziLast = zi;
    if (QvTextElement::Get_bVisibleTextElement(sp->m_eTextElement, QV_TEXTFILTER_NORMAL)) ziLastNormal = zi;
  }
  for (unsigned zi = 0; zi < n; ++zi) {
    const boost::shared_ptr<QvTextElement> sp = boost::dynamic_pointer_cast<QvTextElement>(script.Get_spTextElement(zi));
    if (!sp) continue;
    const boost::shared_ptr<QvTextAttributes> spStyle = QvTextAttributes::Get_spTextAttributes(sp->m_eTextElement);
    if (!spStyle) continue;
    // Each element is passed through every filter even though one text is returned, so one call
    // updates the ranges for all of them.
    for (int iFilter = 0; iFilter < QV_TEXTFILTER_COUNT; ++iFilter) {
      const qvTextFilter e = static_cast<qvTextFilter>(iFilter);
      if (e == QV_TEXTFILTER_NORMAL && !QvTextElement::Get_bVisibleTextElement(sp->m_eTextElement, e)) continue;
      std::wstring& wsz = awszText[iFilter];
      if (bPlain && spStyle->m_fSize[1] > 1.0f) wsz += L"\n";
      const bool bLast = zi == (e == QV_TEXTFILTER_NORMAL ? ziLastNormal : ziLast);
      // The start offset is the text's length at this moment, so it must be read after the extra
      // line break above; otherwise the ranges would lie one character too early.
      wsz += sp->UpdateTextRanges(e, static_cast<unsigned>(wsz.size()), !bLast);
    }
  }
  return awszText[eFilter == QV_TEXTFILTER_NORMAL ? 1 : 0];
}

// Builds the sheet with its header, composes the text, then builds it again without the header, so
// the script is left in the headerless form. The elements handed out in between are reused by the
// second build and must not be kept by a caller.
bool QvSongSheet::Get_wszPlainText_FromSlide(QvTextScript& script, std::wstring& wszOut) {
  if (!QvLibrary::Get_spTargetSlide()) return false;
  const qvTextFilter eFilter = script.Get_eTextFilter();
  if (!Slide_To_TextElements(script, true)) return false;
  wszOut = Get_wszTotalTextElements(script, eFilter, true);
  return Slide_To_TextElements(script, false);
}

// ---- Ranges ----

int QvSongSheet::m_ziCursorElement = 0;
// Both cursor indices are static and so shared by all scripts. A query that hits nothing leaves
// them at their earlier values.
int QvSongSheet::m_ziCursorCell = 0;

// Collects the visible elements and cells under a range of the current filter's text, marks the
// first of each as target and selects the first cell's source. The caller passes both lists empty,
// since their sizes decide what counts as first. The ranges must already have been set by
// composing the text.
bool QvSongSheet::Get_spElementInRange(QvTextScript& script, unsigned uLocation, unsigned uLength,
                                       std::vector<boost::shared_ptr<QvTextElement>>& vspElements,
                                       std::vector<boost::shared_ptr<QvTextCell>>& vspCells) {
  const qvTextFilter eFilter = script.Get_eTextFilter();
  // Signed 64-bit values keep location plus length from wrapping round.
  const long long llLocation = uLocation, llEnd = llLocation + uLength;
  // A range hits when the query's start lies inside it, or when it lies wholly inside the query.
  const auto hits = [&](qvTextRanges& ranges) {
    const long long llStart = ranges.Location(eFilter), llStop = llStart + ranges.Length(eFilter);
    // Both ends count. For a range from 10 to 15, a caret at 10 or 15 hits, so a caret between two
    // adjoining ranges hits both. A selection from 8 to 20 hits by covering it; one from 8 to 12
    // does neither.
    return (llStart <= llLocation && llLocation <= llStop) || (llLocation <= llStart && llStop <= llEnd);
  };
  bool bFound = false;
  for (unsigned zi = 0; zi < script.Get_nTextElements(); ++zi) {
    const boost::shared_ptr<QvTextElement> spElement =
        boost::dynamic_pointer_cast<QvTextElement>(script.Get_spTextElement(zi));
    if (!spElement || !QvTextElement::Get_bVisibleTextElement(spElement->m_eTextElement, eFilter) ||
        !hits(spElement->m_ranges))
      continue;
    for (int zc = 0; zc < static_cast<int>(spElement->Get_nTextCells()); ++zc) {
      const boost::shared_ptr<QvTextCell> spCell = spElement->Get_spTextCell(zc);
      if (!spCell || !hits(spCell->m_ranges)) continue;
      vspCells.push_back(spCell);
      if (vspCells.size() == 1) {
        spCell->Set_bTarget(true);
        m_ziCursorCell = zc;
      }
    }
    // An empty element still offers its first cell to type into.
    if (vspCells.empty())
      if (const boost::shared_ptr<QvTextCell> spFirst = spElement->Get_spTextCell(0))
        if (spFirst->Get_wszText(static_cast<qvChordNotation>(spElement->m_iChangeName)).empty())
          vspCells.push_back(spFirst);
    if (!vspCells.empty()) {
      vspElements.push_back(spElement);
      if (vspElements.size() == 1) {
        spElement->Set_bTarget(true);
        m_ziCursorElement = static_cast<int>(zi);
      }
    }
    // True means that a visible element was hit, even when no cell was collected from it.
    bFound = true;
  }
  // The item behind the first cell becomes the library's selection, unless it is selected already.
  if (!vspCells.empty())
    if (const boost::shared_ptr<QvItem> spSource = vspCells.front()->Get_spSource())
      if (!spSource->m_bSelected) QvLibrary::SelectAfterCreation(spSource, true, false);
  return bFound;
}
