// A section block of the timeline laid out before anything draws, into the Timeline's layout record
// (GGENERIC_SLIDE_TIMELINE_FRAME.h): its title band and rows, its change boxes in rows of four, each
// change box's head, sub-changes and item rows' cells with their plugs, and the progression's
// square of flipped tabs; and the items the track lanes show, loaded for them. The drawing reads
// the record and so do the clicks, which therefore land where the frame shows a cell whether or not
// a drawing came first; the boxes the cells hold for the readers outside the Timeline, and the
// table of the sub-changes shown while the song plays, are written from the record.
//
// Sections:
// ---- Items the lanes show ----
// ---- Section block ----
// ---- Change box ----
// ---- Lyric row ----
// ---- Boxes for the other readers ----
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_TIMELINE_FRAME.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <string>

#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/document/GGENERIC_TRACK_REGION.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "geometry/GSITEM_HOST.h"
#include "images/QvUniDrawer.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_PROGRESSION.h"
#include "music/GMUSIC_RHYMES.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_SYLLABLES.h"
#include "music/GMUSIC_TEXTLINE.h"
#include "music/GMUSIC_VOXLINE.h"

namespace {

// Entries whose item could not be loaded for display, with the file they named and its write
// time then: a lane tries such an entry again once its file changes (or appears), not every frame.
struct QvFailedLoad {
  boost::weak_ptr<QvMediaEntry> wpEntry;
  std::string szFile;
};
std::string FileStamp(const boost::filesystem::path& wfsPath) {
  std::error_code ec;
  const std::filesystem::path fsPath = QvStdPath(wfsPath);
  const auto t = std::filesystem::last_write_time(fsPath, ec);
  return fsPath.string() + "|" + (ec ? std::string("none") : std::to_string(t.time_since_epoch().count()));
}
std::map<const QvMediaEntry*, QvFailedLoad>& FailedLoads() {
  static std::map<const QvMediaEntry*, QvFailedLoad> s_map;
  return s_map;
}

// Rows 0 to 255 of two sub-changes each; a longer section stores nothing past them.
std::array<QvChangeData, QvSlide::m_nChangeDataRows * 2>& ChangeData() {
  static std::array<QvChangeData, QvSlide::m_nChangeDataRows * 2> s_kChangeData;
  return s_kChangeData;
}

// The box of a section's change zi in the change rows from yRow down (x1, y1, x2, y2): four a row,
// or all in one row in the shaded view.
std::array<float, 4> ChangeBoxIn(const boost::shared_ptr<QvSection>& spSection, unsigned zi, float x1, float x2,
                                 float yRow, float fZoom) {
  const unsigned P = std::max(1u, spSection->Get_nChangesPerBar());
  const float fDegree = QvSlide::Get_fDegreeHeight(P) * fZoom;
  const unsigned nChanges = spSection->Get_nChanges();
  const unsigned N = QvLibrary::Get_eGeoDrawMode() == QV_GEODRAWMODE_SHADED ? std::max(1u, nChanges) : 4u;
  const float w = (x2 - x1) / static_cast<float>(N);
  const unsigned col = zi % N, row = zi / N;
  const float cx1 = x1 + static_cast<float>(col) * w, top = yRow - static_cast<float>(row) * fDegree;
  return {cx1, top - fDegree, cx1 + w, top};
}

// A row's cell in its rectangle: its box the rectangle less the margins, its plug with flipped tabs.
QvTimelineCell RowCell(const boost::shared_ptr<QvItem>& spItem, const std::array<float, 4>& a, float fZoom,
                       bool bFlipped) {
  const float m = QvSlide::qvChangeLayout::kCellMargin;
  QvTimelineCell cell{spItem, {a[0] + m, a[1] + m, a[2] - m, a[3] - m}};
  if (bFlipped) cell.bPlug = QvSlide::Lay_OutPlug(*spItem, a[0], a[1], a[2], a[3], fZoom, &cell.aPlug);
  return cell;
}

// Each sub-change's column, mirrored with flipped tabs, and its band from the bands' bottom to the
// face's top; with flipped tabs its plug spans its name band and the chord rows below it.
void Lay_OutSubChanges(QvSlide::qvChangeLayout& c, float fZoom, bool bFlipped) {
  const unsigned P = c.P;
  const float x1 = c.x1, x2 = c.x2, y2 = c.y2;
  for (unsigned j = 0; j < P; ++j) {
    QvSlide::qvChangeLayout::Sub sub{x1 + static_cast<float>(j) * c.w, 0.0f, {}};
    sub.c2 = sub.c1 + c.w;
    if (bFlipped) sub.c1 = x2 - static_cast<float>(j + 1) * c.w, sub.c2 = x2 - static_cast<float>(j) * c.w;
    sub.cell.sp = c.sp->Get_spChangeChange(P, j);
    sub.cell.r = {sub.c1 + c.fInsetX, c.fBarBottom, sub.c2 - c.fInsetX, y2 - c.fInsetY};
    const float T = c.bDirect ? y2 : y2 - 28.0f * fZoom;
    if (sub.cell.sp && bFlipped)
      sub.cell.bPlug = QvSlide::Lay_OutPlug(*sub.cell.sp, sub.c1, T - 36.0f * fZoom - c.fChordRows, sub.c2,
                                            T + 28.0f * fZoom, fZoom, &sub.cell.aPlug);
    c.vSubs.push_back(sub);
  }
}

// The item rows top down from the name band: a chord row holds each sub-change's chord in that
// sub-change's column; the melodies shown share one row side by side.
void Lay_OutRows(QvSlide::qvChangeLayout& c, float fZoom, bool bFlipped) {
  const unsigned P = c.P;
  const float x1 = c.x1, x2 = c.x2, y2 = c.y2;
  int eLastMelody = -1, nMelodies = 0;
  for (int e = QV_CHANGEITEM_VOX; e <= QV_CHANGEITEM_BASS; ++e)
    if (QvChange::Get_bRowOn(static_cast<qvChangeItem>(e))) eLastMelody = e, ++nMelodies;
  float yTop = y2 - 64.0f * fZoom;
  int iMelodyLane = 0;
  for (int e = QV_CHANGEITEM_KEYBOARD; e < QV_CHANGEITEM_COUNT; ++e) {
    const qvChangeItem eItem = static_cast<qvChangeItem>(e);
    const float h = QvSlide::Get_fChangeItemCy(P, eItem) * fZoom;
    if (!QvChange::Get_bRowOn(eItem) || h <= 0.0f) continue;
    if (e <= QV_CHANGEITEM_BASSCHORD) {
      for (unsigned j = 0; j < P; ++j) {
        const boost::shared_ptr<QvChange> spSub = c.sp->Get_spChangeChange(P, j);
        const boost::shared_ptr<QvItem> spItem = spSub ? spSub->Get_spItem(0, static_cast<unsigned>(e)) : nullptr;
        const float c1 = x1 + static_cast<float>(j) * c.w;
        const std::array<float, 4> a = {c1, yTop - h, c1 + c.w, yTop};
        if (spItem) c.vRows.push_back({e, a, RowCell(spItem, a, fZoom, bFlipped)});
      }
      yTop -= h;
      continue;
    }
    const bool bMelody = e >= QV_CHANGEITEM_VOX && e <= QV_CHANGEITEM_BASS;
    const boost::shared_ptr<QvItem> spItem =
        c.sp->Get_spParentChange() ? nullptr : c.sp->Get_spItem(0, static_cast<unsigned>(e));
    float c1 = x1, c2 = x2;
    if (bMelody && nMelodies > 0) {
      const float lw = (x2 - x1) / static_cast<float>(nMelodies);
      c1 = x1 + static_cast<float>(iMelodyLane) * lw;
      c2 = c1 + lw;
      ++iMelodyLane;
    }
    const std::array<float, 4> a = {c1, yTop - h, c2, yTop};
    if (spItem) c.vRows.push_back({e, a, RowCell(spItem, a, fZoom, bFlipped)});
    if (!bMelody || e == eLastMelody) yTop -= h;
  }
}

void Save(const std::array<float, 4>& r, QvItem& item, qvItemBBox eBox) {
  QvUniDrawer::SaveScreenBBox(r[0], r[1], r[2], r[3], item.Get_pbbox(eBox), &item);
}
void Save(const QvTimelineCell& cell) {
  if (!cell.sp) return;
  Save(cell.r, *cell.sp, QV_ITEMBBOX_SCREEN);
  if (cell.bPlug) Save(cell.aPlug, *cell.sp, QV_ITEMBBOX_PLUG);
}

}  // namespace

// ---- Items the lanes show ----

boost::shared_ptr<QvItem> QvSlide::Get_spTrackableItem(const boost::shared_ptr<QvMediaEntry>& spEntry) {
  if (!spEntry) return {};
  const qvMedia eMedia = spEntry->Get_eMedia();
  const bool bTrackable = eMedia == QV_MEDIA_AUDIO || eMedia == QV_MEDIA_MIDI || eMedia == QV_MEDIA_IMAGE ||
                          eMedia == QV_MEDIA_GEOMETRY || eMedia == QV_MEDIA_MOVIE;
  if (!bTrackable) return {};
  if (!spEntry->Get_spItem()) {
    const std::string szFile = FileStamp(spEntry->Get_wfsPath());
    const auto it = FailedLoads().find(spEntry.get());
    if (it != FailedLoads().end() && it->second.wpEntry.lock() == spEntry && it->second.szFile == szFile) return {};
    // Loading for display is no edit: the entry keeps its modified flag.
    const bool bModified = spEntry->Get_bModified();
    const boost::shared_ptr<QvItem> spItem = QvUIFileIO::Get_spUIFileIO()->LoadItem(spEntry);
    if (spItem) {
      spEntry->Set_spItem(spItem);
      FailedLoads().erase(spEntry.get());
    } else {
      FailedLoads()[spEntry.get()] = {spEntry, szFile};
    }
    spEntry->Set_bModified(bModified);
  }
  return spEntry->Get_spItem();
}

boost::shared_ptr<QvItem> QvSlide::Get_spTrackableItem(const boost::shared_ptr<QvTrack>& spTrack,
                                                       boost::shared_ptr<QvMediaEntry>& spEntry) {
  if (!spTrack) return {};
  const boost::shared_ptr<QvMediaEntry> spOwn = spTrack->Get_spImageMediaEntry();
  const boost::shared_ptr<QvItem> spItem = Get_spTrackableItem(spOwn);
  if (spItem) spEntry = spOwn;
  return spItem;
}

bool QvSlide::Get_bTrackableItem() { return static_cast<bool>(QvLibrary::Get_spTargetTrack()); }

// ---- Section block ----

QvSlide::qvSectionBlock QvSlide::Lay_OutSectionBlock(const boost::shared_ptr<QvSection>& spSection, float x1, float y1,
                                                     float x2, float y2, float fZoom, bool bFlat) {
  qvSectionBlock b{spSection, {x1, y1, x2, y2}};
  // A block is drawn dark on light, or light on dark while it is selected or the tabs are flipped.
  b.eTheme = !spSection->m_bSelected && !QvSection::m_bTabFlipped ? QV_THEME_BLACK_ON_WHITE : QV_THEME_WHITE_ON_BLACK;
  // The flat layout: the change row right under the title band; the other one puts the lyric
  // rows between them.
  b.yTitle = y2 - 24.0f * fZoom;
  QvTimelineLyricRow::Get_abShown(*this, b.abRows);
  b.yRow =
      bFlat ? b.yTitle
            : b.yTitle - 32.0f * fZoom * static_cast<float>(Get_nSection_VoxLines_TrackableItems(b.abRows, spSection));
  // The progression's tab: the flat layout's own, else over the lyrics column (mirrored with the tabs).
  const float* kColumns = QvTimelineLyricRow::kColumns;
  if (bFlat) {
    b.afProgression[0] = x1 + 40.0f * fZoom, b.afProgression[1] = x1 + 60.0f * fZoom;
  } else {
    b.afProgression[0] = x1 + kColumns[0] * fZoom, b.afProgression[1] = b.afProgression[0] + kColumns[1] * fZoom;
    if (QvSection::m_bTabFlipped) ApplyFlip(x1, x2, b.afProgression[0], b.afProgression[1]);
  }
  for (unsigned zi = 0; zi < spSection->Get_nChanges(); ++zi) {
    b.vChanges.push_back(ChangeBoxIn(spSection, zi, x1, x2, b.yRow, fZoom));
    b.vChangeCells.push_back(
        Lay_OutChangeBox(spSection->Get_spChange(static_cast<int>(zi)), spSection, b.vChanges.back(), fZoom));
  }
  Lay_OutBlockProgression(b, fZoom, bFlat);
  // The lyric rows, each 32 deep at zoom 1, down from the title band's foot.
  const bool* abRows = b.abRows;
  float yLine = b.yTitle - 10.0f * fZoom;
  if (!bFlat && (abRows[1] || abRows[4] || abRows[5] || abRows[6]))
    for (unsigned zi = 0; zi < spSection->Get_nVoxLines(); ++zi, yLine -= 32.0f * fZoom)
      if (const boost::shared_ptr<QvVoxLine> spLine =
              boost::dynamic_pointer_cast<QvVoxLine>(spSection->Get_spVoxLine(static_cast<int>(zi))))
        b.vLyricRows.push_back(
            Lay_OutLyricRow(spLine, x1, yLine - 32.0f * fZoom, x2, yLine, fZoom, QvSection::m_bTabFlipped));
  return b;
}

// With flipped tabs the progression shows as a square 100 on a side: in the flat layout from the
// block's left, 101 below its top; else centred over its tab, 3 above the change row.
void QvSlide::Lay_OutBlockProgression(qvSectionBlock& b, float fZoom, bool bFlat) {
  const boost::shared_ptr<QvProgression> spProgression = b.sp->Get_spProgression();
  if (!QvSection::m_bTabFlipped || !spProgression) return;
  const float fSide = 100.0f * fZoom;
  float sx = b.a[0], sy = b.a[3] - 101.0f * fZoom;
  if (!bFlat) {
    sx = (b.afProgression[0] + b.afProgression[1]) / 2.0f - fSide / 2.0f;
    sy = b.yRow + 3.0f * fZoom;
  }
  b.bProgression = true;
  b.fProgressionSide = fSide;
  b.progression.sp = spProgression;
  b.progression.r = {sx, sy, sx + fSide, sy + fSide};
  b.progression.bPlug = Lay_OutPlug(*spProgression, sx, sy, sx + fSide, sy + fSide, fZoom, &b.progression.aPlug);
}

bool QvSlide::Lay_OutPlug(const QvItem& item, float x1, float y1, float x2, float y2, float fZoom,
                          std::array<float, 4>* pPlug) {
  const qvItemType eType = item.Get_eItemType();
  if (!QvItemHost::Get_spItemHost()->Get_bValidDragSource(static_cast<int>(eType))) return false;
  const float fSide = std::min({(eType == QV_ITEMTYPE_NOTE ? 20.0f : 32.0f) * fZoom, x2 - x1, y2 - y1});
  if (fSide <= 0.0f) return false;
  const float cx = (x1 + x2) / 2.0f, cy = (y1 + y2) / 2.0f - (eType == QV_ITEMTYPE_CHANGE ? fSide / 2.0f : 0.0f);
  *pPlug = {cx - fSide / 2.0f, cy - fSide / 2.0f, cx + fSide / 2.0f, cy + fSide / 2.0f};
  return true;
}

// ---- Change box ----

// The head: the name band 64 deep at zoom 1, then the chord rows shown and the other rows, the three
// melodies side by side in one. Each sub-change's band runs from the head's top down past the chord
// rows (with two or more a bar), or to the box's bottom.
QvSlide::qvChangeLayout QvSlide::Lay_OutChangeBox(const boost::shared_ptr<QvChange>& spChange,
                                                  const boost::shared_ptr<QvSection>& spSection,
                                                  const std::array<float, 4>& r, float fZoom) {
  qvChangeLayout c;
  c.sp = spChange;
  if (!spChange) return c;
  c.x1 = r[0], c.y1 = r[1], c.x2 = r[2], c.y2 = r[3];
  c.fInsetX = c.fInsetY = 2.0f * fZoom;
  c.P = std::max(1u, spSection->Get_nChangesPerBar());
  const unsigned P = c.P;
  const float x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
  const bool bFlipped = QvSection::m_bTabFlipped;
  c.w = (x2 - x1) / static_cast<float>(P);
  c.bDirect = spChange->Get_eChangeHandling() == static_cast<qvChangeHandling>(0);
  for (int e = QV_CHANGEITEM_KEYBOARD; e <= QV_CHANGEITEM_BASSCHORD; ++e)
    if (QvChange::Get_bRowOn(static_cast<qvChangeItem>(e)))
      c.fChordRows += Get_fChangeItemCy(P, static_cast<qvChangeItem>(e)) * fZoom;
  c.fBarBottom = P >= 2 ? y2 - 64.0f * fZoom - c.fChordRows + c.fInsetY : y1 + c.fInsetY;
  c.fNameMiddle = c.bDirect ? y2 - 32.0f * fZoom : y2 - 46.0f * fZoom;
  Lay_OutSubChanges(c, fZoom, bFlipped);
  Lay_OutRows(c, fZoom, bFlipped);
  return c;
}

// ---- Lyric row ----

namespace {
// The width of a section track's cells in a row h high: a melody's a square, a chord's wider (the
// keyboard's more), a lyric line the strip's whole width W.
float StripCellWidth(qvSectionTrack eTrack, float W, float H) {
  switch (eTrack) {
    case QV_SECTIONTRACK_VOX_MELODY:
    case QV_SECTIONTRACK_LEAD_MELODY:
    case QV_SECTIONTRACK_BASS_LINE: return H;
    case QV_SECTIONTRACK_KB_CHORDS: return H > 24.0f ? 1.75f * H : 3.0f * H;
    case QV_SECTIONTRACK_GTR_CHORDS:
    case QV_SECTIONTRACK_BASS_CHORDS: return H > 24.0f ? 1.25f * H : 3.0f * H;
    default: return W;
  }
}
}  // namespace

QvSlide::qvLyricRow QvSlide::Lay_OutLyricRow(const boost::shared_ptr<QvVoxLine>& spVoxLine, float x1, float y1,
                                             float x2, float y2, float fZoom, bool bFlipped) const {
  qvLyricRow row;
  row.sp = spVoxLine;
  row.x1 = x1, row.y1 = y1, row.x2 = x2, row.y2 = y2, row.fZoom = fZoom;
  row.mx = row.my = 2.0f * fZoom;
  row.xEnd = x1;
  row.bFlipped = bFlipped;
  if (!spVoxLine) return row;
  const float mx = row.mx, my = row.my;
  bool abRows[7];
  QvTimelineLyricRow::Get_abShown(*this, abRows);
  const QvItemVector* pvLyrics = spVoxLine->Get_pvspTrack(QV_SECTIONTRACK_LYRICS);
  row.spText = pvLyrics && !pvLyrics->empty() ? boost::dynamic_pointer_cast<QvTextLine>(pvLyrics->front()) : nullptr;
  const bool bMirror = spVoxLine->Get_spParentSection() && QvLibrary::Get_eGeoDrawMode() != QV_GEODRAWMODE_SHADED &&
                       QvSection::m_bTabFlipped;
  // A cell drawn over c1 to c2, its box inset by m left and right; with flipped tabs an item's
  // cell has its plug (the grip and the rhymes none).
  const auto Add = [&](int i, const boost::shared_ptr<QvItem>& spItem, float c1, float c2, float m, bool bPlugged) {
    qvLyricRow::Cell cell{i, c1, c2, m, {spItem, {c1 + m, y1 + my, c2 - m, y2 - my}}};
    if (bFlipped && bPlugged) cell.cell.bPlug = Lay_OutPlug(*spItem, c1, y1, c2, y2, fZoom, &cell.cell.aPlug);
    row.vCells.push_back(cell);
  };
  // A track's strip: its items side by side from its scroll offset, a missing one keeping its place.
  const auto AddStrip = [&](int i, qvSectionTrack eTrack, float a, float b) {
    const QvItemVector* pvItems = spVoxLine->Get_pvspTrack(static_cast<unsigned>(eTrack));
    if (!pvItems) return;
    const float w = StripCellWidth(eTrack, b - a, y2 - y1);
    float x = a - Get_fTrackOffset(eTrack);
    for (std::size_t zi = 0; zi < pvItems->size(); ++zi, x += w)
      if ((*pvItems)[zi]) Add(i, (*pvItems)[zi], x, x + w, zi == 0 ? mx : 0.0f, true);
  };
  float x = x1;
  for (int i = 0; i < 7; ++i) {
    if (!abRows[i]) continue;
    float a = x, b = x + QvTimelineLyricRow::kColumns[i] * fZoom;
    x = b;
    if (bMirror) ApplyFlip(x1, x2, a, b);
    row.vColumns.push_back({i, a, b});
    switch (i) {
      case 0:
        if (!bFlipped) Add(i, spVoxLine, a, b, mx, false);
        break;
      case 1: AddStrip(i, QV_SECTIONTRACK_LYRICS, a, b); break;
      case 2:
        if (row.spText && row.spText->Get_spSyllables()) Add(i, row.spText->Get_spSyllables(), a, b, mx, true);
        break;
      case 3:
        if (row.spText && row.spText->Get_spRhymes()) Add(i, row.spText->Get_spRhymes(), a, b, mx, false);
        break;
      default: AddStrip(i, static_cast<qvSectionTrack>(i - 3), a, b); break;
    }
  }
  row.xEnd = x;
  return row;
}

// ---- Boxes for the other readers ----

// Each change's sub-changes' bands, its row cells and (two or more a bar) its face, the plugs with
// flipped tabs, and the progression's square.
void QvSlide::Record_SectionBlockBoxes(const qvSectionBlock& b) {
  for (const qvChangeLayout& c : b.vChangeCells) {
    if (!c.sp) continue;
    for (const qvChangeLayout::Sub& sub : c.vSubs) Save(sub.cell);
    for (const qvChangeLayout::Row& row : c.vRows) Save(row.cell);
    if (c.P >= 2) Save({c.x1 + c.fInsetX, c.y1 + c.fInsetY, c.x2 - c.fInsetX, c.y2 - c.fInsetY}, *c.sp, QV_ITEMBBOX_SCREEN);
  }
  if (b.bProgression) Save(b.progression);
  for (const qvLyricRow& row : b.vLyricRows) {
    Count_LyricRowSyllables(row);
    Record_LyricRowBoxes(row);
  }
}

void QvSlide::Record_SectionBoxes(const qvSectionBlock& b) {
  Save({b.a[0], b.a[1], b.a[2], b.a[3]}, *b.sp, QV_ITEMBBOX_SCREEN);
  Record_SectionBlockBoxes(b);
}

// Every cell's box, and its plug with flipped tabs.
void QvSlide::Record_LyricRowBoxes(const qvLyricRow& row) {
  for (const qvLyricRow::Cell& cell : row.vCells) Save(cell.cell);
}

// A line whose syllables wait to be counted shows the count it is given now, where its row shows
// the syllables' column.
void QvSlide::Count_LyricRowSyllables(const qvLyricRow& row) {
  for (const qvLyricRow::Cell& cell : row.vCells)
    if (cell.iColumn == 2 && row.spText->Get_spSyllables()->Get_bRecountPending()) row.spText->Update_nSyllables();
}

// What the movie strip's texts show of the slide, read where the slide-play switches are laid out:
// the host's read may make the slide's page and its active step, so it is done here, before the
// drawing, which reads the record only. The strip shows no texts in a pipe's frames.
void QvSlide::Lay_OutTimelineText(qvTimelineFrame& t) {
  const boost::shared_ptr<QvSlide> spThis = boost::static_pointer_cast<QvSlide>(shared_from_this());
  t.bSlidePlay = QvItem::m_ePipeMode == 0 && QvItemHost::Get_spItemHost()->Get_bFrameTextSlide(spThis, &t.text);
}

void QvSlide::Record_TimelineBoxes(const qvTimelineFrame& t, float x1, float y1, float x2) {
  // A block off the screen still records its box, so that a scroll can bring it back to a click.
  for (const qvSectionBlock& b : t.vBlocks) {
    QvUniDrawer::SaveScreenBBox(b.a[0], b.a[1], b.a[2], b.a[3], b.sp->Get_pbbox(QV_ITEMBBOX_SCREEN), b.sp.get());
    if (b.bShown) Record_SectionBlockBoxes(b);
  }
  for (const qvTimelineLane& lane : t.vLanes) {
    const boost::shared_ptr<QvTrack>& spTrack = lane.spTrack;
    QvUniDrawer::SaveScreenBBox(t.x1, lane.b0, t.x2, lane.b1, spTrack->Get_pbbox(QV_ITEMBBOX_HANDLE), spTrack.get());
    QvUniDrawer::SaveScreenBBox(t.xs - 4.0f, lane.fTop - lane.h, t.xs + 12.0f, lane.fTop,
                                spTrack->Get_pbbox(QV_ITEMBBOX_SCREEN), spTrack.get());
    // The bars the lane draws, as its drawing takes them.
    if (!lane.spTrackable || !spTrack || !lane.spEntry) continue;
    for (const qvTimelineLane::Bar& bar : lane.vBars)
      if (bar.sp)
        QvUniDrawer::SaveScreenBBox(bar.r[0], bar.r[1], bar.r[2], bar.r[3], bar.sp->Get_pbbox(QV_ITEMBBOX_HANDLE),
                                    bar.sp.get());
  }
  QvUniDrawer::SaveScreenBBox(x1, y1, x2, t.M, Get_pbbox(QV_ITEMBBOX_HANDLE), this);
}

// The sub-changes a block shows while the song plays, each with its band, by the change's index
// (two rows a change); none with the tabs flipped, where a block shows no sub-change's band.
void QvSlide::Record_PlayingChanges(const qvSectionBlock& b) {
  if (QvSection::m_bTabFlipped) return;
  for (unsigned zi = 0; zi < b.vChangeCells.size(); ++zi) {
    const qvChangeLayout& c = b.vChangeCells[zi];
    if (!c.sp) continue;
    for (unsigned j = 0; j < c.vSubs.size(); ++j) {
      const qvChangeLayout::Sub& sub = c.vSubs[j];
      const unsigned ziRow = zi * 2 + j;
      if (!sub.cell.sp || ziRow >= ChangeData().size()) continue;
      QvChangeData& data = ChangeData()[ziRow];
      data.m_spChange = boost::static_pointer_cast<QvChange>(sub.cell.sp);
      for (std::size_t k = 0; k < 4; ++k) data.m_fRect[k] = sub.cell.r[k];
    }
  }
}

// The blocks the frame draws, while the song plays.
void QvSlide::Record_PlayingChanges(const qvTimelineFrame& t) {
  if (!t.bPlaying) return;
  for (const qvSectionBlock& b : t.vBlocks)
    if (b.bShown) Record_PlayingChanges(b);
}

void QvSlide::Reset_ChangeData() {
  for (QvChangeData& data : ChangeData()) data.Reset();
}

const QvChangeData* QvSlide::Get_pChangeData(unsigned zi) {
  return zi < ChangeData().size() ? &ChangeData()[zi] : nullptr;
}

void QvSlide::Reset_TimelineState() {
  FailedLoads().clear();
  Reset_ChangeData();
}
