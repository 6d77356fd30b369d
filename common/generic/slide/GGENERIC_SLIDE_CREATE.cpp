// What a slide is made with: a new default slide and the track that plays a media entry.
#include <boost/make_shared.hpp>

#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDECANVAS.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "geometry/GSITEM_MAKE.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_UTILS.h"

// Linear search of the track root that compares entries by pointer, so an equal but separate entry
// object does not match and the first hit wins. The null check matters: without it, a track that
// has no entry would match a null argument.
boost::shared_ptr<QvTrack> QvSlide::Get_spTrack_ByMediaEntry(const boost::shared_ptr<QvMediaEntry>& spEntry) {
  if (!spEntry) return {};
  for (const boost::shared_ptr<QvItem>& spItem : m_avspRoots[QV_SLIDEROOT_TRACK])
    if (const boost::shared_ptr<QvTrack> spTrack = boost::dynamic_pointer_cast<QvTrack>(spItem))
      if (spTrack->Get_spImageMediaEntry() == spEntry) return spTrack;
  return {};
}

// Reuses the track that already plays the entry, so dropping the same entry twice adds one track,
// and the second drop does not set the modified flag here. A null entry changes nothing and
// returns null.
boost::shared_ptr<QvTrack> QvSlide::AutoCreateTrackAfterDrop(const boost::shared_ptr<QvMediaEntry>& spEntry) {
  if (!spEntry) return {};
  if (const boost::shared_ptr<QvTrack> spTrack = Get_spTrack_ByMediaEntry(spEntry)) return spTrack;
  const boost::shared_ptr<QvTrack> spTrack = Make<QvTrack>();
  Add_spTrack(spTrack);
  spTrack->Set_spImageMediaEntry(spEntry, true);
  Set_bModified(true);
  return spTrack;
}

// Fills the slide with a verse section first, then a canvas, then the template's cells. The slide
// is only returned, not added to a document here.
boost::shared_ptr<QvSlide> QvSlide::New_spSlide_Default(qvSlideTemplate eTemplate, qvMovieResolution eResolution,
                                                         bool bPreferred) {
  const boost::shared_ptr<QvSlide> spSlide = Make<QvSlide>();
  const boost::shared_ptr<QvSection> spSection = Make<QvSection>(QV_SECTION_VERSE, 1);
  spSection->AddDefault(4, QvLibrary::Get_nInitialSectionSize(), 0, true);
  // A one-change song holds one chord: the tonic.
  if (spSection->Get_nChanges() == 1)
    if (const boost::shared_ptr<QvChange> spChange = spSection->Get_spChange(0)) {
      spChange->Set_eDegree(QV_DEGREE_I);
      spChange->Apply_eChangeHandling();
      spChange->UpdateSynchedSiblings();
    }
  spSlide->Add(spSection, false);
  spSlide->Set_bChanged_FromPreferences();
  // Valid values run from 0 to the count minus one, so both -1 and the count itself fall back.
  // This must precede the canvas, which is built from both values.
  if (eTemplate < 0 || eTemplate >= QV_SLIDETEMPLATE_COUNT) eTemplate = QV_SLIDETEMPLATE_TITLE_GUITAR;
  if (eResolution < 0 || eResolution >= QV_MOVIERESOLUTION_COUNT) eResolution = QV_MOVIERESOLUTION_HD_720P;
  const boost::shared_ptr<QvSlideCanvas> spCanvas = Make<QvSlideCanvas>(eTemplate, eResolution);
  // ApplySlideTemplate is passed neither template nor resolution, so the canvas holding them has
  // to be on the slide before that call.
  spSlide->Add(spCanvas, false);
  // The page gets its template's cells; applying the template also makes it the one the next
  // slide is offered ("General.Template", "General.Resolution"), when it is the preferred one.
  spSlide->ApplySlideTemplate(false, bPreferred);
  spSlide->Set_bModified(true);
  return spSlide;
}

// The stored choice is range-checked as a plain int before the cast; -1, for example, gives 720p,
// the same fallback New_spSlide_Default uses.
qvMovieResolution QvSlide::Get_ePreferredMovieResolution() {
  const int eResolution = QvControllerPreferences::Get_spControllerPreferences()->Get_ziChoice(L"General.Resolution");
  return eResolution >= 0 && eResolution < QV_MOVIERESOLUTION_COUNT ? static_cast<qvMovieResolution>(eResolution)
                                                                    : QV_MOVIERESOLUTION_HD_720P;
}
