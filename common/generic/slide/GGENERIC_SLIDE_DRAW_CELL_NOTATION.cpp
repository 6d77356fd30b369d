// The chords of the song over a notation cell: a title (the chord's name) and a small diagram on
// the cell's instrument for every change, each over its own beats, clear of the one before; and the same
// changes as a horizontal strip in a vector drawing, 160 units a bar, that scrolls with the played
// position.
// Sections:
// ---- The playing change and the texts ----
// ---- Titles and diagrams over the cell ----
// ---- The chord strip ----
#include "generic/slide/GGENERIC_SLIDE.h"

#include <GL/gl.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "basics/QvOSDisplayLink.h"
#include "generic/base/GGENERIC_ENUMS_CELLS.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/GSITEM_HOST.h"
#include "images/QvDrawing.h"
#include "images/QvUniDrawer.h"
#include "music/GMUSIC_BARENTRY.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_NOTATION.h"
#include "sound/GSOUND_IO.h"

// ---- The playing change and the texts ----

namespace {
// A chord slot above the last one counts as none.
constexpr unsigned kLastSlot = 8;

// What plays, or, at rest, the change the user is working on: it is lit as playing.
boost::shared_ptr<QvChange> PlayingChange() {
  const boost::shared_ptr<QvChange> spPlaying = QvBarEntry::Get_spPlayingChange();
  return spPlaying ? spPlaying : QvLibrary::Get_spTargetChange();
}

// Orange for a selected item (not while busy drawing a movie), yellow for the playing change,
// otherwise the cell's fill; the alpha always the fill's.
void ItemColor(QvItem& item, bool bPlaying, bool bBusy, const double* pcFill, float* c) {
  c[3] = static_cast<float>(pcFill[3]);
  if (item.m_bSelected && !bBusy) {
    c[0] = 1.0f, c[1] = 0.5f, c[2] = 0.0f;
  } else if (bPlaying) {
    c[0] = 1.0f, c[1] = 1.0f, c[2] = 0.0f;
  } else {
    for (int k = 0; k < 3; ++k) c[k] = static_cast<float>(pcFill[k]);
  }
}

void FillPick(QvItem& item, float x0, float y0, float x1, float y1) {
  QvUniDrawer::FlatQuad_GL_2D(item.m_id.m_fPickR, item.m_id.m_fPickG, item.m_id.m_fPickB, 1.0f, x0, y0, x1, y1);
}

void CentredText(const std::wstring& wsz, float cx, float y, const float* c, float fSize) {
  if (wsz.empty() || fSize <= 0.0f) return;
  const boost::shared_ptr<QvStandardFontHost> spFont = QvStandardFontHost::Get_spHost();
  spFont->DrawText_GL(wsz, cx - spFont->Get_fStringWidth(wsz, fSize) / 2.0f, y, c, fSize);
}

// A chord's title over the page, whatever lies behind it there: on a plate of black or white, in
// its colour made to read at 7:1 on the plate (the page's own dimming still leaves 4.5:1).
void PlatedTitle(const std::wstring& wsz, float cx, float y, const float* c, float fSize) {
  if (wsz.empty() || fSize <= 0.0f) return;
  const double adColor[3] = {c[0], c[1], c[2]};
  double adPlate[3] = {0.0, 0.0, 0.0}, adText[3] = {0.0, 0.0, 0.0};
  QvUniDrawer::Get_cTextOnPlate(adColor, 7.0, adPlate, adText);
  const float w = QvStandardFontHost::Get_spHost()->Get_fStringWidth(wsz, fSize);
  QvUniDrawer::FlatQuad_GL_2D(static_cast<float>(adPlate[0]), static_cast<float>(adPlate[1]),
                              static_cast<float>(adPlate[2]), c[3], cx - w / 2.0f - 0.25f * fSize, y - 0.25f * fSize,
                              cx + w / 2.0f + 0.25f * fSize, y + 1.05f * fSize);
  const float afText[4] = {static_cast<float>(adText[0]), static_cast<float>(adText[1]), static_cast<float>(adText[2]),
                           c[3]};
  CentredText(wsz, cx, y, afText, fSize);
}

// The frame and white ground of a keyboard diagram: the playing change's frame a little wider.
void KeyboardDiagramGround(bool bPlaying, float fScale, float x0, float y0, float x1, float y1) {
  const float i = (bPlaying ? 0.015f : 0.011f) * fScale;
  glPushAttrib(GL_TEXTURE_BIT | GL_ENABLE_BIT);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  QvUniDrawer::ElasticTexQuad_GL_2D(bPlaying ? QV_SUBTEX_MISC_ICONS : QV_SUBTEX_CELL_SHADOW,
                                    (y1 - y0 + 2.0f * i) * 0.2f, bPlaying ? 130u : 86u, QV_ELASTIC_NINE_SLICES, false,
                                    false, false, x0 - i, y0 - i, x1 + i, y1 + i);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glPopAttrib();
  QvUniDrawer::FlatQuad_GL_2D(1.0f, 1.0f, 1.0f, 1.0f, x0, y0, x1, y1);
}

// The degree a key-independent chord shows under its diagram, as a Roman numeral.
std::wstring DegreeText(QvItem& item) {
  if (item.Get_eItemType() != QV_ITEMTYPE_CHORD) return {};
  if (item.Get_eChangeHandling() == static_cast<qvChangeHandling>(0)) return {};
  return QvMusicUtils::Get_wszDegree(item.Get_eDegree(), true);
}

// Whether the change's chord in that slot has a name to show: the change names one, or the chord
// holds a degree of its own. A bar whose chord nobody set shows no made-up name over the score.
bool NamesChord(QvChange& change, QvItem& item) {
  return change.Get_bChordChosen() || item.Get_eCachedDegree() != QV_DEGREE_UNASSIGNED;
}

std::wstring TitleText(QvItem& item) {
  if (QvChord* pChord = dynamic_cast<QvChord*>(&item)) return pChord->Get_wszSlashName();
  return item.Get_wszName();
}
}  // namespace

float QvSlide::Get_fSlideCellContentCy_DIAGRAMS(qvInstrument eInstrument, float fScale, int eAxis, qvChangeItem* peItem) {
  const float w = 0.1f * fScale;
  const bool bKeyboard = eInstrument == QV_INSTRUMENT_KEYBOARD;
  if (peItem)
    *peItem = bKeyboard ? QV_CHANGEITEM_KEYBOARD
                        : eInstrument == static_cast<qvInstrument>(1) ? QV_CHANGEITEM_GUITAR : QV_CHANGEITEM_BASSCHORD;
  if (eAxis == 0) return bKeyboard ? 2.0f * w : w;
  return bKeyboard ? 2.0f * w * 0.4375f : w * 1.09375f;
}

// ---- Titles and diagrams over the cell ----

namespace {

// What the titles and diagrams of one notation cell share: the bands' heights and where they
// start, the cell's fill and the running y the staves start under.
struct qvTitleDiagramsDraw {
  bool bBusy, bTitles, bDiagrams, bPick, bLinkRunning;
  unsigned nKind;
  float fScale, fTop, fGap, tH, dW, dH;
  double fBarWidth, fOrigin, fPlayed;
  const double* pcFill;
  boost::shared_ptr<QvChange> spPlaying;
  float& fRunningY;
  float fRightmost = -1.0e30f;

  // The change's title over its bar, with the radar while the display link runs; the diagrams'
  // top comes back.
  float Draw_Title(QvChange& change, QvItem& item, float x0, float x1, const float* c) {
    const float tB = fTop - tH, tS = 0.6f * tH, yTitle = tB + 0.5f * tH - 0.5f * tS;
    if (fRunningY > tB) fRunningY = tB - fGap;
    double v = 0.0;
    if (bLinkRunning && change.Get_bRadarInEffect(fPlayed, v)) {
      const float r = std::min(static_cast<float>(fBarWidth), tH);
      QvUniDrawer::RadarFrame_GL_2D(v, x0 - r, tB - r, x1 + r, fTop + r);
    }
    if (bPick)
      FillPick(item, x0, tB, x1, fTop);
    else
      PlatedTitle(TitleText(item), (x0 + x1) / 2.0f, yTitle, c, tS);
    return tB - fGap;
  }

  void Draw_Diagram(const boost::shared_ptr<QvChange>& spChange, QvItem& item, float left, float right, float dB,
                    const float* c) {
    if (dB < fRunningY) fRunningY = dB - fGap;
    if (bPick) {
      FillPick(item, left, dB, right, dB + dH);
      return;
    }
    const bool bKeyboard = nKind == static_cast<unsigned>(QV_SLIDECELL_KEYBOARD_NOTATION);
    if (bKeyboard) KeyboardDiagramGround(spChange == spPlaying, fScale, left, dB, right, dB + dH);
    // On its white ground a keyboard diagram's ink may be softened; one drawn on the cell's ground
    // keeps the full alpha its ink was chosen to read at.
    const qvItemType eType = item.Get_eItemType();
    item.DrawMicroIcon_GL(eType == QV_ITEMTYPE_MELODY || eType == QV_ITEMTYPE_DRUMS,
                          static_cast<qvFloatingBox>(QvItemHost::Get_spItemHost()->Get_eFloatingBoxWork()),
                          static_cast<qvInstrStyle>(1), left, dB, right, dB + dH, c[0], c[1], c[2],
                          (bKeyboard ? 0.7f : 1.0f) * c[3], c[0],
                          c[1], c[2]);
  }

  // The change over its span [x0, x1), its title centred there unless that would run into the
  // title before (whose right end fRightmost keeps): then just clear of it.
  void Draw_Change(const boost::shared_ptr<QvChange>& spChange, QvItem& item, float x0, float x1) {
    float cx = (x0 + x1) / 2.0f;
    if (bTitles) {
      const float fHalf = 0.5f * QvStandardFontHost::Get_spHost()->Get_fStringWidth(TitleText(item), 0.6f * tH);
      const float fClear = fRightmost + 0.25f * tH + fHalf;
      if (cx < fClear) {
        x0 += fClear - cx, x1 += fClear - cx;
        cx = fClear;
      }
      fRightmost = cx + fHalf;
    }
    float c[4];
    ItemColor(item, spChange == spPlaying, bBusy, pcFill, c);
    float fDiagramTop = fTop;
    std::wstring wszDegree;
    if (bTitles) {
      wszDegree = DegreeText(item);
      fDiagramTop = Draw_Title(*spChange, item, x0, x1, c);
    }
    const float left = cx - dW / 2.0f, right = cx + dW / 2.0f, dB = fDiagramTop - dH;
    if (bDiagrams) Draw_Diagram(spChange, item, left, right, dB, c);
    // Under the diagram's place, the degree of a key-independent chord (only under a title).
    const float th = dH * (nKind == static_cast<unsigned>(QV_SLIDECELL_GUITAR_NOTATION) ? 0.25f : 0.5f);
    if (bPick && !wszDegree.empty())
      FillPick(item, left, dB - 1.5f * th, right, dB - 0.5f * th);
    else if (!bPick)
      CentredText(wszDegree, cx, dB - 1.5f * th, c, th);
  }
};

}  // namespace

std::vector<QvSlide::qvTitledChange> QvSlide::Lay_OutTitledChanges(const std::pair<unsigned, unsigned>* pBars,
                                                                   qvInstrument eInstrument, float fScale,
                                                                   double fBarWidth, double fOrigin) {
  std::vector<qvTitledChange> vTitled;
  qvChangeItem eSlot = QV_CHANGEITEM_KEYBOARD;
  Get_fSlideCellContentCy_DIAGRAMS(eInstrument, fScale, 0, &eSlot);
  std::vector<boost::shared_ptr<QvChange>> vspChanges;
  CollectChanges(pBars, &vspChanges, nullptr);
  const double fCountoff = Get_fBeatsCountoff(QV_MIDIUSAGE_PLAYBACK), fPerBar = Get_fBeatsPerBar(this);
  // Each change over its own beats: a notation whose bars differ from the song's (6/8 under
  // changes of four beats) has two changes starting in one of its bars, side by side.
  std::stable_sort(vspChanges.begin(), vspChanges.end(), [](const auto& a, const auto& b) {
    return a && b && a->Get_fBeat(QV_ITEMBEAT_TIME) < b->Get_fBeat(QV_ITEMBEAT_TIME);
  });
  for (const boost::shared_ptr<QvChange>& spChange : vspChanges) {
    if (!spChange || static_cast<unsigned>(eSlot) > kLastSlot) continue;
    const boost::shared_ptr<QvItem> spItem = spChange->Get_spItem(0, static_cast<unsigned>(eSlot));
    if (!spItem || !NamesChord(*spChange, *spItem)) continue;
    // The bar the change starts in, counted with the count-off as the staves count it.
    unsigned ziBar = 0;
    double fFraction = 0.0;
    Get_fBeat_ziBar_fFraction(fCountoff + spChange->Get_fBeat(QV_ITEMBEAT_TIME), ziBar, fFraction, this);
    if (pBars && (ziBar < pBars->first || ziBar > pBars->second)) continue;
    const double fStart = (fCountoff + spChange->Get_fBeat(QV_ITEMBEAT_TIME)) / fPerBar;
    const double fLength = std::max(1.0e-6, spChange->Get_fBeat(QV_ITEMBEAT_DURATION)) / fPerBar;
    vTitled.push_back({spChange, spItem, static_cast<float>(fStart * fBarWidth + fOrigin),
                       static_cast<float>((fStart + fLength) * fBarWidth + fOrigin)});
  }
  return vTitled;
}

void QvSlide::DrawSlideCell_GL_TITLE_DIAGRAMS(bool bBusy, float, float, float, float, float fTop,
                                              qvInstrument eInstrument, float fGap, bool, unsigned nKind, float fScale,
                                              double fBarWidth, double fBeatWidth, double fMusicWidth, double fPlayedX,
                                              double fOrigin, double, double, double* pcFill, double*, float fFactor,
                                              float& fRunningY, const QvSlideCell*,
                                              boost::shared_ptr<const QvNotation> spNotation,
                                              const std::vector<qvTitledChange>& vTitled) const {
  if (!spNotation || !pcFill) return;
  qvChangeItem eSlot = QV_CHANGEITEM_KEYBOARD;
  const float dW = Get_fSlideCellContentCy_DIAGRAMS(eInstrument, fScale, 0, &eSlot) * fFactor;
  const float dH = Get_fSlideCellContentCy_DIAGRAMS(eInstrument, fScale, 1, nullptr) * fFactor;
  const float tH = Get_fSlideCellContentCy_TITLE(fScale) * fFactor;
  // What this row was drawn with, for whoever reads the drawing's measures after it.
  QvDrawingState& state = *QvDrawingState::Get_spDrawingState();
  state.m_fGap = fGap;
  state.m_fBarWidth = static_cast<float>(fBarWidth);
  state.m_fBeatWidth = static_cast<float>(fBeatWidth);
  state.m_fMusicWidth = static_cast<float>(fMusicWidth);
  state.m_fPlayedX = static_cast<float>(fPlayedX);
  state.m_fDiagramWidth = dW;
  state.m_fDiagramHeight = dH;
  const bool bTitles = spNotation->m_bDrawTitles, bDiagrams = spNotation->m_bDrawDiagrams;
  if (!bTitles && !bDiagrams) return;
  const bool bPick = m_ePipeMode == 1, bLinkRunning = QvOSDisplayLink::Get_spOSDisplayLink()->Get_bRunning();
  const double fPlayed = QvSoundIO::Get_spSoundIO()->m_fPlayed;
  qvTitleDiagramsDraw draw{
      bBusy, bTitles, bDiagrams, bPick,   bLinkRunning, nKind,  fScale,          fTop,     fGap, tH,
      dW,    dH,      fBarWidth, fOrigin, fPlayed,      pcFill, PlayingChange(), fRunningY};
  for (const qvTitledChange& titled : vTitled) draw.Draw_Change(titled.spChange, *titled.spItem, titled.x0, titled.x1);
}

// ---- The chord strip ----

namespace {

// A change of the chord strip, from its start to its end on the strip.
struct qvChordStripSpan {
  boost::shared_ptr<QvChange> spChange;
  boost::shared_ptr<QvItem> spItem;
  float s, e;
};

// Two ticks at each change's ends, all in one black layer.
void Draw_ChordStripTicks(const boost::shared_ptr<QvDrawing>& spDrawing, const std::vector<qvChordStripSpan>& vSpans,
                          float yC, float yTick, float yDlow) {
  spDrawing->dwBeginLayer();
  QvDrawing::dwFill(QV_PATHPART_FILL, QV_DRAWINGFILL_NONE);
  QvDrawing::dwFill(QV_PATHPART_STROKE, QV_DRAWINGFILL_SOLID);
  QvDrawing::dwColor4f(QV_PATHPART_STROKE, 0, 0, 0, 1);
  QvDrawing::dwLineWidth(1);
  for (const qvChordStripSpan& span : vSpans) {
    spDrawing->Push_spDrawingObject(QV_DRAWINGOBJECT_CHORD_CHANGE, span.spItem, (span.s + span.e) / 2.0f, yC, 0);
    QvDrawing::dwBegin(DW_MODE_LINES);
    QvDrawing::dwVertex2f(span.s, yTick);
    QvDrawing::dwVertex2f(span.s, yDlow);
    QvDrawing::dwVertex2f(span.e, yTick);
    QvDrawing::dwVertex2f(span.e, yDlow);
    spDrawing->dwEnd();
    spDrawing->Pop_spDrawingObject();
  }
  spDrawing->dwEndLayer();
}

// The names over the diagrams; the playing change's glows white behind its black name.
void Draw_ChordStripNames(const boost::shared_ptr<QvDrawing>& spDrawing, const std::vector<qvChordStripSpan>& vSpans,
                          const boost::shared_ptr<QvChange>& spPlaying, qvInstrument eInstrument, unsigned eInstrCell,
                          float w, float yC, float yD, float yDlow, float y1) {
  const float fText = 0.6f * (y1 - yD), fGlow = 0.2f * (y1 - yD);
  static const double s_afWhite[4] = {1, 1, 1, 1}, s_afBlack[4] = {0, 0, 0, 1};
  for (const qvChordStripSpan& span : vSpans) {
    const float c = (span.s + span.e) / 2.0f;
    const bool bPlaying = span.spChange == spPlaying;
    spDrawing->Push_spDrawingObject(QV_DRAWINGOBJECT_CHORD_CHANGE, span.spItem, c, yC, 0);
    std::wstring wszName = span.spItem->Get_wszName();
    if (const boost::shared_ptr<QvChord> spChord = boost::dynamic_pointer_cast<QvChord>(span.spItem))
      wszName = QvMusicUtils::Get_wszChordName(spChord->Get_eNote(false), spChord->Get_eChord(), true, false);
    if (bPlaying) {
      const boost::shared_ptr<QvDrawingLayer> spGlow = spDrawing->GenLayer_Text(
          wszName, L"Helvetica", fText, QV_TEXTALIGN_CENTERED, true, false, false, s_afWhite, 0, c - w / 2, yD, c + w / 2,
          y1, span.spItem);
      spGlow->m_bBlur = true;
      spGlow->m_fBlurX = spGlow->m_fBlurY = fGlow;
      spGlow->m_fBlurAlpha = 0.9f;
    }
    spDrawing->GenLayer_Text(wszName, L"Helvetica", fText, QV_TEXTALIGN_CENTERED, true, false, false, s_afBlack, 0,
                             c - w / 2, yD, c + w / 2, y1, span.spItem);
    span.spItem->Draw_AGG(c - w / 2, yDlow, c + w / 2, yD, spDrawing, eInstrument, false, eInstrCell, bPlaying);
    spDrawing->Pop_spDrawingObject();
  }
}

// The base line, and the played position's white triangle standing on it, an object of the song's
// item (the drawing keeps which item drew each of its objects).
void Draw_ChordStripBase(const boost::shared_ptr<QvDrawing>& spDrawing, const boost::shared_ptr<QvItem>& spSong,
                         float xs, float K, float p, float y0, float yTick) {
  spDrawing->dwBeginLayer();
  QvDrawing::dwFill(QV_PATHPART_FILL, QV_DRAWINGFILL_NONE);
  QvDrawing::dwFill(QV_PATHPART_STROKE, QV_DRAWINGFILL_SOLID);
  QvDrawing::dwColor4f(QV_PATHPART_STROKE, 0, 0, 0, 1);
  QvDrawing::dwLineWidth(1);
  QvDrawing::dwBegin(DW_MODE_LINES);
  QvDrawing::dwVertex2f(xs, y0);
  QvDrawing::dwVertex2f(xs + K, y0);
  spDrawing->dwEnd();
  spDrawing->dwEndLayer();
  spDrawing->dwBeginLayer();
  QvDrawing::dwFill(QV_PATHPART_FILL, QV_DRAWINGFILL_SOLID);
  QvDrawing::dwFill(QV_PATHPART_STROKE, QV_DRAWINGFILL_NONE);
  QvDrawing::dwColor4f(QV_PATHPART_FILL, 1, 1, 1, 1);
  // The marker is as high as the band under the ticks, whatever the area's place on the page.
  const float px = xs + p, fMarker = yTick - y0;
  spDrawing->Push_spDrawingObject(QV_DRAWINGOBJECT_SLIDE_SONG, spSong, px, y0, 0);
  QvDrawing::dwBegin(DW_MODE_POLYGON_2);
  QvDrawing::dwVertex2f(px, y0);
  QvDrawing::dwVertex2f(px + fMarker / 2.0f, y0 + fMarker);
  QvDrawing::dwVertex2f(px - fMarker / 2.0f, y0 + fMarker);
  spDrawing->dwEnd();
  spDrawing->Pop_spDrawingObject();
  spDrawing->dwEndLayer();
}

}  // namespace

bool QvSlide::Draw_AGG(float x0, float y0, float x1, float y1, boost::shared_ptr<QvDrawing> spDrawing,
                       qvInstrument eInstrument, bool, unsigned nCellKind, bool) {
  if (!spDrawing) return false;
  if (nCellKind < 2 || nCellKind > 4) return true;
  return DrawChordStrip_AGG(x0, y0, x1, y1, spDrawing, eInstrument, nCellKind, Lay_OutChordStrip());
}

bool QvSlide::DrawChordStrip_AGG(float x0, float y0, float x1, float y1, const boost::shared_ptr<QvDrawing>& spDrawing,
                                 qvInstrument eInstrument, unsigned nCellKind, const qvChordStripLayout& layout) const {
  if (!spDrawing) return false;
  if (nCellKind < 2 || nCellKind > 4) return true;
  const double n = std::max(1.0, Get_fBeatsCountoff(QV_MIDIUSAGE_PLAYBACK) + Get_fBeat(QV_ITEMBEAT_DURATION));
  const float K = static_cast<float>(160.0 * Get_fBeatsPerBar_FRACTION(this) * n);
  const float p = static_cast<float>(QvSoundIO::Get_spSoundIO()->m_fPlayed) * K;
  const float W = x1 - x0;
  // Narrower than the area: centred; wider: from the left edge until the played position reaches
  // the middle, which then holds it.
  const float o = K < W ? W / 2.0f - K / 2.0f : p <= W / 2.0f ? 0.0f : W / 2.0f - p;
  const float xs = x0 + o;
  const boost::shared_ptr<QvItem>& spThis = layout.spSource;
  QvDrawing::dwDrawingSrc(spThis);
  const unsigned eInstrCell = nCellKind + 5;  // 2D Keyboard, 2D Guitar, 2D Bass
  const float a = (y1 - y0) * 0.33f;
  float w = 10.0f, h = 10.0f;
  qvChangeItem eSlot = QV_CHANGEITEM_KEYBOARD;
  if (eInstrument == QV_INSTRUMENT_KEYBOARD) {
    w = 2.0f * a, h = 2.0f * a * 0.4375f;
  } else if (eInstrument == static_cast<qvInstrument>(1) || eInstrument == static_cast<qvInstrument>(2)) {
    w = a, h = a * 1.09375f;
    eSlot = eInstrument == static_cast<qvInstrument>(1) ? QV_CHANGEITEM_GUITAR : QV_CHANGEITEM_BASSCHORD;
  }
  const boost::shared_ptr<QvChange> spPlaying = PlayingChange();
  const float yC = y0 + (y1 - y0) / 2.0f, yD = yC + h / 2.0f, yDlow = yC - h / 2.0f;
  const float yTick = (yDlow + y0) / 2.0f;
  std::vector<qvChordStripSpan> vSpans;
  for (const boost::shared_ptr<QvChange>& spChange : layout.vspChanges)
    if (const boost::shared_ptr<QvItem> spItem =
            spChange ? spChange->Get_spItem(0, static_cast<unsigned>(eSlot)) : nullptr;
        spItem && NamesChord(*spChange, *spItem))
      vSpans.push_back({spChange, spItem, xs + static_cast<float>(spChange->Get_fBeat(QV_ITEMBEAT_PLAYED_MIN)) * K,
                        xs + static_cast<float>(spChange->Get_fBeat(QV_ITEMBEAT_PLAYED_MAX)) * K});
  Draw_ChordStripTicks(spDrawing, vSpans, yC, yTick, yDlow);
  Draw_ChordStripNames(spDrawing, vSpans, spPlaying, eInstrument, eInstrCell, w, yC, yD, yDlow, y1);
  Draw_ChordStripBase(spDrawing, spThis, xs, K, p, y0, yTick);
  return true;
}
