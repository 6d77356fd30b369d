// Tracks: construction, copying and reset; the played entry with its observer registration; the
// region list and its ids; effects, points and observers; flags travelling up to the slide; the
// beat box and durations; the inspector page.
//
// Sections:
// ---- Construction, copying and reset ----
// ---- MIDI program ----
// ---- Media entry and media queries ----
// ---- Regions ----
// ---- Mixer effects, points and observers ----
// ---- State, parent and selection ----
// ---- Durations, beat box and geometry ----
// ---- Inspector ----
#include "generic/document/GGENERIC_TRACK.h"

#include <boost/make_shared.hpp>
#include <cstdio>

#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/document/GGENERIC_TRACK_REGION.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/GSITEM_MAKE.h"
#include "geometry/QvInspectorSheet.h"
#include "images/QvImageStl.h"
#include "images/QvMovie.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_PROGRAM.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_SEQ.h"
#include "sound/GSOUND_ITEMS.h"

namespace {

constexpr int kTrackPage = 0;  // "Main", the track's one page
// The effect kind (qvMixerEffect) that each qvTrackFx slot starts with: Compressor, PRCRev, Echo.
constexpr int kDefaultMixerEffects[QV_TRACKFX_COUNT] = {0, 4, 1};

// The host is made at the first call, so code that runs during static initialization can ask for
// it too. It is returned by reference because Set_spTrackMediaHost replaces it in place.
boost::shared_ptr<QvTrackMediaHost>& InstalledTrackMediaHost() {
  static boost::shared_ptr<QvTrackMediaHost> s_spHost = boost::make_shared<QvTrackMediaHost>();
  return s_spHost;
}

// Compares pointers, not coordinates: an equal point held in another object is not found. It
// returns straight after the erase, which makes the iterator invalid, so one call removes one
// element at most.
template <class T>
bool RemovePoint(std::vector<boost::shared_ptr<T>>& vspPoints, const boost::shared_ptr<T>& spPoint) {
  for (auto it = vspPoints.begin(); it != vspPoints.end(); ++it) {
    if (*it != spPoint) continue;
    vspPoints.erase(it);
    return true;
  }
  return false;
}

}  // namespace

boost::shared_ptr<QvTrackMediaHost> QvTrackMediaHost::Get_spTrackMediaHost() { return InstalledTrackMediaHost(); }

// Null puts a plain default host back, so the getter never hands out null. Effects that tracks
// already hold from the former host stay with them.
void QvTrackMediaHost::Set_spTrackMediaHost(const boost::shared_ptr<QvTrackMediaHost>& spHost) {
  InstalledTrackMediaHost() = spHost ? spHost : boost::make_shared<QvTrackMediaHost>();
}

// ---- Construction, copying and reset ------------------------------------------------------------

QvTrack::QvTrack() : QvItem(QV_ITEMTYPE_TRACK), m_abChanged() {
  // During construction weak_from_this() has nothing to lock, so the step in Reset that leaves an
  // entry's observer list does nothing here.
  Reset();
  Set_bTarget(true);
}

// The delegated constructor has already run Reset, which sets the default order, so the given
// order has to be written afterwards.
QvTrack::QvTrack(qvPlayOrder eOrder) : QvTrack() { m_ePlayOrder = eOrder; }

// The base is built new from the item type, not copied from the source, so this constructor does
// not take over the parent link or the ids by way of the base. The change flags start out false,
// and the observer list holds the same observers as the source's.
QvTrack::QvTrack(const QvTrack& source) : QvItem(QV_ITEMTYPE_TRACK), m_abChanged() {
  m_ePlayOrder = QV_PLAYORDER_DEFAULT;
  m_nAudioChannels = 1;
  m_nMidiTrack = 0;
  m_bNodeOpen = false;
  CopyFields(source);
  m_vspObservers = source.m_vspObservers;
  Set_bTarget(true);
}

// Takes over the entry but leaves both entries' observer lists untouched. Use Assign on a track
// that is in use, since it moves the registration as well.
QvTrack& QvTrack::operator=(const QvTrack& source) {
  if (this == &source) return *this;
  CopyFields(source);
  m_vspObservers = source.m_vspObservers;
  return *this;
}

// The entry is taken over by object; joining its observers needs this track's shared pointer, so
// the caller that holds one completes it (Get_spNewCopy, Assign).
void QvTrack::CopyFields(const QvTrack& source) {
  m_ePlayOrder = source.m_ePlayOrder;
  m_nAudioChannels = source.m_nAudioChannels;
  m_nMidiTrack = source.m_nMidiTrack;
  m_bNodeOpen = source.m_bNodeOpen;
  m_wpMediaEntry = source.m_wpMediaEntry;
  // The source is const, so CopyItem gets local lists that hold the same items.
  QvItemVector vspRegions(source.m_vspRegions), vspEffects(source.m_vspMixerEffects);
  QvItem::CopyItem(&vspRegions, &m_vspRegions, true, false);
  QvItem::CopyItem(&vspEffects, &m_vspMixerEffects, true, false);
  // The program is copied as an object of its own because it names one parent track; sharing it
  // would make two tracks take it from each other in Get_spProgram. A source whose default program
  // is still due passes on that state instead, and the copy makes its own when asked.
  m_spProgram = source.m_spProgram ? boost::dynamic_pointer_cast<QvProgram>(source.m_spProgram->Get_spNewCopy())
                                   : boost::shared_ptr<QvProgram>();
  m_bProgramDue = source.m_bProgramDue;
  Copy_fBeats(source);
}

boost::shared_ptr<QvItem> QvTrack::Get_spNewCopy() {
  const boost::shared_ptr<QvTrack> spCopy = Make<QvTrack>(*this);
  // Registration has to wait until Make has returned, because only then is there a shared pointer
  // to hand to the entry. If the entry is gone, the weak pointer gives null and there is no list
  // to join.
  if (const boost::shared_ptr<QvMediaEntry> spEntry = spCopy->Get_spImageMediaEntry())
    if (!spEntry->Find_spObserver(spCopy)) spEntry->Add_spObserver(spCopy);
  return spCopy;
}

// Only a null item gives false. An item of another type, or the track itself, gives true and
// changes nothing, so the result does not tell whether anything was copied.
bool QvTrack::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (spItem->Get_eItemType() != QV_ITEMTYPE_TRACK) return true;
  const boost::shared_ptr<QvTrack> spTrack = boost::dynamic_pointer_cast<QvTrack>(spItem);
  if (!spTrack || spTrack.get() == this) return true;
  // The old entry has to be read before the assignment, which overwrites the link to it.
  // Afterwards the track leaves the old entry's observer list and joins the new one's; when both
  // are the same entry the list stays as it is.
  const boost::shared_ptr<QvMediaEntry> spOld = Get_spImageMediaEntry();
  *this = *spTrack;
  const boost::shared_ptr<QvMediaEntry> spNew = Get_spImageMediaEntry();
  const boost::shared_ptr<QvItem> spThis = weak_from_this().lock();
  if (spThis && spOld != spNew) {
    if (spOld) spOld->Remove_spObserver(spThis);
    if (spNew && !spNew->Find_spObserver(spThis)) spNew->Add_spObserver(spThis);
  }
  return true;
}

// Empties the track for reuse. The observers, the parent and a program already made are not
// touched here.
void QvTrack::Reset() {
  m_ePlayOrder = QV_PLAYORDER_DEFAULT;
  m_nAudioChannels = 1;
  m_nMidiTrack = 0;
  m_bNodeOpen = false;
  // An entry must not keep listing a track that no longer plays it.
  const boost::shared_ptr<QvMediaEntry> spEntry = m_wpMediaEntry.lock();
  const boost::shared_ptr<QvItem> spThis = weak_from_this().lock();
  if (spEntry && spThis) spEntry->Remove_spObserver(spThis);
  m_wpMediaEntry.reset();
  m_vspRegions.clear();
  m_vspVolumePts.clear();
  m_vspPanPts.clear();
  // A track keeps the program it has; one without gets the default program when first asked.
  if (!m_spProgram) m_bProgramDue = true;
  ResetMixerEffects();
  Reset_bChanged();
  // Comes after Reset_bChanged so that this flag is raised at the end. The entry link is already
  // cleared, so Get_eMedia answers QV_MEDIA_SLIDE and Set_bChanged does not pass the change on to
  // the slide.
  Set_bChanged(QV_ITEMCHANGE_TRACK_REGION_GEO, true);
  Init_fBeats();
}

// The slots are filled when first asked for: a track read from a file rarely has its effects
// looked at, and a slide may hold thousands of tracks.
void QvTrack::ResetMixerEffects() { m_vspMixerEffects.clear(); }

void QvTrack::Fill_MixerEffects() {
  // Only a wholly empty list is filled, so effects that were copied or set are never overwritten.
  // Slots 0, 1 and 2 receive the kinds 0, 4 and 1.
  if (!m_vspMixerEffects.empty()) return;
  for (const int eKind : kDefaultMixerEffects)
    m_vspMixerEffects.push_back(QvTrackMediaHost::Get_spTrackMediaHost()->New_spMixerEffect(eKind));
}

// ---- MIDI program -------------------------------------------------------------------------------

// A track made by its constructor has no shared pointer yet to give its program, so the program
// learns its track here. The default program is made here too, when first asked for: a slide read
// from a file may hold thousands of tracks that never play.
boost::shared_ptr<QvProgram> QvTrack::Get_spProgram() {
  // The flag keeps apart a program that was not made yet and one that was set to null. After
  // Set_spProgram with null it is false, so this getter returns null and makes no default.
  if (!m_spProgram && m_bProgramDue) m_spProgram = Make<QvProgram>();
  m_bProgramDue = false;
  const boost::shared_ptr<QvItem> spThis = weak_from_this().lock();
  // Covers programs that came by copying as well: their parent is put right at the first request.
  // It is written only when it differs.
  if (m_spProgram && spThis && m_spProgram->Get_spParentItem() != spThis) m_spProgram->Set_spParentItem(spThis);
  return m_spProgram;
}

void QvTrack::Set_spProgram(boost::shared_ptr<QvProgram> spProgram) {
  m_spProgram = spProgram;
  m_bProgramDue = false;
  // If no shared pointer owns the track yet, the parent is set to null here, and Get_spProgram
  // fills it in later.
  if (m_spProgram) m_spProgram->Set_spParentItem(weak_from_this().lock());
  Set_bModified(true);
}

// ---- Media entry and media queries --------------------------------------------------------------

boost::shared_ptr<QvMediaEntry> QvTrack::Get_spImageMediaEntry() { return m_wpMediaEntry.lock(); }

// Links the track to an entry and keeps the observer lists of the old and the new one in step.
// Null detaches it and stops there. Giving the entry it already has does not mark the track
// modified, but still registers it if it is not listed, as after a plain copy. A default region is
// added only when bAddRegion asks for it.
void QvTrack::Set_spImageMediaEntry(boost::shared_ptr<QvMediaEntry> spEntry, bool bAddRegion) {
  const boost::shared_ptr<QvItem> spThis = weak_from_this().lock();
  const boost::shared_ptr<QvMediaEntry> spOld = m_wpMediaEntry.lock();
  if (spOld != spEntry) {
    if (spOld && spThis) spOld->Remove_spObserver(spThis);
    m_wpMediaEntry = spEntry;
    Set_bModified(true);
  }
  if (!spEntry) return;
  // Listed once: detaching and re-attaching observers (entry deletion and its undo) walk the list.
  if (spThis && !spEntry->Find_spObserver(spThis)) spEntry->Add_spObserver(spThis);

  const boost::shared_ptr<QvSlide> spSlide = Get_spParentSlide();
  // A loaded MIDI file sets the tempo of the whole slide: with the slide at 120 and the file at
  // 90, the slide goes to 90 and is marked modified. A tempo of 0 counts as none and is ignored.
  // The track needs its parent slide before this call, or the tempo is not taken over.
  if (spEntry->Get_eMedia() == QV_MEDIA_MIDI && spSlide && spEntry->Get_spItem()) {
    const boost::shared_ptr<QvMidi> spMidi = boost::dynamic_pointer_cast<QvMidi>(spEntry->Get_spItem());
    const unsigned nBpm = spMidi ? spMidi->Get_nBpm() : 0;
    if (nBpm != 0 && nBpm != spSlide->Get_nBpm()) {
      spSlide->Set_nBpm(nBpm);
      spSlide->Set_bModified(true);
    }
  }

  // A track that already has regions gets no other. The name ends in "00", as in "song00" for the
  // entry "song"; Get_wszRegionCaption recognizes an automatic name by that form, so the two must
  // change together.
  if (bAddRegion && m_vspRegions.empty()) {
    const std::wstring wszName = spEntry->Get_wszName() + L"00";
    const boost::shared_ptr<QvRegion> spRegion = Make<QvRegion>(wszName.c_str());
    spRegion->Set_ftmin(0.0);
    spRegion->Set_ftmax(1.0);
    Add_spRegion(spRegion);
    // An image track without a duration gets 4 beats from beat 0, or it would have no length on
    // the timeline. Track and region are given the same values; a duration the track already has
    // is kept.
    if (spEntry->Get_eMedia() == QV_MEDIA_IMAGE && Get_fBeat(QV_ITEMBEAT_DURATION) == 0.0) {
      for (QvItem* pItem : {static_cast<QvItem*>(this), static_cast<QvItem*>(spRegion.get())}) {
        pItem->Set_fBeat(QV_ITEMBEAT_TIME, 0.0, false);
        pItem->Set_fBeat(QV_ITEMBEAT_DURATION, 4.0, false);
      }
    }
  }
}

qvMedia QvTrack::Get_eMedia() {
  const boost::shared_ptr<QvMediaEntry> spEntry = Get_spImageMediaEntry();
  // A track without an entry answers QV_MEDIA_SLIDE, so it fails the tests for audio, MIDI or
  // movies without a null check by the caller.
  return spEntry ? spEntry->Get_eMedia() : QV_MEDIA_SLIDE;
}

// Also decides which tracks pass their changes on: Set_bChanged raises the slide's track flag only
// for these three kinds.
bool QvTrack::Get_bMediaUsesTempMovie() {
  const qvMedia eMedia = Get_eMedia();
  return eMedia == QV_MEDIA_AUDIO || eMedia == QV_MEDIA_MIDI || eMedia == QV_MEDIA_MOVIE;
}

bool QvTrack::Get_bAutoAudio() {
  const boost::shared_ptr<QvMediaEntry> spEntry = Get_spImageMediaEntry();
  return spEntry && spEntry->Get_bAutoAudio();
}

// Null has three causes: no entry, an entry of another kind, or an entry whose item is null. The
// typed getters below cast the result, and casting null gives null again, so their callers need a
// single check.
boost::shared_ptr<QvItem> QvTrack::Get_spMediaEntry_Item(qvMedia eMedia) {
  const boost::shared_ptr<QvMediaEntry> spEntry = Get_spImageMediaEntry();
  if (!spEntry || spEntry->Get_eMedia() != eMedia) return {};
  return spEntry->Get_spItem();
}

boost::shared_ptr<QvAudio> QvTrack::Get_spMediaEntry_Audio() {
  return boost::dynamic_pointer_cast<QvAudio>(Get_spMediaEntry_Item(QV_MEDIA_AUDIO));
}

boost::shared_ptr<QvMidi> QvTrack::Get_spMediaEntry_Midi() {
  return boost::dynamic_pointer_cast<QvMidi>(Get_spMediaEntry_Item(QV_MEDIA_MIDI));
}

boost::shared_ptr<QvGeometry> QvTrack::Get_spMediaEntry_Geometry() {
  return boost::dynamic_pointer_cast<QvGeometry>(Get_spMediaEntry_Item(QV_MEDIA_GEOMETRY));
}

boost::shared_ptr<QvImageStl> QvTrack::Get_spMediaEntry_ImageStl() {
  return boost::dynamic_pointer_cast<QvImageStl>(Get_spMediaEntry_Item(QV_MEDIA_IMAGE));
}

boost::shared_ptr<QvMovie> QvTrack::Get_spMediaEntry_Movie() {
  return boost::dynamic_pointer_cast<QvMovie>(Get_spMediaEntry_Item(QV_MEDIA_MOVIE));
}

// The track stores no name of its own here: renaming the entry renames each track that plays it.
std::wstring QvTrack::Get_wszName() {
  const boost::shared_ptr<QvMediaEntry> spEntry = Get_spImageMediaEntry();
  return spEntry ? spEntry->Get_wszName() : L"Undefined";
}

// Three names are tried in order: the instrument model of a scene, the entry's source name if it
// has one, then the entry's own name.
std::wstring QvTrack::Get_wszDisplayName() {
  const boost::shared_ptr<QvGeometry> spScene = Get_spMediaEntry_Geometry();
  const boost::shared_ptr<QvGeometry> spInstrument = spScene ? spScene->Get_spChildInstrument() : nullptr;
  if (!spInstrument) {
    // The lane goes by the file the teacher brought in, not by the lesson's copy of it.
    const boost::shared_ptr<QvMediaEntry> spEntry = Get_spImageMediaEntry();
    if (spEntry && !spEntry->Get_wszSourceName().empty()) return spEntry->Get_wszSourceName();
    return Get_wszName();
  }
  // The model's name, as its generator names the scene, whatever this scene was named at its
  // making (one made from the clipboard takes a default name).
  return QvGeoUtils::Get_wszGeoInstrument(
      QvGeoUtils::Get_eInstrument_To_eGeoInstrument(spInstrument->Get_eInstrument(), spInstrument->Get_ziInstrModel()));
}

// Only an automatic name is replaced. With the entry "song", a region called "song00" shows the
// score's title or, without one, the track's display name, while "Intro" or "song01" is shown as
// it stands.
std::wstring QvTrack::Get_wszRegionCaption(const boost::shared_ptr<QvRegion>& spRegion) {
  if (!spRegion) return {};
  const std::wstring wszName = spRegion->Get_wszName();
  const boost::shared_ptr<QvMediaEntry> spEntry = Get_spImageMediaEntry();
  if (!spEntry || wszName != spEntry->Get_wszName() + L"00") return wszName;
  // A read score names itself by its title; its file name is only where it was copied to.
  std::wstring wszTitle;
  if (const auto spNotation = boost::dynamic_pointer_cast<QvNotation>(spEntry->Get_spItem()))
    if (spNotation->Get_wszMetadata(L"TITLE", wszTitle) && !wszTitle.empty()) return wszTitle;
  return Get_wszDisplayName();
}

std::wstring QvTrack::Get_wszNodeName() {
  // Indexed by the media kind, so the order must follow qvMedia. A track without an entry shows
  // "Sli", because Get_eMedia answers so.
  static const wchar_t* const s_wszMedia[QV_MEDIA_COUNT] = {L"Sli", L"Aud", L"Mid", L"Img", L"Not", L"Geo", L"Mov"};
  const int eMedia = static_cast<int>(Get_eMedia());
  const wchar_t* wszMedia = eMedia >= 0 && eMedia < QV_MEDIA_COUNT ? s_wszMedia[eMedia] : L"";
  wchar_t wszName[64];
  // The index counts from 0 and the label from 1: an audio track at index 2 reads "Track03 Aud".
  // The text is wide, hence %ls.
  std::swprintf(wszName, 64, L"Track%02i %ls", Get_ziIndexInContainer() + 1, wszMedia);
  return wszName;
}

// ---- Regions ------------------------------------------------------------------------------------

void QvTrack::Add_spRegion(boost::shared_ptr<QvRegion> spRegion) {
  if (!spRegion) return;
  m_vspRegions.push_back(spRegion);
  Set_bModified(true);
  // Has to follow the insertion, since it is the walk over the list that gives the new region its
  // parent and container.
  UpdateChildrenIds();
  Set_bChanged(QV_ITEMCHANGE_TRACK_REGION_GEO, true);
}

// Finds the region by pointer and returns false, with no flag raised, if this track does not hold
// it. The ids need no update afterwards: UpdateChildrenIds writes only facts about the parent,
// which a deletion leaves as they were.
bool QvTrack::Del_spRegion(boost::shared_ptr<QvRegion> spRegion) {
  if (!spRegion) return false;
  for (auto it = m_vspRegions.begin(); it != m_vspRegions.end(); ++it) {
    if (*it != spRegion) continue;
    m_vspRegions.erase(it);
    Set_bModified(true);
    Set_bChanged(QV_ITEMCHANGE_TRACK_REGION_GEO, true);
    return true;
  }
  return false;
}

bool QvTrack::Del_spRegion(unsigned zi) {
  if (zi >= m_vspRegions.size()) return false;
  // An element that is not a region casts to null, and the other overload then answers false.
  return Del_spRegion(boost::dynamic_pointer_cast<QvRegion>(m_vspRegions[zi]));
}

boost::shared_ptr<QvRegion> QvTrack::Get_spRegion(int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= m_vspRegions.size()) return {};
  return boost::dynamic_pointer_cast<QvRegion>(m_vspRegions[i]);
}

// The root argument is ignored here and in the next three methods: regions are the only children a
// track lists in this way.
unsigned QvTrack::Get_nItems(unsigned) { return static_cast<unsigned>(m_vspRegions.size()); }

boost::shared_ptr<QvItem> QvTrack::Get_spItem(unsigned, unsigned zi) {
  return zi < m_vspRegions.size() ? m_vspRegions[zi] : boost::shared_ptr<QvItem>();
}

// Hands out the live list. Changes made through it raise no flags and set no parent, so prefer
// Add_spRegion and Del_spRegion, or call UpdateChildrenIds afterwards.
QvItemVector* QvTrack::Get_pvspItems(unsigned) { return &m_vspRegions; }

bool QvTrack::Get_bEmptyItems(unsigned) { return m_vspRegions.empty(); }

// Writes the track's type and index into each region's id. The regions hold copies of these
// values, so run it again whenever the track's own index changes, or their ids point at the former
// position.
void QvTrack::UpdateChildrenIds() {
  const boost::shared_ptr<QvItem> spThis = weak_from_this().lock();
  for (const boost::shared_ptr<QvItem>& spItem : m_vspRegions) {
    if (!boost::dynamic_pointer_cast<QvRegion>(spItem)) continue;
    spItem->m_id.m_eParentType = m_id.m_eType;
    spItem->m_id.m_ziParentIndex = m_id.m_ziIndex;
    spItem->Set_pvpParentContainer(&m_vspRegions);
    spItem->Set_spParentItem(spThis);
  }
}

// ---- Mixer effects, points and observers --------------------------------------------------------

boost::shared_ptr<QvItem> QvTrack::Get_spMixerEffect(int eFx) {
  if (eFx < 0 || eFx >= QV_TRACKFX_COUNT) return {};
  Fill_MixerEffects();
  // Fill_MixerEffects leaves a list that is not empty alone, so a shorter one can reach this point
  // and its size has to be checked too.
  if (static_cast<std::size_t>(eFx) >= m_vspMixerEffects.size()) return {};
  return m_vspMixerEffects[eFx];
}

void QvTrack::Set_spMixerEffect(int eFx, boost::shared_ptr<QvItem> spEffect) {
  if (!spEffect || eFx < 0 || eFx >= QV_TRACKFX_COUNT) return;
  // Filled before the slot is replaced, so setting slot 2 on a new track still gives slots 0 and 1
  // their default effects. The resize covers a shorter list and pads it with null. A null effect
  // is refused above, so a slot cannot be emptied this way.
  Fill_MixerEffects();
  if (m_vspMixerEffects.size() < QV_TRACKFX_COUNT) m_vspMixerEffects.resize(QV_TRACKFX_COUNT);
  m_vspMixerEffects[eFx] = spEffect;
}

bool QvTrack::Del_spVolumePt(boost::shared_ptr<QvVector4f> spPoint) {
  if (!spPoint || !RemovePoint(m_vspVolumePts, spPoint)) return false;
  Set_bModified(true);
  return true;
}

bool QvTrack::Del_spVolumePt(int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= m_vspVolumePts.size()) return false;
  // The point is passed by value, so that copy keeps it alive while its element is erased from the
  // list.
  return Del_spVolumePt(m_vspVolumePts[i]);
}

bool QvTrack::Del_spPanPt(boost::shared_ptr<QvVector4f> spPoint) {
  if (!spPoint || !RemovePoint(m_vspPanPts, spPoint)) return false;
  Set_bModified(true);
  return true;
}

bool QvTrack::Del_spPanPt(int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= m_vspPanPts.size()) return false;
  return Del_spPanPt(m_vspPanPts[i]);
}

boost::shared_ptr<QvItem> QvTrack::Get_spObserver(unsigned zi) {
  return zi < m_vspObservers.size() ? m_vspObservers[zi] : boost::shared_ptr<QvItem>();
}

// Adds without looking, so the same observer can be listed twice; ask Find_spObserver first where
// that matters.
void QvTrack::Add_spObserver(boost::shared_ptr<QvItem> spObserver) { m_vspObservers.push_back(spObserver); }

bool QvTrack::Find_spObserver(boost::shared_ptr<QvItem> spObserver) {
  return QvItem::Find_spItem(spObserver, &m_vspObservers);
}

void QvTrack::Remove_spObserver(boost::shared_ptr<QvItem> spObserver) {
  QvItem::Remove_spItem(spObserver, &m_vspObservers);
}

// ---- State, parent and selection ----------------------------------------------------------------

bool QvTrack::Get_bChanged(qvItemChange eChange) {
  const int zi = static_cast<int>(eChange);
  // A change kind outside the table reads as not changed, just as Set_bChanged ignores it.
  return zi >= 0 && zi < QV_ITEMCHANGE_COUNT && m_abChanged[zi];
}

void QvTrack::Set_bChanged(qvItemChange eChange, bool bChanged) {
  const int zi = static_cast<int>(eChange);
  if (zi < 0 || zi >= QV_ITEMCHANGE_COUNT) return;
  m_abChanged[zi] = bChanged;
  // Only raising a flag travels up. Clearing one leaves the slide's flag standing, as another
  // track may have raised it.
  if (!bChanged || !Get_bMediaUsesTempMovie()) return;
  if (const boost::shared_ptr<QvSlide> spSlide = Get_spParentSlide())
    spSlide->Set_bChanged(QV_ITEMCHANGE_SLIDE_TRACK, true);
}

void QvTrack::Set_bModified(bool bModified) {
  // With the flag switched off globally, the call does nothing at all: it neither marks nor
  // clears.
  if (!QvItem::m_bUseModifiedFlag) return;
  m_bModified = bModified;
  if (!bModified) return;
  // A changed track makes its parent changed too, but clearing stays here, since the parent may
  // have other changes to save.
  if (const boost::shared_ptr<QvItem> spParent = Get_spParentItem()) spParent->Set_bModified(true);
}

// Selecting a track also makes it the target and the slide's reference track, so a mere selection
// can mark the slide modified through Set_bReference. Deselecting clears only the selection.
void QvTrack::Set_bSelected(bool bSelected) {
  if (bSelected) {
    Set_bTarget(true);
    Set_bReference(true);
    if (const boost::shared_ptr<QvItem> spParent = Get_spParentItem()) spParent->Set_bTarget(true);
  }
  m_bSelected = bSelected;
}

boost::shared_ptr<QvSlide> QvTrack::Get_spParentSlide() {
  const boost::shared_ptr<QvItem> spParent = Get_spParentItem();
  // A parent of another type counts as no slide, so callers test for null only.
  if (!spParent || spParent->Get_eItemType() != QV_ITEMTYPE_SLIDE) return {};
  return boost::dynamic_pointer_cast<QvSlide>(spParent);
}

bool QvTrack::Get_bReference() {
  const boost::shared_ptr<QvSlide> spSlide = Get_spParentSlide();
  // The slide holds the choice, so at most one of its tracks can answer true.
  return spSlide && spSlide->Get_spReferenceTrack().get() == this;
}

// The reference is the slide's to save ("mastertrack"): a choice that changes it (a click on a
// track, the inspector's "Master:") marks the slide, or the save kept the one it had.
void QvTrack::Set_bReference(bool bReference) {
  const boost::shared_ptr<QvSlide> spSlide = Get_spParentSlide();
  // Leaves early when nothing would change, so selecting the current reference track again does
  // not mark the slide. Passing false to the track that is the reference sets the slide's
  // reference to null; no other track takes its place.
  if (!spSlide || bReference == Get_bReference()) return;
  boost::shared_ptr<QvTrack> spReference;
  if (bReference) {
    const boost::shared_ptr<QvItem> spThis = weak_from_this().lock();
    if (!spThis) return;
    spReference = boost::static_pointer_cast<QvTrack>(spThis);
  }
  spSlide->Set_spReferenceTrack(spReference);
  spSlide->Set_bModified(true);
}

// ---- Durations, beat box and geometry -----------------------------------------------------------

void QvTrack::Update_fBeatBox(double* pfCursor) {
  // The cursor is shared by the regions: each takes it in turn, and the track's box spans whatever
  // distance they moved it. If they move it from 8 to 14, the track starts at 8 and lasts 6.
  // Without regions the duration is 0 and the cursor stays.
  if (!pfCursor) return;
  const double fStart = *pfCursor;
  for (const boost::shared_ptr<QvItem>& spItem : m_vspRegions)
    if (const boost::shared_ptr<QvRegion> spRegion = boost::dynamic_pointer_cast<QvRegion>(spItem))
      spRegion->Update_fBeatBox(pfCursor);
  m_fBeat[QV_ITEMBEAT_RELATIVE_TIME] = 0.0;
  m_fBeat[QV_ITEMBEAT_TIME] = fStart;
  m_fBeat[QV_ITEMBEAT_DURATION] = *pfCursor - fStart;
  m_fBeat[QV_ITEMBEAT_VELOCITY] = QV_ITEMBEAT_VELOCITY_DEFAULT;
  m_fBeat[QV_ITEMBEAT_PAD_START] = 0.0;
  m_fBeat[QV_ITEMBEAT_PAD_END] = 0.0;
}

// Measures from beat 0 to the end of the last region in the list, so the gap before the first
// region counts as well. A last region at beat 4 that lasts 4 beats ends at 8, which is 4 seconds
// at 120 beats per minute. The list order matters: the region at the back is taken as the end.
double QvTrack::Get_fDurationSeconds() {
  const boost::shared_ptr<QvSlide> spSlide = Get_spParentSlide();
  if (!spSlide || m_vspRegions.empty()) return 0.0;
  const boost::shared_ptr<QvRegion> spLast = boost::dynamic_pointer_cast<QvRegion>(m_vspRegions.back());
  if (!spLast) return 0.0;
  return (spLast->Get_fBeat(QV_ITEMBEAT_TIME) + spLast->Get_fBeat(QV_ITEMBEAT_DURATION)) *
         QvSecondsPerBeat(spSlide->Get_nBpm());
}

// Milliseconds follow the slide's tempo and ignore fTempo; beats are then worked out from them
// with fTempo. The result therefore matches the regions' own beats only if the caller passes the
// slide's tempo. Other units give 0.
double QvTrack::Get_fDuration(qvRulerUnit eUnit, double fTempo) {
  switch (eUnit) {
    case QV_RULERUNIT_MSECS:
      return Get_fDurationSeconds() * 1000.0;
    case QV_RULERUNIT_BEATS:
      return QvMusicUtils::Get_fBeats_From_fMSecs(Get_fDuration(QV_RULERUNIT_MSECS, fTempo), fTempo);
    default:
      return 0.0;
  }
}

float QvTrack::Get_fTimelineTrack_Cy() {
  const boost::shared_ptr<QvGeometry> spGeometry = Get_spMediaEntry_Geometry();
  if (!spGeometry) return 72.0f;
  // A scene gets 36 for each kind of keyframe it uses: two kinds make 72, the same as an ordinary
  // lane, and three make 108. With none the height is 0.
  return 36.0f * static_cast<float>(spGeometry->Get_nNonEmpty_Keyframe_Types(nullptr));
}

// The pointer leads into the track's own array, so it is valid only as long as the track. An
// unknown kind gives null.
QvBBox* QvTrack::Get_pbbox(qvItemBBox eKind) {
  const int zi = static_cast<int>(eKind);
  return zi >= 0 && zi < static_cast<int>(m_bbox.size()) ? &m_bbox[zi] : nullptr;
}

// Looks up a region by id and appends its place to the path: an empty path becomes "region=2", any
// other gains ",region=2". The number is the position in the list at this moment, not one read
// from the id. If nothing matches, the path is left unchanged.
boost::shared_ptr<QvItem> QvTrack::Get_spIdOwner(const QvId& id, std::wstring* pwszPath) {
  if (id.m_eType != QV_ITEMTYPE_REGION) return {};
  for (std::size_t zi = 0; zi < m_vspRegions.size(); ++zi) {
    const boost::shared_ptr<QvItem>& spItem = m_vspRegions[zi];
    if (!boost::dynamic_pointer_cast<QvRegion>(spItem) || !(spItem->m_id == id)) continue;
    if (pwszPath) *pwszPath += (pwszPath->empty() ? L"region=" : L",region=") + std::to_wstring(zi);
    return spItem;
  }
  return {};
}

// ---- Inspector ----------------------------------------------------------------------------------

// The value entries of the track's page, each beside its label.
enum : int {
  // Each row adds its label first and its value second, so row r has its value at 2r + 1:
  // "Master:" is row 1 and its value entry 3. A row inserted in UpdateInspectorSheet moves the
  // numbers after it.
  kTrackName = 1,    // the track's name
  kTrackMaster = 3,  // whether it is the reference (master) track: No or Yes
  kTrackEdits = 5,   // how many regions it holds, shown only
  kTrackMedia = 7    // the name of its image's media entry, shown only
};

bool QvTrack::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return false;
  // The rows are built only for a sheet without pages; later calls just write fresh values into
  // them.
  if (spSheet->m_nPages == 0) {
    static const struct {
      const wchar_t* m_wszLabel;
      qvUIControl m_eControl;
    } s_rows[] = {{L"Name:", QV_UICONTROL_INPUT},
                  {L"Master:", QV_UICONTROL_POPUPBOX},
                  {L"Edits:", QV_UICONTROL_INPUT},
                  {L"Media:", QV_UICONTROL_INPUT}};
    const boost::shared_ptr<QvInspectorPage> spPage = QvInspectorPage::Get_spTempPage();
    spPage->Reset();
    spPage->m_wszTitle = L"Main";
    int ziRow = 0;
    for (const auto& row : s_rows) {
      spPage->Add_spEntry(row.m_wszLabel, QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, ziRow, 0, 1, 3);
      spPage->Add_spEntry(L"", row.m_eControl, QV_UIREFRESH_VIEW_BOXES, ziRow, 1, 3, 3);
      ++ziRow;
    }
    spSheet->Add_spPage(spPage);
    // The page comes from a static getter, so it is emptied before use and again once the sheet
    // has taken it, leaving no rows behind for the next use.
    spPage->Reset();
  }
  spSheet->m_wszTitle = bMultiple ? L"Multiple Tracks" : L"Track";
  spSheet->SetInspectorPageEntry_wsz(kTrackPage, kTrackName, Get_wszName().c_str());
  spSheet->SetInspectorPageEntry_bFileName(kTrackPage, kTrackName, true);
  spSheet->SetInspectorPageEntry_i(kTrackPage, kTrackMaster, Get_bReference() ? 1 : 0);
  if (const boost::shared_ptr<QvInspectorEntry> spMaster = spSheet->GetInspectorPageEntry(kTrackPage, kTrackMaster)) {
    // Emptied on each refresh, or the choices would pile up. Their order is their value: "No" is 0
    // and "Yes" is 1, as set above and as ApplyInspectorPageEntry reads it back.
    spMaster->m_vwszPopupEntries.clear();
    spMaster->Add_wszPopupEntry(L"No");
    spMaster->Add_wszPopupEntry(L"Yes");
  }
  spSheet->SetInspectorPageEntry_i(kTrackPage, kTrackEdits, static_cast<int>(m_vspRegions.size()));
  spSheet->SetInspectorPageEntry_b(kTrackPage, kTrackEdits, true);
  if (const boost::shared_ptr<QvMediaEntry> spEntry = Get_spImageMediaEntry()) {
    spSheet->SetInspectorPageEntry_wsz(kTrackPage, kTrackMedia, spEntry->Get_wszName().c_str());
    spSheet->SetInspectorPageEntry_b(kTrackPage, kTrackMedia, true);
  }
  return true;
}

// Acts on the master and name rows alone; other entries and pages are accepted without effect, and
// the result is true either way. With bRefill the sheet is read back from the track, so it shows
// what the track now holds and not what was typed.
bool QvTrack::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                      boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool /*bSpare*/,
                                      bool /*bFromPanel*/) {
  if (ziPage == kTrackPage && spEntry) {
    if (spEntry->m_ziEntry == kTrackMaster) Set_bReference(spEntry->m_i != 0);
    if (spEntry->m_ziEntry == kTrackName) Set_wszName(spEntry->m_wsz.c_str());
  }
  if (bRefill && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}
