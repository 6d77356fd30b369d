// The Timeline's layout record: where one frame of the slide's timeline puts everything, laid out
// whole before anything draws (QvSlide::Lay_OutTimeline). The drawing steps only read it, and the
// hit tests lay it out again and read it, so that a click lands where the frame shows things
// whether or not a drawing came first. Private to the Timeline's files (GGENERIC_SLIDE_DRAW_TIMELINE*.cpp,
// GGENERIC_SLIDE_TIMELINE_LAYOUT.cpp, GGENERIC_SLIDE_TIMELINE_HITS.cpp).
#pragma once

#include <array>
#include <vector>

#include "generic/controllers/GGENERIC_DRAGHANDLE.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "geometry/GSITEM_HOST.h"
#include "images/QvGLScissor.h"

class QvRegion;
class QvSlideCanvas;
class QvTextLine;
class QvTrack;
class QvVoxLine;

// The holes: window-pixel rectangles that an opaque fill later in the frame paints whole, so that
// the steps under them are drawn around them (QvDrawOutsideHoles) and the software renderer does
// not shade (and blend) fragments the fill paints over.
using QvTimelineHole = QvPixelRect;

// The movie strip at the top of the panel, in units below the panel's top (scrolled by the slider).
struct QvTimelineStrip {
  // The strip's shade reaches this far down; its black rule is the unit just above that.
  static constexpr float kShadeDepth = 162.0f;
  // The preview's top and bottom.
  static constexpr float kPreviewTop = 8.0f, kPreviewBottom = 158.0f;
  // The section blocks stand on this line, under the strip; the needle runs up to it.
  static constexpr float kBlocksBottom = 166.0f;
  // The preview's height, its width following the movie's frame.
  static constexpr float kPreviewHeight = 150.0f;
  // What each side of the preview keeps for its texts (the play check boxes left, the tempo and
  // the bar counter right, each in a box of 100 units): a narrower panel makes the preview smaller.
  static constexpr float kSideRoom = 120.0f;
};

// A lyric row's seven columns at zoom 1: the select cell, lyrics, syllables, rhymes and the three
// melodies; and which of them show: the select cell always, the lyrics' three with the Lyrics row,
// a melody's with its row.
struct QvTimelineLyricRow {
  static constexpr float kColumns[7] = {18.0f, 200.0f, 24.0f, 24.0f, 256.0f, 256.0f, 256.0f};
  static void Get_abShown(const QvSlide& slide, bool* ab) {
    ab[0] = true;
    ab[1] = ab[2] = ab[3] = slide.Get_bRowOn(QV_SECTIONTRACK_LYRICS);
    ab[4] = slide.Get_bRowOn(QV_SECTIONTRACK_VOX_MELODY);
    ab[5] = slide.Get_bRowOn(QV_SECTIONTRACK_LEAD_MELODY);
    ab[6] = slide.Get_bRowOn(QV_SECTIONTRACK_BASS_LINE);
  }
};

// A cell inside a section block: the item it shows, the box a click on it lands in (x1, y1, x2, y2)
// and, while the tabs are flipped and the item may be dragged, its plug, the square its cables
// leave from.
struct QvTimelineCell {
  boost::shared_ptr<QvItem> sp;
  std::array<float, 4> r = {};
  bool bPlug = false;
  std::array<float, 4> aPlug = {};
};

// A change box laid out: its box and the bands of its head, each sub-change's column and band, and
// its item rows' cells, at the zoom.
struct QvSlide::qvChangeLayout {
  boost::shared_ptr<QvChange> sp;
  // The box (x1, y1, x2, y2), the insets of its face, its sub-changes (one a bar at least) and a
  // sub-change's width.
  float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f, fInsetX = 0.0f, fInsetY = 0.0f;
  unsigned P = 1;
  float w = 0.0f;
  // The chord rows' height, the sub-changes' bands' bottom and the chord name's middle; whether
  // the change names its chord itself.
  float fChordRows = 0.0f, fBarBottom = 0.0f, fNameMiddle = 0.0f;
  bool bDirect = false;
  // A sub-change's column (c1, c2, mirrored with flipped tabs) and its band, by sub-change; a
  // missing sub-change's cell has no item.
  struct Sub {
    float c1, c2;
    QvTimelineCell cell;
  };
  std::vector<Sub> vSubs = {};
  // The item rows' cells top down, a chord row's chords by sub-change: the row (qvChangeItem), the
  // rectangle the cell is drawn in and the cell (its box the rectangle less the margins).
  struct Row {
    int eRow;
    std::array<float, 4> aRect;
    QvTimelineCell cell;
  };
  std::vector<Row> vRows = {};
  // The margins of a row's cell inside its rectangle.
  static constexpr float kCellMargin = 2.0f;
};

// A lyric row laid out over its box (x1, y1, x2, y2) at the zoom: the columns shown, left to right
// as the row reads them (mirrored in the flipped tabs' connector view), and the cells drawn in them.
struct QvSlide::qvLyricRow {
  boost::shared_ptr<QvVoxLine> sp;
  // The row's first lyric line, whose syllables and rhymes the row shows.
  boost::shared_ptr<QvTextLine> spText;
  float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f, fZoom = 1.0f;
  // The cells' margins inside their rectangles; the shown columns' right end, not mirrored, which
  // the playing needle runs to.
  float mx = 0.0f, my = 0.0f, xEnd = 0.0f;
  // Laid out for flipped tabs: the cells have plugs, the grip is not drawn.
  bool bFlipped = false;
  // A shown column: which of the seven (QvTimelineLyricRow) and its span (a, b).
  struct Column {
    int i;
    float a, b;
  };
  std::vector<Column> vColumns = {};
  // A cell in its column: the grip's, a lyric or melody strip's item's (by its place in the track,
  // its left margin the row's for the first alone), the syllables', the rhymes'. It is drawn over
  // x1 to x2 from the row's bottom to its top; its box is that less its margins (mx left and right).
  struct Cell {
    int iColumn;
    float x1, x2, mx;
    QvTimelineCell cell;
  };
  std::vector<Cell> vCells = {};
};

// A section block: its box, the bands inside it and its change boxes, at the zoom.
struct QvSlide::qvSectionBlock {
  boost::shared_ptr<QvSection> sp;
  // The block's box (x1, y1, x2, y2) where it is drawn, after its drag handle moved it.
  float a[4];
  // Whether any of the block shows in the viewport: a block off it is drawn not at all.
  bool bShown = true;
  // The theme its texts, cells and marks are drawn in.
  qvTheme eTheme = QV_THEME_WHITE_ON_BLACK;
  // The title band's bottom (the lyric rows hang from it) and the top of the change rows.
  float yTitle = 0.0f, yRow = 0.0f;
  // The lyric row's columns shown: the select cell, lyrics, syllables, rhymes, the three melodies.
  bool abRows[7] = {};
  // The progression's tab (x0, x1) in a block not laid out flat: over the lyrics column.
  float afProgression[2] = {0.0f, 0.0f};
  // Each change's box (x1, y1, x2, y2), by the change's index; a missing change keeps its place.
  std::vector<std::array<float, 4>> vChanges = {};
  // Each change box's cells, by the change's index (a missing change's record has no change).
  std::vector<qvChangeLayout> vChangeCells = {};
  // With flipped tabs, the progression's square (100 on a side at zoom 1) and its plug.
  bool bProgression = false;
  QvTimelineCell progression = {};
  float fProgressionSide = 0.0f;
  // Its lyric rows top down from its title band, in a block not laid out flat that shows the
  // lyrics' or a melody's column.
  std::vector<qvLyricRow> vLyricRows = {};
};

// A track's lane, top down below the ruler: what it shows, the lane's top and height, the band its
// bars fill (b0 to b1) and its region bars.
struct QvSlide::qvTimelineLane {
  // A region's bar where it is drawn (moved by a drag handle and by its motion), the region's index
  // in its track, and whether a motion moves it.
  struct Bar {
    boost::shared_ptr<QvRegion> sp;
    unsigned zi;
    std::array<float, 4> r;
    bool bInMotion;
  };
  boost::shared_ptr<QvTrack> spTrack;
  boost::shared_ptr<QvItem> spTrackable;
  boost::shared_ptr<QvMediaEntry> spEntry;
  float fTop, h, b0, b1;
  std::vector<Bar> vBars;
  // The header's box (the lane's band across the panel) and the select grip at the song's left.
  std::array<float, 4> Get_aHeader(float x1, float x2) const { return {x1, b0, x2, b1}; }
  std::array<float, 4> Get_aGrip(float xs) const { return {xs - 4.0f, fTop - h, xs + 12.0f, fTop}; }
};

// A drag handle where the frame puts it: the handle, its owner and its hit box (x1, y1, x2, y2).
struct QvTimelineHandle {
  boost::shared_ptr<QvDragHandle> sp;
  boost::shared_ptr<QvItem> spOwner;
  std::array<float, 4> r = {};
};

// What the timeline's steps share: the area and its scroll, the scale, where the song starts and
// ends, the movie strip and its preview, the ruler's band, the section blocks and the track lanes
// with their region bars, the needle, the content's right end and the holes.
struct QvSlide::qvTimelineFrame {
  float x1, y1, x2, y2, fZoom;
  float ox, oy, xs, x0, fSongEnd;
  bool bPlaying, bWorkActive;
  double fPlayed;
  // The slide, read only: the drag handles measure the range's span on it.
  boost::shared_ptr<const QvSlide> spThis;
  // A bar, a beat and a second of the song at this zoom; the grid's cell (0 with the grid off).
  float fBar = 0.0f, fBeat = 0.0f, fSecond = 0.0f, fCell = 0.0f;
  // The movie strip: its shade's bottom, the preview (px0, py0, px1, py1) and what it shows.
  float fStripBottom = 0.0f, px0 = 0.0f, px1 = 0.0f, py0 = 0.0f, py1 = 0.0f;
  int eMoviePreview = 0;
  // The line the strip's texts (the tempo, the bar counter, the slide-play switches) stand on.
  float fStripTexts = 0.0f;
  // The ruler's band from its top line M to its bottom T, the lanes' bottom Y, the content's right end R.
  float M = 0.0f, T = 0.0f, Y = 0.0f, R = 0.0f;
  // The needle where it stands (the played place, moved by its handle while dragged): its x, and
  // the bottom and top it runs between.
  float fNeedleX = 0.0f, fNeedleBottom = 0.0f, fNeedleTop = 0.0f;
  std::vector<qvSectionBlock> vBlocks = {};
  std::vector<qvTimelineLane> vLanes = {};
  // The separator under every lane, tracks without a lane included, down to the area's bottom.
  std::vector<float> vfSeparators = {};
  std::vector<QvTimelineHole> vHoles = {};
  // The handles a press may take, in the order it tries them: the needle's, the selected sections'
  // and the selected regions' (each its left one, then its right); then the range's, over the area
  // above the ruler.
  std::vector<QvTimelineHandle> vHandles = {};
  QvTimelineHandle range = {};
  // The slide-play switches ("Play Sections", "Play Notation") in the strip left of the preview,
  // each its check box and label, where a press toggles it; none where the strip shows no texts.
  bool bSlidePlay = false;
  std::array<float, 4> aaSlidePlay[2] = {};
  // What the strip's texts show of the slide (the tempo, the bar counter, the switches' ticks), read
  // where the switches are laid out: the read may make the slide's page and its active step.
  QvFrameTextSlide text = {};
  // What only the drawing reads, laid out before it (Lay_OutTimelineDrawing): whether the grid's
  // shaded divisions and the movie strip's shade are laid into the backdrop's ramp, the page whose
  // picture the strip's preview shows, whether media dragged over the panel may drop on the
  // "New Track..." row, and whether the slide's automatic audio shows its badge.
  bool bShadesInBackdrop = false;
  boost::shared_ptr<QvSlideCanvas> spPage = {};
  bool bNewTrackDrop = false, bAutoAudioBadge = false;
};
