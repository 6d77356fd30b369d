// The element writer of the native XML files: one line per item kind names the block file's
// writer of its element, so that a new kind is added here and in its block, nowhere else. Kinds
// without a line (snippets, kinds no file keeps) write nothing.
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/files/GGENERIC_UIFILEIO_XML_BLOCKS.h"

#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/document/GGENERIC_TRACK_REGION.h"
#include "generic/items/GGENERIC_CLIP.h"
#include "generic/items/GGENERIC_EXERCISE.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "generic/slide/GGENERIC_TEXTCELL.h"
#include "generic/slide/GGENERIC_TEXTELEMENT.h"
#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_CHANNEL.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_GRID.h"
#include "geometry/GGEO_INSTRFOCUS.h"
#include "geometry/GGEO_KEYFRAME.h"
#include "geometry/GGEO_LIGHT.h"
#include "geometry/GGEO_MATERIAL.h"
#include "geometry/GGEO_NURBS.h"
#include "geometry/GGEO_ORTHO.h"
#include "geometry/GGEO_POINT.h"
#include "geometry/GGEO_POLE.h"
#include "geometry/GGEO_POLYMESH.h"
#include "geometry/GGEO_TEXSHAPE.h"
#include "geometry/GGEO_TRANSFORM.h"
#include "music/GMUSIC_AUTONOTATION.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_CONNECTOR.h"
#include "music/GMUSIC_DRUMS.h"
#include "music/GMUSIC_MELODY.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_NOTEGROUP.h"
#include "music/GMUSIC_PATTERN.h"
#include "music/GMUSIC_PRESET.h"
#include "music/GMUSIC_PROGRAM.h"
#include "music/GMUSIC_PROGRESSION.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_STAFF.h"
#include "music/GMUSIC_STAFFCURSOR.h"
#include "music/GMUSIC_STAFFGROUP.h"
#include "music/GMUSIC_TAGS.h"
#include "music/GMUSIC_TEXTLINE.h"
#include "music/GMUSIC_TEXTSCRIPT.h"
#include "music/GMUSIC_VOXLINE.h"
#include "sound/GSOUND_AUDIO.h"

namespace {

// The audio item is kept as the parent its side-car is read back against.
void Write_AUDIO(QvUIFileIO&, const boost::shared_ptr<QvAudio>& spAudio, QvXmlOut* pElement, int) {
  QvUIFileIO::s_spParentAudio = spAudio;
  QvUIFileIO::IOAudio_Write_XmlAttributes(*spAudio, pElement);
}

}  // namespace

void QvUIFileIO::IOItem_Write_XmlElement(const boost::shared_ptr<QvItem>& spItem, QvXmlOut* pElement, int iDepth) {
  if (!spItem || !pElement) return;
  using namespace QvXmlBlock;
  const qvElementWrite w{*this, spItem, pElement, iDepth};
  switch (spItem->Get_eItemType()) {
    // GGENERIC_UIFILEIO_XML.cpp, GGENERIC_UIFILEIO_XML_SLIDE.cpp and GGENERIC_UIFILEIO_AUDIO.cpp
    case QV_ITEMTYPE_LIBRARY: return WriteAs<QvLibrary>(w, Write_LIBRARY);
    case QV_ITEMTYPE_PROJECT: return WriteAs<QvProject>(w, Write_PROJECT);
    case QV_ITEMTYPE_MEDIA_ENTRY: return WriteAs<QvMediaEntry>(w, Write_MEDIAENTRY);
    case QV_ITEMTYPE_SLIDE: return WriteAs<QvSlide>(w, Write_SLIDE);
    case QV_ITEMTYPE_AUDIO: return WriteAs<QvAudio>(w, Write_AUDIO);
    // GGENERIC_UIFILEIO_XML_SONG.cpp
    case QV_ITEMTYPE_SECTION: return WriteAs<QvSection>(w, Write_SECTION);
    case QV_ITEMTYPE_CHANGE: return WriteAs<QvChange>(w, Write_CHANGE);
    case QV_ITEMTYPE_CHORD: return WriteAs<QvChord>(w, Write_CHORD);
    case QV_ITEMTYPE_PROGRESSION: return WriteAs<QvProgression>(w, Write_PROGRESSION);
    case QV_ITEMTYPE_PRESET: return WriteAs<QvMusicPreset>(w, Write_PRESET);
    case QV_ITEMTYPE_PROGRAM: return WriteAs<QvProgram>(w, Write_PROGRAM);
    // GGENERIC_UIFILEIO_XML_TRACKITEMS.cpp
    case QV_ITEMTYPE_VOXLINE: return WriteAs<QvVoxLine>(w, Write_VOXLINE);
    case QV_ITEMTYPE_TEXT_LINE: return WriteAs<QvTextLine>(w, Write_TEXTLINE);
    case QV_ITEMTYPE_NOTE: return WriteAs<QvNote>(w, Write_NOTE);
    case QV_ITEMTYPE_MELODY: return WriteAs<QvMelody>(w, Write_MELODY);
    case QV_ITEMTYPE_DRUMS: return WriteAs<QvDrums>(w, Write_DRUMS);
    case QV_ITEMTYPE_PATTERN: return WriteAs<QvPattern>(w, Write_PATTERN);
    // GGENERIC_UIFILEIO_XML_NOTATION.cpp
    case QV_ITEMTYPE_NOTATION: return WriteAs<QvNotation>(w, Write_NOTATION);
    case QV_ITEMTYPE_STAFF: return WriteAs<QvStaff>(w, Write_STAFF);
    case QV_ITEMTYPE_STAFFGROUP: return WriteAs<QvStaffGroup>(w, Write_STAFFGROUP);
    case QV_ITEMTYPE_NOTE_GROUP: return WriteAs<QvNoteGroup>(w, Write_NOTEGROUP);
    case QV_ITEMTYPE_STAFFCURSOR: return WriteAs<QvStaffCursor>(w, Write_STAFFCURSOR);
    case QV_ITEMTYPE_RANGE: return WriteAs<QvStaffRange>(w, Write_STAFFRANGE);
    case QV_ITEMTYPE_AUTONOTATION: return WriteAs<QvAutoNotation>(w, Write_AUTONOTATION);
    // GGENERIC_UIFILEIO_XML_SMALL.cpp
    case QV_ITEMTYPE_EXSTEP: return WriteAs<QvExStep>(w, Write_EXSTEP);
    case QV_ITEMTYPE_EXCELL: return WriteAs<QvExCell>(w, Write_EXCELL);
    case QV_ITEMTYPE_TAGS: return WriteAs<QvTags>(w, Write_TAGS);
    case QV_ITEMTYPE_CONNECTOR: return WriteAs<QvConnector>(w, Write_CONNECTOR);
    case QV_ITEMTYPE_CLIP: return WriteAs<QvClip>(w, Write_CLIP);
    case QV_ITEMTYPE_TRACK: return WriteAs<QvTrack>(w, Write_TRACK);
    case QV_ITEMTYPE_REGION: return WriteAs<QvRegion>(w, Write_REGION);
    case QV_ITEMTYPE_TEXTSCRIPT: return WriteAs<QvTextScript>(w, Write_TEXTSCRIPT);
    case QV_ITEMTYPE_TEXTELEMENT: return WriteAs<QvTextElement>(w, Write_TEXTELEMENT);
    case QV_ITEMTYPE_TEXTCELL: return WriteAs<QvTextCell>(w, Write_TEXTCELL);
    // GGENERIC_UIFILEIO_XML_ANIM.cpp
    case QV_ITEMTYPE_CHANNEL: return WriteAs<QvGeoChannel>(w, Write_CHANNEL);
    case QV_ITEMTYPE_POLE: return WriteAs<QvGeoPole>(w, Write_POLE);
    case QV_ITEMTYPE_KEYFRAME: return WriteAs<QvGeoKeyframe>(w, Write_KEYFRAME);
    // GGENERIC_UIFILEIO_XML_SCENE.cpp
    case QV_ITEMTYPE_CAMERA: return WriteAs<QvCamera>(w, Write_CAMERA);
    case QV_ITEMTYPE_ORTHO: return WriteAs<QvOrtho>(w, Write_ORTHO);
    case QV_ITEMTYPE_INSTRFOCUS: return WriteAs<QvInstrFocus>(w, Write_INSTRFOCUS);
    case QV_ITEMTYPE_GRID: return WriteAs<QvGrid>(w, Write_GRID);
    case QV_ITEMTYPE_LIGHT: return WriteAs<QvLight>(w, Write_LIGHT);
    case QV_ITEMTYPE_TRANSFORM: return WriteAs<QvTransform>(w, Write_TRANSFORM);
    // GGENERIC_UIFILEIO_XML_GEOMETRY.cpp
    case QV_ITEMTYPE_GEOMETRY: return WriteAs<QvGeometry>(w, Write_GEOMETRY);
    case QV_ITEMTYPE_MATERIAL: return WriteAs<QvMaterial>(w, Write_MATERIAL);
    case QV_ITEMTYPE_TEXSHAPE: return WriteAs<QvTexShape>(w, Write_TEXSHAPE);
    // GGENERIC_UIFILEIO_XML_SHAPES.cpp (an I/O vertex is its channels alone)
    case QV_ITEMTYPE_POINT: return WriteAs<QvPoint>(w, Write_POINT);
    case QV_ITEMTYPE_IOVERTEX: return WriteAs<QvItem>(w, Write_Channels);
    case QV_ITEMTYPE_CURVE: return WriteAs<QvNuCurve>(w, Write_CURVE);
    case QV_ITEMTYPE_SURFACE: return WriteAs<QvNuSurf>(w, Write_SURFACE);
    case QV_ITEMTYPE_POLYMESH: return WriteAs<QvPolyMesh>(w, Write_POLYMESH);
    // GGENERIC_UIFILEIO_XML_PAGE.cpp
    case QV_ITEMTYPE_CANVAS: return WriteAs<QvSlideCanvas>(w, Write_CANVAS);
    case QV_ITEMTYPE_CELL: return WriteAs<QvSlideCell>(w, Write_CELL);
    default: return;
  }
}
