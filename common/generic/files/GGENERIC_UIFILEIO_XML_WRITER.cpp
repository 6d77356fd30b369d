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
  // The slot is a static member shared by all QvUIFileIO objects, so each audio item written
  // replaces the one before: after two in a row it holds the second. It is set ahead of the
  // attributes, so it already names this item while they are written.
  QvUIFileIO::s_spParentAudio = spAudio;
  // This writer has no null test of its own and needs a real audio item. The I/O object and the
  // depth stay unnamed because an audio element uses neither; they are there so that the signature
  // fits the table below.
  QvUIFileIO::IOAudio_Write_XmlAttributes(*spAudio, pElement);
}

}  // namespace

namespace {

// The document's, the song's, the tracks', the notation's and the small items' elements; false for
// another kind.
bool Write_DocumentElement(const QvXmlBlock::qvElementWrite& w, qvItemType eType) {
  using namespace QvXmlBlock;
  // The item's kind alone picks the line, and each line ties three things together: the kind, the
  // class the item is treated as and the writer. The compiler cannot tell whether the class
  // belongs to the kind, so a new line must be checked by hand. True means that the kind has a
  // line here, not that its writer succeeded; no result comes back from the writer.
  switch (eType) {
    // GGENERIC_UIFILEIO_XML.cpp, GGENERIC_UIFILEIO_XML_SLIDE.cpp and GGENERIC_UIFILEIO_AUDIO.cpp
    case QV_ITEMTYPE_LIBRARY: WriteAs<QvLibrary>(w, Write_LIBRARY); return true;
    case QV_ITEMTYPE_PROJECT: WriteAs<QvProject>(w, Write_PROJECT); return true;
    case QV_ITEMTYPE_MEDIA_ENTRY: WriteAs<QvMediaEntry>(w, Write_MEDIAENTRY); return true;
    case QV_ITEMTYPE_SLIDE: WriteAs<QvSlide>(w, Write_SLIDE); return true;
    // Write_AUDIO is the function at the top of this file. Lookup finds the unnamed namespace
    // before the names brought in by the using directive, so it would also win over a function of
    // the same name in QvXmlBlock.
    case QV_ITEMTYPE_AUDIO: WriteAs<QvAudio>(w, Write_AUDIO); return true;
    // GGENERIC_UIFILEIO_XML_SONG.cpp
    case QV_ITEMTYPE_SECTION: WriteAs<QvSection>(w, Write_SECTION); return true;
    case QV_ITEMTYPE_CHANGE: WriteAs<QvChange>(w, Write_CHANGE); return true;
    case QV_ITEMTYPE_CHORD: WriteAs<QvChord>(w, Write_CHORD); return true;
    case QV_ITEMTYPE_PROGRESSION: WriteAs<QvProgression>(w, Write_PROGRESSION); return true;
    // The class is QvMusicPreset although the kind and the writer say only PRESET.
    case QV_ITEMTYPE_PRESET: WriteAs<QvMusicPreset>(w, Write_PRESET); return true;
    case QV_ITEMTYPE_PROGRAM: WriteAs<QvProgram>(w, Write_PROGRAM); return true;
    // GGENERIC_UIFILEIO_XML_TRACKITEMS.cpp
    case QV_ITEMTYPE_VOXLINE: WriteAs<QvVoxLine>(w, Write_VOXLINE); return true;
    case QV_ITEMTYPE_TEXT_LINE: WriteAs<QvTextLine>(w, Write_TEXTLINE); return true;
    case QV_ITEMTYPE_NOTE: WriteAs<QvNote>(w, Write_NOTE); return true;
    case QV_ITEMTYPE_MELODY: WriteAs<QvMelody>(w, Write_MELODY); return true;
    case QV_ITEMTYPE_DRUMS: WriteAs<QvDrums>(w, Write_DRUMS); return true;
    case QV_ITEMTYPE_PATTERN: WriteAs<QvPattern>(w, Write_PATTERN); return true;
    // GGENERIC_UIFILEIO_XML_NOTATION.cpp
    case QV_ITEMTYPE_NOTATION: WriteAs<QvNotation>(w, Write_NOTATION); return true;
    case QV_ITEMTYPE_STAFF: WriteAs<QvStaff>(w, Write_STAFF); return true;
    case QV_ITEMTYPE_STAFFGROUP: WriteAs<QvStaffGroup>(w, Write_STAFFGROUP); return true;
    case QV_ITEMTYPE_NOTE_GROUP: WriteAs<QvNoteGroup>(w, Write_NOTEGROUP); return true;
    case QV_ITEMTYPE_STAFFCURSOR: WriteAs<QvStaffCursor>(w, Write_STAFFCURSOR); return true;
    // The general kind name RANGE stands for a staff range; class and writer carry the longer
    // name.
    case QV_ITEMTYPE_RANGE: WriteAs<QvStaffRange>(w, Write_STAFFRANGE); return true;
    case QV_ITEMTYPE_AUTONOTATION: WriteAs<QvAutoNotation>(w, Write_AUTONOTATION); return true;
    // GGENERIC_UIFILEIO_XML_SMALL.cpp
    case QV_ITEMTYPE_EXSTEP: WriteAs<QvExStep>(w, Write_EXSTEP); return true;
    // Three kinds have similar names: EXCELL and TEXTCELL are handled in this switch, while the
    // plain CELL, a QvSlideCell, is in the scene switch.
    case QV_ITEMTYPE_EXCELL: WriteAs<QvExCell>(w, Write_EXCELL); return true;
    case QV_ITEMTYPE_TAGS: WriteAs<QvTags>(w, Write_TAGS); return true;
    case QV_ITEMTYPE_CONNECTOR: WriteAs<QvConnector>(w, Write_CONNECTOR); return true;
    case QV_ITEMTYPE_CLIP: WriteAs<QvClip>(w, Write_CLIP); return true;
    case QV_ITEMTYPE_TRACK: WriteAs<QvTrack>(w, Write_TRACK); return true;
    case QV_ITEMTYPE_REGION: WriteAs<QvRegion>(w, Write_REGION); return true;
    case QV_ITEMTYPE_TEXTSCRIPT: WriteAs<QvTextScript>(w, Write_TEXTSCRIPT); return true;
    case QV_ITEMTYPE_TEXTELEMENT: WriteAs<QvTextElement>(w, Write_TEXTELEMENT); return true;
    case QV_ITEMTYPE_TEXTCELL: WriteAs<QvTextCell>(w, Write_TEXTCELL); return true;
    // False hands the kind on to Write_SceneElement. Without this result the caller would stop
    // here and no scene, shape or page item would be written.
    default: return false;
  }
}

// The animation's, the scene's, the shapes' and the page's elements; false for another kind.
bool Write_SceneElement(const QvXmlBlock::qvElementWrite& w, qvItemType eType) {
  using namespace QvXmlBlock;
  // This switch is asked only after the first one has answered false. A kind listed in both would
  // therefore use the line in the first; the compiler reports a duplicate case within one switch,
  // but not across the two.
  switch (eType) {
    // GGENERIC_UIFILEIO_XML_ANIM.cpp
    case QV_ITEMTYPE_CHANNEL: WriteAs<QvGeoChannel>(w, Write_CHANNEL); return true;
    case QV_ITEMTYPE_POLE: WriteAs<QvGeoPole>(w, Write_POLE); return true;
    case QV_ITEMTYPE_KEYFRAME: WriteAs<QvGeoKeyframe>(w, Write_KEYFRAME); return true;
    // GGENERIC_UIFILEIO_XML_SCENE.cpp
    case QV_ITEMTYPE_CAMERA: WriteAs<QvCamera>(w, Write_CAMERA); return true;
    case QV_ITEMTYPE_ORTHO: WriteAs<QvOrtho>(w, Write_ORTHO); return true;
    case QV_ITEMTYPE_INSTRFOCUS: WriteAs<QvInstrFocus>(w, Write_INSTRFOCUS); return true;
    case QV_ITEMTYPE_GRID: WriteAs<QvGrid>(w, Write_GRID); return true;
    case QV_ITEMTYPE_LIGHT: WriteAs<QvLight>(w, Write_LIGHT); return true;
    case QV_ITEMTYPE_TRANSFORM: WriteAs<QvTransform>(w, Write_TRANSFORM); return true;
    // GGENERIC_UIFILEIO_XML_GEOMETRY.cpp
    case QV_ITEMTYPE_GEOMETRY: WriteAs<QvGeometry>(w, Write_GEOMETRY); return true;
    case QV_ITEMTYPE_MATERIAL: WriteAs<QvMaterial>(w, Write_MATERIAL); return true;
    case QV_ITEMTYPE_TEXSHAPE: WriteAs<QvTexShape>(w, Write_TEXSHAPE); return true;
    // GGENERIC_UIFILEIO_XML_SHAPES.cpp (an I/O vertex is its channels alone)
    case QV_ITEMTYPE_POINT: WriteAs<QvPoint>(w, Write_POINT); return true;
    // The item is passed as the base class QvItem, since its channels are all that is written and
    // no member of a derived class is needed.
    case QV_ITEMTYPE_IOVERTEX: WriteAs<QvItem>(w, Write_Channels); return true;
    // Curves and surfaces use the classes QvNuCurve and QvNuSurf, whose names differ from their
    // kinds.
    case QV_ITEMTYPE_CURVE: WriteAs<QvNuCurve>(w, Write_CURVE); return true;
    case QV_ITEMTYPE_SURFACE: WriteAs<QvNuSurf>(w, Write_SURFACE); return true;
    case QV_ITEMTYPE_POLYMESH: WriteAs<QvPolyMesh>(w, Write_POLYMESH); return true;
    // GGENERIC_UIFILEIO_XML_PAGE.cpp
    case QV_ITEMTYPE_CANVAS: WriteAs<QvSlideCanvas>(w, Write_CANVAS); return true;
    case QV_ITEMTYPE_CELL: WriteAs<QvSlideCell>(w, Write_CELL); return true;
    // Nobody acts on this false: the caller drops it, and that is how a kind without a line ends
    // up writing nothing and raising no error.
    default: return false;
  }
}

}  // namespace

// Writes one item by trying the two switches in turn. A chord matches in the first, which returns
// true, and the second is never entered. A camera falls to the first switch's default, gets false,
// and is then matched by the second, which calls Write_CAMERA.
void QvUIFileIO::IOItem_Write_XmlElement(const boost::shared_ptr<QvItem>& spItem, QvXmlOut* pElement, int iDepth) {
  // A missing item or element is skipped silently, so callers may pass an empty pointer. The test
  // must come first because the item's kind is read through the pointer below.
  if (!spItem || !pElement) return;
  // The four values are bound by position, so their order here must follow the order of the fields
  // in qvElementWrite. The record is local to this call and serves both switches.
  const QvXmlBlock::qvElementWrite w{*this, spItem, pElement, iDepth};
  // The kind comes from the item itself, so a caller cannot pass one that disagrees with it. The
  // negation is what makes the second switch a fallback.
  if (!Write_DocumentElement(w, spItem->Get_eItemType())) Write_SceneElement(w, spItem->Get_eItemType());
}
