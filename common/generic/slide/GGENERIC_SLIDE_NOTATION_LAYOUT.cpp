// The layout of a notation cell's music (GGENERIC_SLIDE_NOTATION_LAYOUT.h): the stem fix, the staff's
// layout and its cache, the beams' and chord stems' places in a frame, each staff's music in the
// frame, the staves a cell shows and the cell's whole frame, and the header's measures.
//
// Sections:
// ---- The stem fix ----
// ---- The staff's layout ----
// ---- Beams and chord stems ----
// ---- The staff's music in a frame ----
// ---- The cell ----
// ---- Header measures ----
#include "generic/slide/GGENERIC_SLIDE_NOTATION_LAYOUT.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "generic/base/GGENERIC_ENUMS_DOCUMENT.h"
#include "generic/base/GGENERIC_SLIDECELL_KIND.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "geometry/GGEO_GL.h"
#include "images/QvUniDrawer.h"
#include "music/GMUSIC_BARENTRY.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_NOTEGROUP.h"
#include "music/GMUSIC_STAFF.h"
#include "music/GMUSIC_STAFFGROUP.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_NOTATION.h"
#include "sound/GSOUND_IO.h"

// ---- The stem fix ----

namespace {

// Where the previous note of the staff stood, for the stem fix; each staff starts afresh.
unsigned s_zibar_LAST = 0;
float s_fxpos_LAST = 0.0f;
qvStemDirection s_eStemDirection_LAST = QV_STEMDIRECTION_NONE;

}  // namespace

void QvSlide::Reset_OverlappingStaffStems() {
  s_zibar_LAST = 0;
  s_fxpos_LAST = 0.0f;
  s_eStemDirection_LAST = QV_STEMDIRECTION_NONE;
}

void QvSlide::FixOverlappingStaffStems(qvStaff, unsigned ziBar, const boost::shared_ptr<QvNote>& spNote, float fWidth,
                                       float& x) {
  if (!spNote) return;
  const qvStemDirection eOwn = spNote->Get_eStemDirection();
  if (ziBar == s_zibar_LAST && !spNote->Get_bChordGrouped() && s_eStemDirection_LAST == QV_STEMDIRECTION_UP &&
      eOwn == QV_STEMDIRECTION_DOWN && std::fabs(x - s_fxpos_LAST) < 1.0f)
    x += 0.5f * fWidth;
  s_zibar_LAST = ziBar;
  s_fxpos_LAST = x + fWidth;
  s_eStemDirection_LAST = eOwn;
}

int FlagCount(qvNoteDuration eDuration) {
  if (eDuration == QV_NOTEDURATION_DOTTED_EIGHTH) return 1;
  if (eDuration >= QV_NOTEDURATION_EIGHTH) return std::min(4, 1 + (eDuration - QV_NOTEDURATION_EIGHTH));
  return 0;
}

// A note that shares its chord's one stem: the group draws the stem, from the chord's heads.
bool StemmedByChord(QvNote& note) {
  return note.m_eNoteDuration > QV_NOTEDURATION_WHOLE && note.Get_bChordGrouped() && !note.Get_bBeamGrouped();
}

// ---- The staff's layout ----

namespace {

// A chord's heads share their ledger lines: on each side of the staff only its member furthest
// from it draws them (the first of those equally far), so that each line is drawn once, at the
// strength of a lone note's.
bool DrawsLedgerLines(const QvNote& note, int nLedgers, qvStaff eStaff, qvKeySignature eKey) {
  if (nLedgers == 0 || !note.Get_bChordGrouped()) return true;
  const boost::shared_ptr<QvNoteGroup> spChord = note.Get_spNoteGroup(QV_NOTEGROUP_CHORD);
  if (!spChord) return true;
  bool bBefore = true;
  for (unsigned zi = 0; zi < spChord->Get_nNotes(); ++zi) {
    const boost::shared_ptr<QvNote> spOther = spChord->Get_spNoteRef(zi);
    if (!spOther || spOther->Get_eSymbolType() == QV_SYMBOLTYPE_REST) continue;
    if (spOther.get() == &note) {
      bBefore = false;
      continue;
    }
    const int n = QvMusicUtils::Get_nLedgerLines(
        QvMusicUtils::Get_eSpelledStaffLine(spOther->Get_eNote(false), eKey), eStaff);
    const int iFurther = nLedgers < 0 ? nLedgers - n : n - nLedgers;  // > 0: the other lies further out
    if (iFurther > 0 || (iFurther == 0 && bBefore)) return false;
  }
  return true;
}

// What the layout of one bar depends on in its notes and groups, folded into one number: reading
// it costs a few loads a note, placing the notes costs far more.
std::uint64_t BarFingerprint(QvStaff& staff, unsigned ziEntry) {
  std::uint64_t h = 1469598103934665603ull;
  const auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull + (h >> 29); };
  const auto mixReal = [&mix](double f) {
    std::uint64_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    mix(u);
  };
  const QvItemVector* pvspEntries = staff.Get_pvspItems(2);
  const QvBarEntry* pEntry = pvspEntries && ziEntry < pvspEntries->size()
                                 ? dynamic_cast<const QvBarEntry*>((*pvspEntries)[ziEntry].get())
                                 : nullptr;
  mix(reinterpret_cast<std::uintptr_t>(pEntry));
  if (!pEntry) return h;
  mixReal(pEntry->m_fBeat[QV_ITEMBEAT_TIME]);
  for (const boost::shared_ptr<QvNote>& spNote : pEntry->Get_vspNotationNotes()) {
    mix(reinterpret_cast<std::uintptr_t>(spNote.get()));
    if (!spNote) continue;
    // Plain fields only: a note joining a chord shows as the chord group among the bar's groups.
    mix(static_cast<std::uint64_t>(spNote->Get_eNote(false)));
    mixReal(spNote->m_fBeat[QV_ITEMBEAT_AESTHETIC_MIN]);
    mixReal(spNote->m_fBeat[QV_ITEMBEAT_DURATION]);  // a rest lasting its bar stands in its middle
    mix(static_cast<std::uint64_t>(spNote->m_eNotationSymbol));
    mix(spNote->Get_ziString());
    mix(static_cast<std::uint64_t>(spNote->Get_eStemDirection()));
  }
  for (const boost::shared_ptr<QvNoteGroup>& spGroup : pEntry->Get_vspNotationNoteGroups()) {
    mix(reinterpret_cast<std::uintptr_t>(spGroup.get()));
    if (!spGroup) continue;
    const unsigned nNotes = spGroup->Get_nNotes();
    mix(nNotes);
    if (nNotes == 0) continue;
    mix(reinterpret_cast<std::uintptr_t>(spGroup->Get_spNoteRef(0).get()));
    mix(reinterpret_cast<std::uintptr_t>(spGroup->Get_spNoteRef(nNotes - 1).get()));
  }
  return h;
}

// The layouts of the staves drawn lately, a few a staff: one staff shown in cells of different
// heights, or in cells whose spacing differs by a rounding, has one layout for each, where a single
// one was made anew at every cell of every frame.
constexpr std::size_t kLayoutsPerStaff = 8;
// They share what they were made from: the staff, its counts of notes, groups and bar entries, and
// each bar entry's fingerprint. A frame checks the counts and the fingerprints of the bars it reads
// (those in the cell, a bar either side, and those of the groups reaching into it), so a frame of a
// long song costs what its cell shows; a bar out of sight that changed is checked once it shows.
struct qvStaffLayouts {
  boost::weak_ptr<QvStaff> wpStaff;
  unsigned nNotes = 0, nGroups = 0;
  std::vector<std::uint64_t> vnBarFingerprints;
  std::vector<qvStaffLayout> vLayouts;
  std::size_t ziNextReplaced = 0;
};
std::unordered_map<const QvStaff*, qvStaffLayouts>& StaffLayouts() {
  static std::unordered_map<const QvStaff*, qvStaffLayouts> s_mLayouts;
  return s_mLayouts;
}

}  // namespace

// Every note of the staff placed as the drawing places it: the bar's first distinct time one line
// spacing after its bar line, the last 1.5 line spacings before the next, a stem that would
// overlap the one before moved aside; a note's head on the line or space of its pitch, a rest on
// the middle line (one filling its bar in the bar's middle), a tablature's number on its string.
// Each group with the bars of its ends, once every note has its bar.
static void Lay_OutStaffGroups(qvStaffLayout& L, const boost::shared_ptr<QvStaff>& spStaff) {
  std::vector<std::size_t>& vziBarOfNote = L.vziBarOfNote;
  vziBarOfNote.assign(L.vNotes.size(), 0);
  for (std::size_t ziBar = 0; ziBar < L.vBars.size(); ++ziBar)
    for (std::size_t zi = L.vBars[ziBar].ziFirst; zi < L.vBars[ziBar].ziEnd; ++zi) vziBarOfNote[zi] = ziBar;
  std::size_t ziBar = 0;
  for (unsigned zi = 0; zi < spStaff->Get_nTotalBarEntries(); ++zi) {
    const boost::shared_ptr<QvBarEntry> spEntry = boost::dynamic_pointer_cast<QvBarEntry>(spStaff->Get_spBarEntry(zi));
    if (!spEntry) continue;
    for (const boost::shared_ptr<QvNoteGroup>& spGroup : spEntry->Get_vspNotationNoteGroups()) {
      if (!spGroup) continue;
      qvLaidGroup g{spGroup, ziBar, ziBar};
      for (unsigned ziNote = 0; ziNote < spGroup->Get_nNotes(); ++ziNote) {
        const boost::shared_ptr<QvNote> spNote = spGroup->Get_spNoteRef(ziNote);
        const auto it = spNote ? L.mNoteIndex.find(spNote.get()) : L.mNoteIndex.end();
        if (it == L.mNoteIndex.end()) continue;
        g.ziBarLow = std::min(g.ziBarLow, vziBarOfNote[it->second]);
        g.ziBarHigh = std::max(g.ziBarHigh, vziBarOfNote[it->second]);
      }
      L.vGroups.push_back(g);
    }
    ++ziBar;
  }
}

// The voices of one bar of a five-line staff. Where a note starts while another (not of its chord)
// still sounds, or beside it at the same time, the bar holds two voices: the notes and chords
// that start together go, highest first, to the upper voice and then the lower; a note starting
// alone keeps to a voice that is free, the one whose last pitch is nearer when both are.
struct qvVoiceUnit {
  std::vector<std::size_t> vziNotes;
  double fStart = 0.0, fEnd = 0.0;
  float fPitch = 0.0f;
};

static std::vector<qvVoiceUnit> VoiceUnits(const qvStaffLayout& L, const qvLaidBar& bar) {
  std::vector<qvVoiceUnit> vUnits;
  std::map<const QvNoteGroup*, std::size_t> mUnitOfChord;
  for (std::size_t zi = bar.ziFirst; zi < bar.ziEnd; ++zi) {
    QvNote& note = *L.vNotes[zi].spNote;
    if (note.Get_eSymbolType() == QV_SYMBOLTYPE_REST) continue;
    const boost::shared_ptr<QvNoteGroup> spChord = note.Get_spNoteGroup(QV_NOTEGROUP_CHORD);
    const auto it = spChord ? mUnitOfChord.find(spChord.get()) : mUnitOfChord.end();
    if (it == mUnitOfChord.end()) {
      if (spChord) mUnitOfChord[spChord.get()] = vUnits.size();
      const double fStart = note.Get_fBeat(QV_ITEMBEAT_TIME);
      vUnits.push_back({{}, fStart, fStart + note.Get_fBeat(QV_ITEMBEAT_DURATION), 0.0f});
    }
    qvVoiceUnit& unit = vUnits[it == mUnitOfChord.end() ? vUnits.size() - 1 : it->second];
    unit.vziNotes.push_back(zi);
    unit.fPitch += static_cast<float>(note.Get_eNote(false));
  }
  for (qvVoiceUnit& unit : vUnits) unit.fPitch /= static_cast<float>(unit.vziNotes.size());
  std::stable_sort(vUnits.begin(), vUnits.end(), [](const qvVoiceUnit& a, const qvVoiceUnit& b) {
    return a.fStart < b.fStart - 1e-6 || (std::fabs(a.fStart - b.fStart) <= 1e-6 && a.fPitch > b.fPitch);
  });
  return vUnits;
}

static void Lay_OutBarVoices(qvStaffLayout& L, const qvLaidBar& bar) {
  constexpr double kEps = 1e-6;
  const std::vector<qvVoiceUnit> vUnits = VoiceUnits(L, bar);
  bool bTwo = false;
  for (std::size_t zi = 1; zi < vUnits.size() && !bTwo; ++zi)
    for (std::size_t zj = 0; zj < zi && !bTwo; ++zj) bTwo = vUnits[zi].fStart < vUnits[zj].fEnd - kEps;
  if (!bTwo) return;
  double afFree[2] = {-1.0e30, -1.0e30};
  float afLast[2] = {0.0f, 0.0f};
  bool abUsed[2] = {false, false};
  for (std::size_t zi = 0; zi < vUnits.size(); ++zi) {
    const qvVoiceUnit& unit = vUnits[zi];
    const bool bUpperFree = afFree[0] <= unit.fStart + kEps, bLowerFree = afFree[1] <= unit.fStart + kEps;
    // Beside a higher unit of the same start, or with only the lower voice free: the lower voice.
    const bool bBesideHigher = zi > 0 && std::fabs(vUnits[zi - 1].fStart - unit.fStart) <= kEps;
    int v = 0;
    if (bBesideHigher || (!bUpperFree && bLowerFree)) v = 1;
    else if (bUpperFree && bLowerFree && abUsed[0] && abUsed[1])
      v = std::fabs(unit.fPitch - afLast[1]) < std::fabs(unit.fPitch - afLast[0]) ? 1 : 0;
    else if (!bUpperFree && !bLowerFree) v = afFree[1] < afFree[0] ? 1 : 0;
    afFree[v] = std::max(afFree[v], unit.fEnd), afLast[v] = unit.fPitch, abUsed[v] = true;
    for (const std::size_t ziNote : unit.vziNotes) L.vNotes[ziNote].iVoice = v + 1;
  }
}

// Around each head of a five-line staff: the stem a lone note takes, the dot's place, the ledger
// lines it draws and, bar by bar, the sign its bar still needs (a sign holds on its staff line to
// the end of its bar).
static void Lay_OutStaffMarks(qvStaffLayout& L, qvStaff eStaff, qvKeySignature eKey,
                              const std::vector<float>& vfLinesRelative) {
  const float V = vfLinesRelative[1] - vfLinesRelative[0];
  for (const qvLaidBar& bar : L.vBars) {
    Lay_OutBarVoices(L, bar);
    std::map<qvStaffLine, qvAccidental> mBarAccidentals;
    for (std::size_t zi = bar.ziFirst; zi < bar.ziEnd; ++zi) {
      qvLaidNote& n = L.vNotes[zi];
      QvNote& note = *n.spNote;
      if (note.Get_eSymbolType() == QV_SYMBOLTYPE_REST) continue;
      const qvNote eNote = note.Get_eNote(false);
      const int nLedgers =
          QvMusicUtils::Get_nLedgerLines(QvMusicUtils::Get_eSpelledStaffLine(eNote, eKey), eStaff);
      n.marks.iLedgers = DrawsLedgerLines(note, nLedgers, eStaff, eKey) ? nLedgers : 0;
      const float fSteps = (n.y - vfLinesRelative.front()) / (0.5f * V);
      const bool bOnLine = static_cast<long>(std::lround(fSteps)) % 2 == 0;
      n.marks.dyDot = bOnLine ? 0.5f * V : 0.0f;
      const bool bUp = n.iVoice != 0 ? n.iVoice == 1 : QvMusicUtils::Get_eStemDirection(eNote, 0, eStaff) == QV_STEMDIRECTION_UP;
      n.marks.stem = LaidStem(bUp, V);
      n.marks.eSign = note.Get_eAccidental_ForDrawing(mBarAccidentals);
    }
  }
}

static void Lay_OutStaff(qvStaffLayout& L, const boost::shared_ptr<QvStaff>& spStaff, qvStaff eStaff,
                         bool bClef, const std::vector<float>& vfLinesRelative) {
  const float s = L.s;
  // Heads stand where the staff's key spells them; their signs follow from that position.
  const qvKeySignature eKey = spStaff->Get_eKeySignature();
  L.vBars.clear();
  L.vNotes.clear();
  L.vGroups.clear();
  L.mNoteIndex.clear();
  const float yMiddle = vfLinesRelative[vfLinesRelative.size() / 2];
  QvSlide::Reset_OverlappingStaffStems();
  for (unsigned zi = 0; zi < spStaff->Get_nTotalBarEntries(); ++zi) {
    const boost::shared_ptr<QvBarEntry> spEntry = boost::dynamic_pointer_cast<QvBarEntry>(spStaff->Get_spBarEntry(zi));
    if (!spEntry) continue;
    qvLaidBar bar;
    bar.ziEntry = zi;
    bar.fBarX = (L.fCountoffBeats + spEntry->Get_fBeat(QV_ITEMBEAT_TIME)) * L.fBeatWidth;
    bar.ziFirst = L.vNotes.size();
    const std::vector<boost::shared_ptr<QvNote>>& vspNotes = spEntry->Get_vspNotationNotes();
    // A rest alone in its bar and lasting all of it is the bar's rest: engravers centre it in the bar.
    const double fBarBeats = L.fBeatWidth > 0.0 ? L.fBarWidth / L.fBeatWidth : 0.0;
    const bool bBarRest = vspNotes.size() == 1 && vspNotes[0] && vspNotes[0]->Get_eSymbolType() == QV_SYMBOLTYPE_REST &&
                          vspNotes[0]->Get_fBeat(QV_ITEMBEAT_AESTHETIC_MIN) < 1e-6 &&
                          vspNotes[0]->Get_fBeat(QV_ITEMBEAT_DURATION) >= fBarBeats - 1e-6;
    for (const boost::shared_ptr<QvNote>& spNote : vspNotes) {
      if (!spNote) continue;
      qvLaidNote n;
      n.spNote = spNote;
      float xNote = static_cast<float>(bar.fBarX + s + (L.fBarWidth - 2.5 * s) * spNote->Get_fBeat(QV_ITEMBEAT_AESTHETIC_MIN));
      if (bBarRest) xNote = static_cast<float>(bar.fBarX + 0.5 * L.fBarWidth);
      const unsigned ziString = std::min<unsigned>(spNote->Get_ziString(), static_cast<unsigned>(vfLinesRelative.size()) - 1);
      float y = yMiddle;
      if (!bClef) {
        y = vfLinesRelative[ziString];
      } else if (spNote->Get_eSymbolType() != QV_SYMBOLTYPE_REST) {
        QvSlide::FixOverlappingStaffStems(eStaff, zi, spNote, s, xNote);
        y = QvMusicUtils::Get_fStaffLinePosY(QvMusicUtils::Get_eSpelledStaffLine(spNote->Get_eNote(false), eKey), eStaff,
                                             vfLinesRelative);
      }
      n.xNote = xNote;
      n.y = y;
      n.box = {xNote - 0.5f * s, xNote + 0.5f * s, y - 0.5f * s, y + 0.5f * s, false};
      n.box.ziString = ziString;
      L.mNoteIndex[spNote.get()] = L.vNotes.size();
      L.vNotes.push_back(n);
    }
    bar.ziEnd = L.vNotes.size();
    L.vBars.push_back(bar);
  }
  if (bClef) Lay_OutStaffMarks(L, eStaff, eKey, vfLinesRelative);
  Lay_OutStaffGroups(L, spStaff);
}

// The bars a frame of the cell reads from the layout: those in the cell, one either side, and those
// of every group reaching into the cell.
static bool Get_bBarsReadUnchanged(const qvStaffLayout& L, const qvStaffFrame& f, QvStaff& staff,
                                   const std::vector<std::uint64_t>& vnPrints) {
  const auto Unchanged = [&](const qvLaidBar& bar) {
    return bar.ziEntry < vnPrints.size() && vnPrints[bar.ziEntry] == BarFingerprint(staff, bar.ziEntry);
  };
  const auto InCell = [&](const qvLaidBar& bar, double fMargin) {
    const double fBarX = f.fOrigin + bar.fBarX;
    return fBarX <= f.x1 + fMargin && fBarX + f.fBarWidth >= f.x0 - fMargin;
  };
  for (const qvLaidBar& bar : L.vBars)
    if (InCell(bar, f.fBarWidth) && !Unchanged(bar)) return false;
  for (const qvLaidGroup& g : L.vGroups) {
    if (g.ziBarHigh >= L.vBars.size() || !(InCell(L.vBars[g.ziBarLow], 0.0) || InCell(L.vBars[g.ziBarHigh], 0.0))) continue;
    for (std::size_t zi = g.ziBarLow; zi <= g.ziBarHigh; ++zi)
      if (!Unchanged(L.vBars[zi])) return false;
  }
  return true;
}

const qvStaffLayout& Get_StaffLayout(const QvSlide::qvStaffMusic& m) {
  std::unordered_map<const QvStaff*, qvStaffLayouts>& mLayouts = StaffLayouts();
  qvStaffLayouts& layouts = mLayouts[m.spStaff.get()];
  QvStaff& staff = *m.spStaff;
  const qvStaffFrame& f = m.f;
  const auto Fits = [&](const qvStaffLayout& L) {
    return L.s == m.s && L.fBarWidth == f.fBarWidth && L.fBeatWidth == f.fBeatWidth &&
           L.fCountoffBeats == f.fCountoffBeats && L.eStaff == static_cast<int>(m.eStaff) &&
           L.eKeyAccidental == static_cast<int>(m.eKeyAccidental) &&
           L.eKey == static_cast<int>(staff.Get_eKeySignature()) && L.nLines == m.vfLines.size();
  };
  // Layouts of other notes, or of a staff gone whose address came back, are no longer true.
  bool bTrue = layouts.wpStaff.lock() == m.spStaff && layouts.nNotes == staff.Get_nTotalNotes() &&
               layouts.nGroups == staff.Get_nTotalNoteGroups() &&
               layouts.vnBarFingerprints.size() == staff.Get_nTotalBarEntries();
  for (const qvStaffLayout& L : layouts.vLayouts) {
    if (!bTrue || !Fits(L)) continue;
    if (Get_bBarsReadUnchanged(L, f, staff, layouts.vnBarFingerprints)) return L;
    bTrue = false;
  }
  if (!bTrue) {
    layouts.vLayouts.clear();
    layouts.ziNextReplaced = 0;
    layouts.wpStaff = m.spStaff;
    layouts.nNotes = staff.Get_nTotalNotes();
    layouts.nGroups = staff.Get_nTotalNoteGroups();
    layouts.vnBarFingerprints.resize(staff.Get_nTotalBarEntries());
    for (unsigned zi = 0; zi < layouts.vnBarFingerprints.size(); ++zi) layouts.vnBarFingerprints[zi] = BarFingerprint(staff, zi);
  }
  // Room for all from the start: a layout a frame is reading never moves.
  layouts.vLayouts.reserve(kLayoutsPerStaff);
  if (layouts.vLayouts.size() < kLayoutsPerStaff) {
    layouts.vLayouts.emplace_back();
  } else {
    std::swap(layouts.vLayouts[layouts.ziNextReplaced], layouts.vLayouts.back());
    layouts.ziNextReplaced = (layouts.ziNextReplaced + 1) % kLayoutsPerStaff;
  }
  qvStaffLayout& L = layouts.vLayouts.back();
  L.s = m.s;
  L.fBarWidth = f.fBarWidth;
  L.fBeatWidth = f.fBeatWidth;
  L.fCountoffBeats = f.fCountoffBeats;
  L.eStaff = static_cast<int>(m.eStaff);
  L.eKeyAccidental = static_cast<int>(m.eKeyAccidental);
  L.eKey = static_cast<int>(staff.Get_eKeySignature());
  L.nLines = m.vfLines.size();
  std::vector<float> vfLinesRelative;
  for (const float y : m.vfLines) vfLinesRelative.push_back(y - f.yBottom);
  Lay_OutStaff(L, m.spStaff, m.eStaff, m.bClef, vfLinesRelative);
  // Layouts of staves gone are let go now and then.
  if (mLayouts.size() > 64)
    for (auto it = mLayouts.begin(); it != mLayouts.end();) it = it->second.wpStaff.expired() ? mLayouts.erase(it) : std::next(it);
  return L;
}

// ---- Beams and chord stems ----

namespace {

// One stem of a beam: the heads' x, the lowest and highest heads it joins (a chord's all), the bar
// it stands in and the shortest value among them.
struct qvBeamColumn {
  float x = 0, yLow = 0, yHigh = 0;
  std::size_t ziBar = 0;
  qvNoteDuration eDuration = QV_NOTEDURATION_EIGHTH;
};

// Where a run's beam lies: through (xA, yA) at the slope k.
struct qvBeamLine {
  float xA = 0, yA = 0, k = 0;
  float At(float x) const { return yA + k * (x - xA); }
};

// A beam as engravers set it. Its notes are split at the bar lines (a beam never crosses one; a
// note left alone in its bar takes its own stem and flags). All stems of a beam point one way: the
// group's direction when it has one, else away from the head lying furthest from the middle line.
// The voice the layout gave a group's first note: its beam or chord stem goes that voice's way.
int VoiceOfGroup(QvNoteGroup& group, const QvSlide::qvStaffMusic& m) {
  if (!m.pLayout || !m.bClef) return 0;
  for (unsigned zi = 0; zi < group.Get_nNotes(); ++zi) {
    const boost::shared_ptr<QvNote> spNote = group.Get_spNoteRef(zi);
    const auto it = spNote ? m.pLayout->mNoteIndex.find(spNote.get()) : m.pLayout->mNoteIndex.end();
    if (it != m.pLayout->mNoteIndex.end() && it->second < m.pLayout->vNotes.size())
      return m.pLayout->vNotes[it->second].iVoice;
  }
  return 0;
}

// The beam runs from the first stem to the last, its ends at most a line spacing apart, flat for
// notes that repeat the first one's pitch or that bow towards the beam; then it is moved out until
// every stem is long enough (and a stem of a note far off the staff reaches the middle line).
// Deeper levels follow the group's segments, a level 0.75 spacings further in each.
struct qvBeamRuns {
  QvNoteGroup& group;
  const QvSlide::qvStaffMusic& m;
  float s = 0, yMiddle = 0, fSign = 1;
  std::vector<qvBeamColumn> vColumns{};
  std::map<const QvNote*, std::size_t> mColumnOf{};
  qvLaidStem stem{};

  float StemX(const qvBeamColumn& col) const { return col.x + stem.dx; }
  float Outer(const qvBeamColumn& col) const { return stem.bUp ? col.yHigh : col.yLow; }
  float Inner(const qvBeamColumn& col) const { return stem.bUp ? col.yLow : col.yHigh; }

  qvLaidBeam Lay_Out() {
    qvLaidBeam beam;
    s = m.s;
    Gather_Columns();
    if (vColumns.empty()) return beam;
    yMiddle = m.vfLines[m.vfLines.size() / 2];
    const bool bUp = Get_bUp();
    fSign = bUp ? 1.0f : -1.0f;
    stem = LaidStem(bUp, s);
    beam.stem = stem;
    beam.s = s;
    for (std::size_t ziFirst = 0; ziFirst < vColumns.size();) {
      std::size_t ziEnd = ziFirst + 1;
      while (ziEnd < vColumns.size() && vColumns[ziEnd].ziBar == vColumns[ziFirst].ziBar) ++ziEnd;
      beam.vRuns.push_back(ziEnd - ziFirst == 1 ? Lay_OutLone(vColumns[ziFirst]) : Lay_OutRun(ziFirst, ziEnd));
      ziFirst = ziEnd;
    }
    return beam;
  }

  // A column for each stem: the heads of one x in one bar, with the other heads of their chords.
  void Gather_Columns() {
    const qvStaffLayout* pL = m.pLayout;
    for (unsigned zi = 0; zi < group.Get_nNotes(); ++zi) {
      const boost::shared_ptr<QvNote> spNote = group.Get_spNoteRef(zi);
      if (!spNote || spNote->Get_eSymbolType() == QV_SYMBOLTYPE_REST) continue;
      qvNoteBox box;
      if (!m.Get_Box(spNote.get(), &box)) continue;
      const float y = 0.5f * (box.y1 + box.y2), x = box.Cx();
      std::size_t ziBar = 0;
      if (pL) {
        const auto it = pL->mNoteIndex.find(spNote.get());
        if (it != pL->mNoteIndex.end() && it->second < pL->vziBarOfNote.size()) ziBar = pL->vziBarOfNote[it->second];
      }
      if (vColumns.empty() || std::fabs(vColumns.back().x - x) > 0.25f * s || vColumns.back().ziBar != ziBar) {
        qvBeamColumn col;
        col.x = x, col.yLow = col.yHigh = y, col.ziBar = ziBar, col.eDuration = spNote->m_eNoteDuration;
        vColumns.push_back(col);
      }
      qvBeamColumn& col = vColumns.back();
      col.yLow = std::min(col.yLow, y), col.yHigh = std::max(col.yHigh, y);
      col.eDuration = std::max(col.eDuration, spNote->m_eNoteDuration);
      // The other heads of its chord share the stem.
      if (const boost::shared_ptr<QvNoteGroup> spChord = spNote->Get_spNoteGroup(QV_NOTEGROUP_CHORD))
        for (unsigned zj = 0; zj < spChord->Get_nNotes(); ++zj) {
          const boost::shared_ptr<QvNote> spOther = spChord->Get_spNoteRef(zj);
          qvNoteBox other;
          if (!spOther || spOther->Get_eSymbolType() == QV_SYMBOLTYPE_REST || !m.Get_Box(spOther.get(), &other))
            continue;
          const float yOther = 0.5f * (other.y1 + other.y2);
          col.yLow = std::min(col.yLow, yOther), col.yHigh = std::max(col.yHigh, yOther);
        }
      mColumnOf[spNote.get()] = vColumns.size() - 1;
    }
  }

  bool Get_bUp() const {
    const int iVoice = VoiceOfGroup(group, m);
    if (iVoice != 0) return iVoice == 1;
    if (group.Get_eStemDirection() == QV_STEMDIRECTION_UP) return true;
    if (group.Get_eStemDirection() == QV_STEMDIRECTION_DOWN) return false;
    float fBelow = 0.0f, fAbove = 0.0f;
    for (const qvBeamColumn& col : vColumns)
      fBelow = std::max(fBelow, yMiddle - col.yLow), fAbove = std::max(fAbove, col.yHigh - yMiddle);
    return fBelow >= fAbove;
  }

  // The beam of one bar's columns, sloped and moved out as engravers set it.
  qvBeamLine Get_Line(std::size_t ziFirst, std::size_t ziEnd) const {
    const qvBeamColumn& first = vColumns[ziFirst];
    const qvBeamColumn& last = vColumns[ziEnd - 1];
    int nLevels = 1;
    for (std::size_t zi = ziFirst; zi < ziEnd; ++zi) nLevels = std::max(nLevels, FlagCount(vColumns[zi].eDuration));
    const float xA = StemX(first), xB = StemX(last);
    float d = std::clamp(Outer(last) - Outer(first), -s, s);
    if (std::fabs(Outer(last) - Outer(first)) < 0.25f * s) d = 0.0f;
    for (std::size_t zi = ziFirst + 1; zi + 1 < ziEnd; ++zi) {
      const float o = Outer(vColumns[zi]);
      if (fSign * (o - Outer(first)) > 0.25f * s && fSign * (o - Outer(last)) > 0.25f * s) d = 0.0f;
    }
    qvBeamLine line{xA, Outer(first) + stem.dyEnd, xB > xA ? d / (xB - xA) : 0.0f};
    const float fMin = 2.5f * s + 0.75f * s * static_cast<float>(nLevels - 1);
    float fMove = 0.0f;
    for (std::size_t zi = ziFirst; zi < ziEnd; ++zi) {
      const float x = StemX(vColumns[zi]);
      fMove = std::max(fMove, fSign * (Outer(vColumns[zi]) + fSign * fMin - line.At(x)));
      fMove = std::max(fMove, fSign * (yMiddle - line.At(x)));
    }
    line.yA += fSign * fMove;
    return line;
  }

  // A beam's band from x1 to x2, fIn further in than the beam's line, a quarter spacing thick.
  qvLaidBeamRun::Piece Piece(const qvBeamLine& line, float x1, float x2, float fIn) const {
    const float fThick = 0.25f * s;
    const float y1 = line.At(x1) - fSign * fIn, y2 = line.At(x2) - fSign * fIn;
    return {x1, y1, x2, y2, y1 - fSign * fThick, y2 - fSign * fThick};
  }

  // A column alone in its bar: its own stem, with its flags.
  qvLaidBeamRun Lay_OutLone(const qvBeamColumn& col) const {
    qvLaidBeamRun run;
    run.bLone = true;
    run.vStems.push_back({col.x, Inner(col), Outer(col)});
    run.eDuration = col.eDuration;
    return run;
  }

  // A bar's columns: their stems to the beam, the beam, its deeper levels and the tuplet's number
  // over the middle of a group that is one run.
  qvLaidBeamRun Lay_OutRun(std::size_t ziFirst, std::size_t ziEnd) const {
    qvLaidBeamRun run;
    const qvBeamLine line = Get_Line(ziFirst, ziEnd);
    for (std::size_t zi = ziFirst; zi < ziEnd; ++zi) {
      const float x = StemX(vColumns[zi]);
      run.vStems.push_back({x, Inner(vColumns[zi]), line.At(x)});
    }
    const float xA = line.xA, xB = StemX(vColumns[ziEnd - 1]);
    run.vPieces.push_back(Piece(line, xA, xB, 0.0f));
    Lay_OutLevels(line, ziFirst, ziEnd, run);
    if (ziFirst == 0 && ziEnd == vColumns.size() && group.Get_eTuplet() != QV_TUPLET_NONE) {
      run.bTuplet = true;
      run.xTuplet = 0.5f * (xA + xB), run.yTuplet = line.At(0.5f * (xA + xB)) + fSign * s;
    }
    return run;
  }

  // Deeper levels: the group's segments that lie in this run, a hook a line spacing long where a
  // segment has one note.
  void Lay_OutLevels(const qvBeamLine& line, std::size_t ziFirst, std::size_t ziEnd, qvLaidBeamRun& run) const {
    for (unsigned ziLevel = 1; ziLevel < QV_BEAMNUMBER_COUNT; ++ziLevel)
      for (const boost::shared_ptr<QvBeamSegment>& spSegment : group.Get_vspBeamSegments(static_cast<qvBeamNumber>(ziLevel))) {
        const auto itBegin = mColumnOf.find(spSegment->m_spBeginNote.get());
        const auto itEnd = mColumnOf.find(spSegment->m_spEndNote.get());
        if (itBegin == mColumnOf.end() || itEnd == mColumnOf.end()) continue;
        const std::size_t zb = std::max(itBegin->second, ziFirst), ze = std::min(itEnd->second, ziEnd - 1);
        if (zb > ze || itBegin->second >= ziEnd || itEnd->second < ziFirst) continue;
        qvGroupState aeStates[2];
        spSegment->Get_eSegmmentBeamStates(aeStates);
        float x1 = StemX(vColumns[zb]), x2 = StemX(vColumns[ze]);
        if (zb == ze || aeStates[0] == QV_GROUPSTATE_FORWARD_HOOK) x2 = x1 + s;
        else if (aeStates[1] == QV_GROUPSTATE_BACKWARD_HOOK) x1 = x2 - s;
        if (zb == ze && (aeStates[1] == QV_GROUPSTATE_BACKWARD_HOOK || ze + 1 == ziEnd)) x1 = StemX(vColumns[ze]) - s, x2 = StemX(vColumns[ze]);
        run.vPieces.push_back(Piece(line, x1, x2, 0.75f * s * static_cast<float>(ziLevel)));
      }
  }
};

}  // namespace

qvLaidBeam Lay_OutBeam(QvNoteGroup& group, const QvSlide::qvStaffMusic& music) { return qvBeamRuns{group, music}.Lay_Out(); }

// A chord's one stem: from the head farthest from the stem's end through every head to 3.5 line
// spacings past the nearest, with the flags of the chord's value. It stands up, as a lone note's
// does, unless the group says otherwise or the heads lie above the middle line on the whole.
bool Lay_OutChordStem(QvNoteGroup& group, const QvSlide::qvStaffMusic& m, qvLaidChordStem* pStem) {
  float yLow = 0.0f, yHigh = 0.0f, xHead = 0.0f, fSum = 0.0f;
  unsigned n = 0;
  for (unsigned zi = 0; zi < group.Get_nNotes(); ++zi) {
    const boost::shared_ptr<QvNote> spNote = group.Get_spNoteRef(zi);
    const auto it = spNote ? m.mBoxes.find(spNote.get()) : m.mBoxes.end();
    if (it == m.mBoxes.end()) continue;
    const float y = 0.5f * (it->second.y1 + it->second.y2);
    yLow = n == 0 ? y : std::min(yLow, y);
    yHigh = n == 0 ? y : std::max(yHigh, y);
    if (n == 0) xHead = it->second.Cx();
    fSum += y;
    ++n;
  }
  if (n == 0) return false;
  const float yMiddle = m.vfLines[m.vfLines.size() / 2];
  bool bUp = fSum / static_cast<float>(n) <= yMiddle;
  if (group.Get_eStemDirection() == QV_STEMDIRECTION_UP) bUp = true;
  else if (group.Get_eStemDirection() == QV_STEMDIRECTION_DOWN) bUp = false;
  if (const int iVoice = VoiceOfGroup(group, m)) bUp = iVoice == 1;
  const boost::shared_ptr<QvNote> spFirst = group.Get_spNoteRef(0);
  *pStem = {xHead, bUp ? yLow : yHigh, bUp ? yHigh : yLow, LaidStem(bUp, m.s), spFirst->m_eNoteDuration};
  return true;
}

// ---- The staff's music in a frame ----

namespace {

// The accidental the staff's notes are spelled with: the key signature's kind where the staff
// shows it, the key's own where no key signature is shown, else sharps.
qvAccidental KeyAccidental(const QvNotation& notation, qvKeySignature eKey, qvStaff eStaff, bool bClef) {
  qvAccidental eAccidental = QV_ACCIDENTAL_SHARP;
  if (notation.m_bShowKeySignature && eKey != 0 && bClef) {
    std::vector<qvNote> veNotes;
    QvMusicUtils::Get_KeySignature_eNotes(eKey, eStaff, true, &eAccidental, veNotes);
  } else if (!notation.m_bShowKeySignature) {
    QvMusicUtils::Get_KeySignature_nAccidentals(eKey, &eAccidental);
  }
  return eAccidental;
}

bool BarInCell(const qvStaffLayout& L, const qvStaffFrame& f, std::size_t ziBar) {
  const double fBarX = f.fOrigin + L.vBars[ziBar].fBarX;
  return fBarX <= f.x1 && fBarX + f.fBarWidth >= f.x0;
}

// The notes of the bars in the cell at the layout's places moved to the frame's origin and the
// staff's bottom line; bars out of the cell are not looked at.
void Lay_OutNotesInCell(QvSlide::qvStaffMusic& m) {
  const qvStaffLayout& L = *m.pLayout;
  const qvStaffFrame& f = m.f;
  const float fOx = static_cast<float>(f.fOrigin), fOy = f.yBottom;
  for (std::size_t ziBar = 0; ziBar < L.vBars.size(); ++ziBar) {
    if (!BarInCell(L, f, ziBar)) continue;
    const qvLaidBar& bar = L.vBars[ziBar];
    for (std::size_t ziNote = bar.ziFirst; ziNote < bar.ziEnd; ++ziNote) {
      const qvLaidNote& laid = L.vNotes[ziNote];
      qvNoteBox box = laid.box;
      box.x1 += fOx, box.x2 += fOx, box.y1 += fOy, box.y2 += fOy;
      box.bVisible = true;
      m.vNotes.push_back({ziNote, fOx + laid.xNote, fOy + laid.y, box});
      m.mBoxes[laid.spNote.get()] = box;
    }
  }
}

// A group is drawn once, from the bar it is filed in, when its first or its last note stands in a
// bar of the cell: a tie across the cell's edge still shows. A beam and a chord's stem are laid out
// from the notes' boxes in the frame, on a five-line staff.
void Lay_OutGroupsInCell(QvSlide::qvStaffMusic& m) {
  const qvStaffLayout& L = *m.pLayout;
  for (const qvLaidGroup& g : L.vGroups) {
    if (!BarInCell(L, m.f, g.ziBarLow) && !BarInCell(L, m.f, g.ziBarHigh)) continue;
    QvNoteGroup& group = *g.spGroup;
    if (group.Get_nNotes() < 2) continue;
    QvSlide::qvStaffMusic::Group laid;
    laid.spGroup = g.spGroup;
    if (group.Get_eNoteGroup() == QV_NOTEGROUP_BEAM) {
      laid.bBeam = m.bClef;
      if (m.bClef) laid.beam = Lay_OutBeam(group, m);
    } else {
      const boost::shared_ptr<QvNote> spFirst = group.Get_spNoteRef(0);
      const boost::shared_ptr<QvNote> spLast = group.Get_spNoteRef(group.Get_nNotes() - 1);
      laid.bEnds = m.Get_Box(spFirst.get(), &laid.first) && m.Get_Box(spLast.get(), &laid.last) &&
                   (laid.first.bVisible || laid.last.bVisible);
      if (laid.bEnds && group.Get_eNoteGroup() == QV_NOTEGROUP_CHORD && m.bClef && spFirst && StemmedByChord(*spFirst))
        laid.bChordStem = Lay_OutChordStem(group, m, &laid.chordStem);
    }
    m.vGroups.push_back(laid);
  }
}

}  // namespace

QvSlide::qvStaffMusic Lay_OutStaffMusic(const qvStaffFrame& f, const boost::shared_ptr<QvStaff>& spStaff,
                                        const QvNotation& notation) {
  const qvStaff eStaff = spStaff->Get_eStaff();
  QvSlide::qvStaffMusic m{f, spStaff, eStaff, QV_ACCIDENTAL_SHARP, {}, false, 0.0f, {}, nullptr};
  m.bClef = QvMusicUtils::Get_eStaffType(eStaff) == QV_STAFFTYPE_STAFF;
  const unsigned nLines = std::max(2u, QvMusicUtils::Get_nStaffLines(eStaff));
  m.s = (f.yTop - f.yBottom) / static_cast<float>(nLines - 1);
  for (unsigned zi = 0; zi < nLines; ++zi) m.vfLines.push_back(f.yBottom + m.s * zi);
  m.eKeyAccidental = KeyAccidental(notation, spStaff->Get_eKeySignature(), eStaff, m.bClef);
  m.pLayout = &Get_StaffLayout(m);
  Lay_OutNotesInCell(m);
  Lay_OutGroupsInCell(m);
  return m;
}

// ---- The cell ----

void LedgerSpaces(const QvNotation& notation, unsigned& nLedger1, unsigned& nLedger2) {
  nLedger1 = static_cast<unsigned>(
      std::max(0, QvMusicUtils::Get_nLedgerSpace(static_cast<qvLedgerSpace>(notation.m_iLedgerSpace01))));
  nLedger2 = static_cast<unsigned>(
      std::max(0, QvMusicUtils::Get_nLedgerSpace(static_cast<qvLedgerSpace>(notation.m_iLedgerSpace02))));
}

// The staves of the groups first..last, each once (a staff two groups refer to is the first's).
void GroupStaves(QvNotation& notation, unsigned ziFirst, unsigned ziLast, std::vector<boost::shared_ptr<QvStaff>>& vspStaves,
                 std::vector<unsigned>& vziGroups) {
  vspStaves.clear(), vziGroups.clear();
  for (unsigned ziGroup = ziFirst; ziGroup <= ziLast; ++ziGroup)
    if (const boost::shared_ptr<QvStaffGroup> spEach = notation.Get_spStaffGroup(ziGroup))
      for (unsigned zi = 0; const boost::shared_ptr<QvStaff> spStaff = spEach->Get_spStaffRef(zi); ++zi)
        if (std::find(vspStaves.begin(), vspStaves.end(), spStaff) == vspStaves.end()) {
          vspStaves.push_back(spStaff);
          vziGroups.push_back(ziGroup);
        }
}

// A staff is never drawn smaller than its own height: a song of ten tracks in a small cell showed
// twenty staves squeezed into a black band. The groups that do not fit are reached by making them
// the active group.
QvSlide::qvNotationCellLayout QvSlide::Lay_OutNotationCell(const boost::shared_ptr<QvNotation>& spNotation,
                                                           const boost::shared_ptr<QvSlideCell>& spCell,
                                                           qvInstrument eInstrument, float fScale, float fCellCy) {
  qvNotationCellLayout layout;
  layout.fScale = fScale;
  if (!spNotation) return layout;
  const unsigned ziActive = spNotation->Get_ziActiveStaffGroup();
  if (!spNotation->Get_spStaffGroup(ziActive)) return layout;
  float s = 0.0f;
  QvSlide::Get_fStaffHeaderCx(spNotation, fScale, 1.0f, s);
  unsigned nLedger1 = 0, nLedger2 = 0;
  LedgerSpaces(*spNotation, nLedger1, nLedger2);
  std::vector<boost::shared_ptr<QvStaff>> vspStaves;
  std::vector<unsigned> vziGroups;
  const auto Content = [&](unsigned ziFirst, unsigned ziLast) {
    GroupStaves(*spNotation, ziFirst, ziLast, vspStaves, vziGroups);
    return Get_fSlideCellContentCy_ALL(eInstrument, s * nLedger1, nLedger1, nLedger2, s, spNotation->m_bDrawTitles,
                                       spNotation->m_bDrawDiagrams, true, fScale, 1.0f, spCell, vspStaves);
  };
  // The groups after the active one join it while they fit, then those before it.
  const float fRoom = fCellCy + 1.0e-3f;
  unsigned ziFirst = ziActive, ziLast = ziActive;
  if (spNotation->m_bDrawStaffGroups) {
    while (spNotation->Get_spStaffGroup(ziLast + 1) && Content(ziFirst, ziLast + 1) <= fRoom) ++ziLast;
    while (ziFirst > 0 && Content(ziFirst - 1, ziLast) <= fRoom) --ziFirst;
  }
  layout.fContentCy = Content(ziFirst, ziLast);
  for (std::size_t zi = 0; zi < vspStaves.size(); ++zi)
    layout.vStaves.push_back({vspStaves[zi], vziGroups[zi], QvMusicUtils::Get_fStaffCy(vspStaves[zi]->Get_eStaff(), fScale)});
  return layout;
}

void InkOnPlate(const float* pfColor, const float* pfPlate, float* c) {
  // The contrast every ink keeps on the cell's ground (a red staff on black already has it).
  constexpr double kInkContrast = 4.5;
  const double adColor[3] = {pfColor[0], pfColor[1], pfColor[2]}, adPlate[3] = {pfPlate[0], pfPlate[1], pfPlate[2]};
  double adInk[3] = {0, 0, 0};
  QvUniDrawer::Get_cReadableOnPlate(adColor, adPlate, kInkContrast, adInk);
  for (int i = 0; i < 3; ++i) c[i] = static_cast<float>(adInk[i]);
}

qvStaffFrame qvNotationCellFrame::Get_StaffFrame(float fStaffTop, float fStaffBottom, bool bFirstStaff) const {
  const float m = kMarginPerScale * fScale;
  qvStaffFrame f;
  f.yTop = fStaffTop - m;
  f.yBottom = fStaffBottom + m;
  f.xLeft = static_cast<float>(fOrigin) - fHeader;
  f.xRight = static_cast<float>(fOrigin + fMusicWidth);
  f.xEnd = std::min(f.xRight, x1);
  f.xHeader = Get_xHeader();
  const bool bHeld = f.xHeader > f.xLeft;
  f.xMusicFrom = bHeld ? f.xHeader + fClefAndKey : x0;
  f.bClip = f.xRight > x1 || bHeld;
  f.fOrigin = fOrigin;
  f.fBarWidth = fBarWidth;
  f.fBeatWidth = fBeatWidth;
  f.fCountoffBeats = fCountoff;
  f.x0 = x0;
  f.x1 = x1;
  std::copy(afPlate, afPlate + 3, f.afPlate);
  f.afColor[3] = afFill[3];
  InkOnPlate(bSelected ? kSelectedInk : afFill, afPlate, f.afColor);
  f.bFirstStaff = bFirstStaff;
  f.fPlayed = fPlayed;
  f.bLight = bPlaying || (fPlayed > 0.0 && fPlayed < 1.0);
  f.bPick = bPick;
  return f;
}

namespace {

// The cell's fill, and the ground its ink is made to read on: the text colour for the fill, or, for
// a cell without a fill, what the frame showed behind it.
void Lay_OutGround(qvNotationCellFrame& F, QvSlideCell& cell) {
  const qvPathPart eFill = static_cast<qvPathPart>(0);
  F.afFill[0] = cell.Get_kColor_r(eFill), F.afFill[1] = cell.Get_kColor_g(eFill);
  F.afFill[2] = cell.Get_kColor_b(eFill), F.afFill[3] = cell.Get_kColor_a(eFill);
  const double adFill[3] = {F.afFill[0], F.afFill[1], F.afFill[2]};
  double adPlate[3] = {0, 0, 0};
  QvUniDrawer::Get_cTextOnFace(adFill, adPlate);
  F.bFilled = cell.Get_eFill(QV_PATHPART_FILL) != QV_DRAWINGFILL_NONE;
  if (!F.bFilled) cell.Get_bGroundBehind(adPlate);
  for (int i = 0; i < 3; ++i) F.afPlate[i] = static_cast<float>(adPlate[i]);
  cell.Get_cColor(QV_PATHPART_STROKE, F.acStroke);
}

// Horizontal placement: centred when the music fits right of the header, else scrolled so that the
// played position stays in the middle, held at the header while the song starts and at the cell's
// right while it ends.
void Lay_OutMusic(qvNotationCellFrame& F, QvSlide& slide, const QvNotation& notation) {
  F.fCountoff = static_cast<float>(slide.Get_fBeatsCountoff(QV_MIDIUSAGE_PLAYBACK));
  F.fTotalBeats = slide.Get_fPlayedBeatsLength();
  F.fBarWidth = QvMusicUtils::Get_fMeasureSize_t(static_cast<qvMeasureSize>(notation.m_nMeasureSize)) * F.fScale;
  F.fBeatWidth = QvSlide::Get_fBeatsPerBar_FRACTION(&slide) * F.fBarWidth;
  F.fMusicWidth = F.fTotalBeats * F.fBeatWidth, F.fPlayedX = F.fMusicWidth * F.fPlayed;
  F.fMusicLeft = F.x0 + F.fHeader;
  const double fMid = F.fMusicLeft + (F.x1 - F.fMusicLeft) * 0.5;
  F.fOrigin = fMid - 0.5 * F.fMusicWidth;
  if (F.x1 - F.fMusicLeft <= F.fMusicWidth) {
    const double fMusicEnd = fMid + (1.0 - F.fPlayed) * F.fMusicWidth;
    F.fOrigin = fMid - F.fPlayedX;
    if (F.fOrigin > F.fMusicLeft && F.fOrigin <= fMid)
      F.fOrigin = F.fMusicLeft;
    else if (fMusicEnd >= fMid && fMusicEnd <= F.x1)
      F.fOrigin += F.x1 - fMusicEnd;
  }
  const unsigned nBars = slide.Get_nBars(false);
  F.bars = {0, nBars > 0 ? nBars - 1 : 0};
  if (F.fOrigin < F.x0 && F.fBarWidth > 0) F.bars.first = static_cast<unsigned>((F.x0 - F.fOrigin) / F.fBarWidth);
  if (F.fBarWidth > 0 && F.x1 <= F.fOrigin + F.fMusicWidth) {
    const double v = (F.x1 - F.fOrigin) / F.fBarWidth + 1.0;
    if (v < static_cast<double>(nBars) - 1.0) F.bars.second = static_cast<unsigned>(v);
  }
}

// The changes titled over the bars in view; the staves start under the title row and the diagrams,
// each with the gap after it, once a change is titled; with none they start at the content's top.
void Lay_OutStavesTop(qvNotationCellFrame& F, QvSlide& slide) {
  F.yStaves = F.yTop;
  if (!F.bTitleBlock || (!F.bTitles && !F.bDiagrams)) return;
  F.vTitled = slide.Lay_OutTitledChanges(&F.bars, F.eInstrument, F.fScale, F.fBarWidth, F.fOrigin);
  if (F.vTitled.empty()) return;
  const float fGap = F.s * F.nLedger1, fFactor = 1.0f;
  const float tH = QvSlide::Get_fSlideCellContentCy_TITLE(F.fScale) * fFactor;
  const float dH = QvSlide::Get_fSlideCellContentCy_DIAGRAMS(F.eInstrument, F.fScale, 1, nullptr) * fFactor;
  float fDiagramTop = F.yTop;
  if (F.bTitles) {
    const float tB = F.yTop - tH;
    if (F.yStaves > tB) F.yStaves = tB - fGap;
    fDiagramTop = tB - fGap;
  }
  const float dB = fDiagramTop - dH;
  if (F.bDiagrams && dB < F.yStaves) F.yStaves = dB - fGap;
}

// The staves one under the other, each after its ledger space, with its music; a group of two staves
// or more gets its brace.
void Lay_OutStaves(qvNotationCellFrame& F, const QvSlide::qvNotationCellLayout& layout, const QvNotation& notation) {
  float fy = F.yStaves, fGroupLow = fy, fGroupHigh = fy;
  std::size_t nInGroup = 0;
  const auto Brace = [&](std::size_t ziAfter) {
    if (nInGroup >= 2) F.vBraces.push_back({ziAfter, fGroupLow, fGroupHigh});
    nInGroup = 0;
  };
  for (std::size_t zi = 0; zi < layout.vStaves.size(); ++zi) {
    const QvSlide::qvNotationCellStaff& staff = layout.vStaves[zi];
    if (zi > 0 && staff.ziGroup != layout.vStaves[zi - 1].ziGroup) Brace(zi - 1);
    const float fStaffTop = fy - F.s * static_cast<float>(zi == 0 ? F.nLedger1 : F.nLedger2);
    const float fStaffBottom = fStaffTop - staff.fHeight;
    F.vStaves.push_back(Lay_OutStaffMusic(F.Get_StaffFrame(fStaffTop, fStaffBottom, zi == 0), staff.spStaff, notation));
    F.fLowest = std::min(F.fLowest, fStaffBottom);
    F.fHighest = std::max(F.fHighest, fStaffTop);
    if (nInGroup == 0) fGroupHigh = fStaffTop;
    fGroupLow = fStaffBottom;
    ++nInGroup;
    fy = fStaffBottom;
  }
  if (!layout.vStaves.empty()) Brace(layout.vStaves.size() - 1);
}

// The content's height: the titles row and diagrams, and the staves laid out with their ledger spaces.
float ContentCy(const QvSlide::qvNotationCellLayout& layout, const boost::shared_ptr<QvSlideCell>& spCell,
                const QvNotation& notation, qvInstrument eInstrument, unsigned nLedger1, unsigned nLedger2, float s) {
  std::vector<boost::shared_ptr<QvStaff>> vspStaves;
  for (const QvSlide::qvNotationCellStaff& staff : layout.vStaves) vspStaves.push_back(staff.spStaff);
  return QvSlide::Get_fSlideCellContentCy_ALL(eInstrument, s * nLedger1, nLedger1, nLedger2, s, notation.m_bDrawTitles,
                                              notation.m_bDrawDiagrams, notation.m_bDrawStaffGroups, layout.fScale,
                                              1.0f, spCell, vspStaves);
}

}  // namespace

qvNotationCellFrame Lay_OutNotationCellFrame(QvSlide& slide, const QvSlide::qvNotationCellLayout& layout,
                                             const boost::shared_ptr<QvSlideCell>& spCell,
                                             const boost::shared_ptr<QvNotation>& spNotation,
                                             const qvNotationCellInput& in) {
  qvNotationCellFrame F;
  F.x0 = in.x0, F.x1 = in.x1, F.eInstrument = in.eInstrument, F.nKind = in.nKind, F.fScale = layout.fScale;
  F.fPlayed = in.fPlayed, F.bPlaying = in.bPlaying, F.bPick = slide.m_ePipeMode == 1;
  F.bSelected = spNotation->m_bSelected;
  Lay_OutGround(F, *spCell);
  LedgerSpaces(*spNotation, F.nLedger1, F.nLedger2);
  F.fHeader = QvSlide::Get_fStaffHeaderCx(spNotation, F.fScale, 1.0f, F.s, &F.fClefAndKey);
  F.bTitles = spNotation->m_bDrawTitles, F.bDiagrams = spNotation->m_bDrawDiagrams;
  const float fContent = ContentCy(layout, spCell, *spNotation, in.eInstrument, F.nLedger1, F.nLedger2, F.s);
  const float yMid = in.y0 + (in.y1 - in.y0) * 0.5f;
  F.yTop = yMid + 0.5f * fContent, F.yBottom = yMid - 0.5f * fContent;
  Lay_OutMusic(F, slide, *spNotation);
  const bool bDrawn = slide.m_ePipeMode == 0 || F.bPick;
  F.bTitleBlock = (static_cast<qvSlideCell>(in.nKind) == QV_SLIDECELL_KEYBOARD_NOTATION ? F.bTitles
                                                                                         : F.bTitles || F.bDiagrams) &&
                  bDrawn;
  Lay_OutStavesTop(F, slide);
  F.fLowest = F.yTop, F.fHighest = F.yBottom;
  if (spNotation->m_bDrawStaffGroups && bDrawn) Lay_OutStaves(F, layout, *spNotation);
  return F;
}

void Record_NotationNoteBoxes(const qvNotationCellFrame& F) {
  for (const QvSlide::qvStaffMusic& m : F.vStaves) {
    if (!m.pLayout) continue;
    for (const QvSlide::qvStaffMusic::Note& n : m.vNotes) {
      const boost::shared_ptr<QvNote>& spNote = m.pLayout->vNotes[n.ziNote].spNote;
      QvUniDrawer::SaveScreenBBox(n.box.x1, n.box.y1, n.box.x2, n.box.y2, spNote->Get_pbbox(QV_ITEMBBOX_NOTE), nullptr);
    }
  }
}

bool QvSlide::Lay_OutNotationCellAt(float x0, float y0, float x1, float y1, qvInstrument eInstrument, unsigned nKind,
                                    float fScale, const boost::shared_ptr<QvSlideCell>& spCell,
                                    qvLaidNotationCell* pLaid) {
  const boost::shared_ptr<QvNotation> spNotation = QvLibrary::Get_spTargetNotation();
  if (!spNotation || !spNotation->Get_spStaffGroup(spNotation->Get_ziActiveStaffGroup()) || !spCell) return false;
  *pLaid = qvLaidNotationCell();
  if (!QvSlideCellKind::Get_bNotation(static_cast<qvSlideCell>(nKind))) return true;
  const qvNotationCellLayout layout = Lay_OutNotationCell(spNotation, spCell, eInstrument, fScale, y1 - y0);
  const QvSoundIO& io = *QvSoundIO::Get_spSoundIO();
  const auto spFrame = std::make_shared<const qvNotationCellFrame>(Lay_OutNotationCellFrame(
      *this, layout, spCell, spNotation, {x0, y0, x1, y1, eInstrument, nKind, io.m_fPlayed, io.m_bPlaying}));
  Record_NotationNoteBoxes(*spFrame);
  pLaid->afBox[0] = x0, pLaid->afBox[1] = y0, pLaid->afBox[2] = x1, pLaid->afBox[3] = y1;
  pLaid->spNotation = spNotation;
  pLaid->spFrame = spFrame;
  return true;
}

QvSlide::qvChordStripLayout QvSlide::Lay_OutChordStrip() {
  qvChordStripLayout layout;
  layout.spSource = shared_from_this();
  CollectChanges(nullptr, &layout.vspChanges, nullptr);
  return layout;
}

bool QvSlide::Lay_OutNotationCellSpan(const boost::shared_ptr<QvSlideCell>& spCell, qvInstrument eInstrument,
                                      float fScale, float y0, float y1, qvNotationCellLayout* pLayout, float* pfLow,
                                      float* pfHigh) {
  const boost::shared_ptr<QvNotation> spNotation = QvLibrary::Get_spTargetNotation();
  if (!spCell || !spNotation || !spNotation->Get_spStaffGroup(spNotation->Get_ziActiveStaffGroup())) return false;
  if (!QvSlideCellKind::Get_bNotation(spCell->Get_eSlideCell()) || !(y1 > y0)) return false;
  const qvNotationCellLayout layout = Lay_OutNotationCell(spNotation, spCell, eInstrument, fScale, y1 - y0);
  unsigned nLedger1 = 0, nLedger2 = 0;
  LedgerSpaces(*spNotation, nLedger1, nLedger2);
  float s = 0.0f;
  Get_fStaffHeaderCx(spNotation, layout.fScale, 1.0f, s);
  const float fContent = ContentCy(layout, spCell, *spNotation, eInstrument, nLedger1, nLedger2, s);
  // As the frame places it: centred on the box.
  const float yMid = y0 + (y1 - y0) * 0.5f;
  const float yTop = yMid + 0.5f * fContent, yBottom = yMid - 0.5f * fContent;
  if (pfLow) *pfLow = (yBottom - y0) / (y1 - y0);
  if (pfHigh) *pfHigh = (yTop - y0) / (y1 - y0);
  if (pLayout) *pLayout = layout;
  return true;
}

// ---- Header measures ----

namespace {

// x moved past a key signature's signs on the lines given, a line spacing each, as drawing them
// moves it; nothing drawn.
void AdvancePastKeySignature(const std::vector<float>& vfLines, qvKeySignature eKey, qvStaff eStaff, float& x) {
  std::vector<qvNote> veNotes;
  qvAccidental eAccidental = QV_ACCIDENTAL_SHARP;
  QvMusicUtils::Get_KeySignature_eNotes(eKey, eStaff, true, &eAccidental, veNotes);
  if (vfLines.size() < 2) return;
  const float s = vfLines[1] - vfLines[0];
  for (std::size_t zi = 0; zi < veNotes.size(); ++zi) x += s;
}

}  // namespace

qvTimeSignatureLayout Lay_OutTimeSignature(float fBottom, float fTop, const std::vector<float>& vfLines,
                                           float fSizeFactor, qvTimeSignature eSignature) {
  qvTimeSignatureLayout T;
  unsigned anTime[2] = {QV_METER_BEATS_DEFAULT, QV_METER_UNIT_DEFAULT};
  QvMusicUtils::Get_nTimeSignature(eSignature, anTime);
  T.awszNumbers[0] = std::to_wstring(anTime[0]), T.awszNumbers[1] = std::to_wstring(anTime[1]);
  T.k = (fTop - fBottom) * 0.5f;
  const float s = vfLines.size() >= 2 ? vfLines[1] - vfLines[0] : 0.5f * T.k;
  // The music font has no digits (its missing-glyph box would fill the header): the digits come
  // from the text font, sized so that a digit's height fills its half of the staff.
  T.fSize = fSizeFactor * 0.55f * s;
  QvFontSelection font(QV_STANDARDFONT_SANS_REGULAR);
  // Each digit takes a box half the staff high, or the glyph's own advance where the font's digit
  // is wider, so that the first note stands clear of it.
  const boost::shared_ptr<QvGeoDrawHost> spHost = QvGeoDrawHost::Get_spGeoDrawHost();
  T.fStep = T.k;
  for (const std::wstring& wsz : T.awszNumbers)
    for (const wchar_t wc : wsz) {
      const std::wstring wszGlyph =
          QvMusicUtils::Get_wszSonaraChar(QvMusicUtils::Get_eSonaraChar_NUMBER(static_cast<unsigned>(wc - L'0')), true);
      T.fStep = std::max(T.fStep, spHost->Get_fStringWidth(wszGlyph, T.fSize));
    }
  T.nWidest = std::max(T.awszNumbers[0].size(), T.awszNumbers[1].size());
  return T;
}

float QvSlide::Get_fTimeSignatureCx(float fBottom, float fTop, const std::vector<float>& vfLines, float fSizeFactor,
                                    qvTimeSignature eSignature) {
  const qvTimeSignatureLayout T = Lay_OutTimeSignature(fBottom, fTop, vfLines, fSizeFactor, eSignature);
  return T.fStep * static_cast<float>(T.nWidest);
}

float QvSlide::Get_fStaffHeaderCx(const boost::shared_ptr<QvNotation>& spNotation, float fScale, float fFactor,
                                  float& fLineSpacing, float* pfClefAndKeyCx) {
  const float h = QvMusicUtils::Get_fStaffCy(QV_STAFF_TREBLE_CLEF, fScale);
  const float m = kMarginPerScale * fScale * fFactor;
  const float fLines = fFactor * h - 2.0f * m;
  const float s = fLines / static_cast<float>(std::max(2u, QvMusicUtils::Get_nStaffLines(QV_STAFF_TREBLE_CLEF)) - 1);
  float x = fLines + 0.5f * s;
  std::vector<float> vfLines;
  for (unsigned zi = 0; zi < QvMusicUtils::Get_nStaffLines(QV_STAFF_TREBLE_CLEF); ++zi) vfLines.push_back(m + s * zi);
  // Every staff's music starts after the widest key any staff shows.
  qvKeySignature eWidest = spNotation ? spNotation->Get_eKeySignature() : QV_KEYSIGNATURE_C;
  for (unsigned zi = 0; spNotation && zi < spNotation->Get_nItems(QV_NOTAROOT_STAFF); ++zi) {
    const boost::shared_ptr<QvStaff> spStaff = spNotation->Get_spStaff(zi);
    if (!spStaff || spStaff->Get_iOwnKeySignature() < 0) continue;
    qvAccidental eOwn = QV_ACCIDENTAL_SHARP, eShown = QV_ACCIDENTAL_SHARP;
    if (QvMusicUtils::Get_KeySignature_nAccidentals(spStaff->Get_eKeySignature(), &eOwn) >
        QvMusicUtils::Get_KeySignature_nAccidentals(eWidest, &eShown))
      eWidest = spStaff->Get_eKeySignature();
  }
  if (spNotation && spNotation->m_bShowKeySignature && eWidest != 0) {
    AdvancePastKeySignature(vfLines, eWidest, QV_STAFF_TREBLE_CLEF, x);
    x += 0.5f * s;
  }
  if (pfClefAndKeyCx) *pfClefAndKeyCx = x;
  if (spNotation && spNotation->m_bShowTimeSignature) {
    x += Get_fTimeSignatureCx(m, fFactor * h - m, vfLines, 5.0f, spNotation->Get_eTimeSignature());
    x += 0.5f * s;
  }
  fLineSpacing = s;
  return x;
}

float QvSlide::Get_fSlideCellContentCy_ALL(qvInstrument eInstrument, float fGap, unsigned nLedger1, unsigned nLedger2,
                                           float fLineSpacing, bool bTitles, bool bDiagrams, bool bStaffGroups,
                                           float fScale, float fFactor, const boost::shared_ptr<QvSlideCell>& spCell,
                                           const std::vector<boost::shared_ptr<QvStaff>>& vspStaves) {
  if (!spCell) return 0.0f;
  const qvSlideCell eKind = spCell->Get_eSlideCell();
  const QvSlideCellKind& kind = QvSlideCellKind::Of(eKind);
  // A page cell's content is a line of text at its size; pictures, shapes and groups have none.
  if (!kind.bNotation) return kind.bPageCell ? spCell->Get_fTextSize_ForScreen(fScale) * fFactor : 0.0f;
  float fCy = bTitles ? Get_fSlideCellContentCy_TITLE(fScale) * fFactor + fGap : 0.0f;
  // A keyboard notation cell draws its diagrams under its titles (and not without them), the
  // staves below: uncounted, they hung out of the cell's box.
  if (bDiagrams && (eKind != QV_SLIDECELL_KEYBOARD_NOTATION || bTitles)) {
    const float w = 0.1f * fScale;
    fCy += (eInstrument == QV_INSTRUMENT_KEYBOARD ? 2.0f * w * 0.4375f : w * 1.09375f) * fFactor + fGap;
  }
  if (bStaffGroups)
    for (std::size_t zi = 0; zi < vspStaves.size(); ++zi)
      fCy += QvMusicUtils::Get_fStaffCy(vspStaves[zi]->Get_eStaff(), fScale) * fFactor +
             static_cast<float>(zi == 0 ? nLedger1 : nLedger2) * fLineSpacing;
  return fCy;
}
