// What the vocabulary blocks of the native XML files share, inside the file service only: an
// attribute as the blocks see it, the small storing and reading helpers, the child writer, the
// writer of each kind's element (named by the element writer's kind table,
// GGENERIC_UIFILEIO_XML_WRITER.cpp) and the readers of the block files (song, track items, small
// items, animation, notation, scene, geometry, shapes, page).
#pragma once

#include <boost/shared_ptr.hpp>

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "generic/files/GGENERIC_UIFILEIO_XML.h"
#include "geometry/GSITEM.h"

class QvAudio;
class QvAutoNotation;
class QvCamera;
class QvChange;
class QvChord;
class QvClip;
class QvConnector;
class QvDrums;
class QvExCell;
class QvExStep;
class QvGeoChannel;
class QvGeoKeyframe;
class QvGeoPole;
class QvGeometry;
class QvGrid;
class QvInstrFocus;
class QvLibrary;
class QvLight;
class QvMaterial;
class QvMediaEntry;
class QvMelody;
class QvMusicPreset;
class QvNotation;
class QvNote;
class QvNoteGroup;
class QvNuCurve;
class QvNuSurf;
class QvOrtho;
class QvPattern;
class QvPoint;
class QvPolyMesh;
class QvProgram;
class QvProgression;
class QvProject;
class QvRegion;
class QvSection;
class QvSlide;
class QvSlideCanvas;
class QvSlideCell;
class QvStaff;
class QvStaffCursor;
class QvStaffGroup;
class QvStaffRange;
class QvTags;
class QvTexShape;
class QvTextCell;
class QvTextElement;
class QvTextLine;
class QvTextScript;
class QvTrack;
class QvTransform;
class QvVector4f;
class QvVoxLine;
class QvUIFileIO;
class QvXmlOut;
namespace pugi {
class xml_node;
}  // namespace pugi

namespace QvXmlBlock {

// One attribute: the name in lower case, the value as it stands (UTF-8) and as wide text. Most
// values are numbers read from the UTF-8 bytes: the wide text is decoded only for a reader that
// asks for it, once. Name and value are seen in the parsed document, valid while it lives.
struct qvXmlAttribute {
  qvXmlAttribute() = default;
  // A copy (a list that grows copies its attributes) sees its own lowered name, not the room the
  // original's name had.
  qvXmlAttribute(const qvXmlAttribute& other) { *this = other; }
  qvXmlAttribute& operator=(const qvXmlAttribute& other);
  std::string_view szName;
  std::string_view szValue;
  const std::wstring& wszValue() const;
  // Inline over views: each reader asks up to dozens of names per attribute, and a known name's
  // length is then folded at compile time, so most names are refused on their length alone.
  bool Is(std::string_view svKnown) const { return std::string_view(szName) == svKnown; }
  bool Contains(std::string_view svKnown) const {
    return std::string_view(szName).find(svKnown) != std::string_view::npos;
  }
  // Takes the name (lowered) and the value of a parsed attribute, in the room the strings have.
  void Assign(const char* szRawName, const char* szRawValue);

private:
  std::string m_szLoweredName;
  bool m_bOwnName = false;
  mutable std::wstring m_wszValue;
  mutable bool m_bDecoded = false;
};
using qvXmlAttributes = std::vector<qvXmlAttribute>;

// The element's attributes in document order; the second form fills a list kept from an earlier
// element, whose strings keep their room.
qvXmlAttributes Get_vAttributes(pugi::xml_node element);
void Get_vAttributes(pugi::xml_node element, qvXmlAttributes& vAttributes);

// Hands each attribute to the reader of the item's class; an item of the type but not of the
// class has nothing to set. Always true: the type was this block's.
template <class T, class F>
bool ReadEach(const qvXmlAttributes& vAttributes, const boost::shared_ptr<QvItem>& spItem, F read) {
  const boost::shared_ptr<T> sp = boost::dynamic_pointer_cast<T>(spItem);
  if (!sp) return true;
  for (const qvXmlAttribute& a : vAttributes) read(*sp, a);
  return true;
}

// What the element writer hands on for one item: the service, the item, its element and depth.
struct qvElementWrite {
  QvUIFileIO& io;
  const boost::shared_ptr<QvItem>& spItem;
  QvXmlOut* pElement;
  int iDepth;
};

// The writing twin of ReadEach: hands the item to the writer of its class, in the form that writer
// takes (the pointer for writers that keep the item as a parent, the service and depth for writers
// of children); an item of the type but not of the class writes nothing.
template <class T, class F>
void WriteAs(const qvElementWrite& w, F write) {
  const boost::shared_ptr<T> sp = boost::dynamic_pointer_cast<T>(w.spItem);
  if (!sp) return;
  if constexpr (std::is_invocable_v<F, QvUIFileIO&, const boost::shared_ptr<T>&, QvXmlOut*, int>)
    write(w.io, sp, w.pElement, w.iDepth);
  else if constexpr (std::is_invocable_v<F, QvUIFileIO&, T&, QvXmlOut*, int>)
    write(w.io, *sp, w.pElement, w.iDepth);
  else
    write(*sp, w.pElement);
}

// Stores a value that differs and marks the item modified; an equal one changes nothing.
template <class T>
void Store(QvItem& item, T& field, const T& value, bool bMark = true) {
  if (field == value) return;
  field = value;
  if (bMark) item.Set_bModified(true);
}

// An enum number inside 0 .. nCount - 1: a number outside its enum is no value of it.
template <class E>
bool Read_EnumNumber(const qvXmlAttribute& a, int nCount, E* peValue) {
  int i = 0;
  if (!QvXmlValue::Read_Integer(a.szValue, &i) || i < 0 || i >= nCount) return false;
  *peValue = static_cast<E>(i);
  return true;
}

// A list of finite floating values; false, nothing read, when one is not.
bool Read_FloatList(const qvXmlAttribute& a, std::vector<float>* pvfValues);

// A floating value rounded to single precision, as the page and animation items keep theirs.
bool Read_Single(const qvXmlAttribute& a, float* pfValue);
// The same held as a double, as the scene items keep their file values.
bool Read_SingleAsDouble(const qvXmlAttribute& a, double* pfValue);
// A vector text read into (0, 0, 0, 1); false, the output untouched, when it is none.
bool Read_Vector(const qvXmlAttribute& a, QvVector4f* pvValue);
void Write_Vector(QvXmlOut* pElement, const char* szName, const QvVector4f& vValue);

// Appends a child element of the name and writes the child into it, one level deeper.
void Write_Child(QvUIFileIO& io, const boost::shared_ptr<QvItem>& spChild, std::string_view szName,
                 QvXmlOut* pParent, int iDepth);
// The same, named by the item's type and the section track (the song's per-track names).
void Write_TrackChild(QvUIFileIO& io, const boost::shared_ptr<QvItem>& spChild, qvSectionTrack eTrack,
                      QvXmlOut* pParent, int iDepth);
// "nchannels" and the item's animation channels.
void Write_Channels(QvUIFileIO& io, const boost::shared_ptr<QvItem>& spItem, QvXmlOut* pElement, int iDepth);

// ---- Writers of one kind's element, by block file ----------------------------------------------
// The library, the project and the media entry (GGENERIC_UIFILEIO_XML.cpp).
void Write_LIBRARY(QvUIFileIO& io, QvLibrary& library, QvXmlOut* pElement, int iDepth);
void Write_PROJECT(QvUIFileIO& io, const boost::shared_ptr<QvProject>& spProject, QvXmlOut* pElement, int iDepth);
void Write_MEDIAENTRY(QvUIFileIO& io, QvMediaEntry& entry, QvXmlOut* pElement, int iDepth);
// The slide element, root of a slide file.
void Write_SLIDE(QvUIFileIO& io, const boost::shared_ptr<QvSlide>& spSlide, QvXmlOut* pElement, int iDepth);
// Sections, changes, chords, progressions, presets and programs.
void Write_SECTION(QvUIFileIO& io, QvSection& section, QvXmlOut* pElement, int iDepth);
void Write_CHANGE(QvUIFileIO& io, QvChange& change, QvXmlOut* pElement, int iDepth);
void Write_CHORD(QvChord& chord, QvXmlOut* pElement);
void Write_PROGRESSION(QvUIFileIO& io, QvProgression& progression, QvXmlOut* pElement, int iDepth);
void Write_PRESET(QvMusicPreset& preset, QvXmlOut* pElement);
void Write_PROGRAM(QvProgram& program, QvXmlOut* pElement);
// Vox lines, lyric lines, notes, melodies, drums and patterns.
void Write_VOXLINE(QvUIFileIO& io, QvVoxLine& voxLine, QvXmlOut* pElement, int iDepth);
void Write_TEXTLINE(QvTextLine& line, QvXmlOut* pElement);
void Write_NOTE(QvNote& note, QvXmlOut* pElement);
void Write_MELODY(QvUIFileIO& io, QvMelody& melody, QvXmlOut* pElement, int iDepth);
void Write_DRUMS(QvUIFileIO& io, QvDrums& drums, QvXmlOut* pElement, int iDepth);
void Write_PATTERN(QvPattern& pattern, QvXmlOut* pElement);
// The notation (the parent its staves' children are written against), its staves, staff groups,
// note groups, staff cursors, ranges and auto-notation.
void Write_NOTATION(QvUIFileIO& io, const boost::shared_ptr<QvNotation>& spNotation, QvXmlOut* pElement,
                    int iDepth);
void Write_STAFF(QvUIFileIO& io, QvStaff& staff, QvXmlOut* pElement, int iDepth);
void Write_STAFFGROUP(QvUIFileIO& io, QvStaffGroup& group, QvXmlOut* pElement, int iDepth);
void Write_NOTEGROUP(QvNoteGroup& group, QvXmlOut* pElement);
void Write_STAFFCURSOR(QvStaffCursor& cursor, QvXmlOut* pElement);
void Write_STAFFRANGE(QvStaffRange& range, QvXmlOut* pElement);
void Write_AUTONOTATION(QvAutoNotation& autoNotation, QvXmlOut* pElement);
// Exercise steps and cells, tags, connectors, clips, tracks, regions and the text items.
void Write_EXSTEP(QvUIFileIO& io, QvExStep& step, QvXmlOut* pElement, int iDepth);
void Write_EXCELL(QvExCell& cell, QvXmlOut* pElement);
void Write_TAGS(QvTags& tags, QvXmlOut* pElement);
void Write_CONNECTOR(QvConnector& connector, QvXmlOut* pElement);
void Write_CLIP(QvClip& clip, QvXmlOut* pElement);
void Write_TRACK(QvUIFileIO& io, QvTrack& track, QvXmlOut* pElement, int iDepth);
void Write_REGION(QvRegion& region, QvXmlOut* pElement);
void Write_TEXTSCRIPT(QvUIFileIO& io, QvTextScript& script, QvXmlOut* pElement, int iDepth);
void Write_TEXTELEMENT(QvTextElement& element, QvXmlOut* pElement);
void Write_TEXTCELL(QvTextCell& cell, QvXmlOut* pElement);
// Animation channels, poles and keyframes.
void Write_CHANNEL(QvUIFileIO& io, QvGeoChannel& channel, QvXmlOut* pElement, int iDepth);
void Write_POLE(QvGeoPole& pole, QvXmlOut* pElement);
void Write_KEYFRAME(QvGeoKeyframe& keyframe, QvXmlOut* pElement);
// Cameras, orthographic views, instrument focus presets, grids, lights and transforms.
void Write_CAMERA(QvUIFileIO& io, const boost::shared_ptr<QvCamera>& spCamera, QvXmlOut* pElement, int iDepth);
void Write_ORTHO(QvOrtho& ortho, QvXmlOut* pElement);
void Write_INSTRFOCUS(QvInstrFocus& focus, QvXmlOut* pElement);
void Write_GRID(QvGrid& grid, QvXmlOut* pElement);
void Write_LIGHT(QvUIFileIO& io, const boost::shared_ptr<QvLight>& spLight, QvXmlOut* pElement, int iDepth);
void Write_TRANSFORM(QvUIFileIO& io, const boost::shared_ptr<QvTransform>& spTransform, QvXmlOut* pElement,
                     int iDepth);
// Geometries, materials and texture shapes.
void Write_GEOMETRY(QvUIFileIO& io, const boost::shared_ptr<QvGeometry>& spGeometry, QvXmlOut* pElement,
                    int iDepth);
void Write_MATERIAL(QvUIFileIO& io, const boost::shared_ptr<QvMaterial>& spMaterial, QvXmlOut* pElement,
                    int iDepth);
void Write_TEXSHAPE(QvUIFileIO& io, const boost::shared_ptr<QvTexShape>& spShape, QvXmlOut* pElement, int iDepth);
// Points, curves, surfaces and meshes (an I/O vertex writes its channels alone).
void Write_POINT(QvUIFileIO& io, const boost::shared_ptr<QvPoint>& spPoint, QvXmlOut* pElement, int iDepth);
void Write_CURVE(QvUIFileIO& io, const boost::shared_ptr<QvNuCurve>& spCurve, QvXmlOut* pElement, int iDepth);
void Write_SURFACE(QvUIFileIO& io, const boost::shared_ptr<QvNuSurf>& spSurface, QvXmlOut* pElement, int iDepth);
void Write_POLYMESH(QvUIFileIO& io, const boost::shared_ptr<QvPolyMesh>& spMesh, QvXmlOut* pElement, int iDepth);
// The slide canvas and its cells.
void Write_CANVAS(QvUIFileIO& io, const boost::shared_ptr<QvSlideCanvas>& spCanvas, QvXmlOut* pElement, int iDepth);
void Write_CELL(QvUIFileIO& io, const boost::shared_ptr<QvSlideCell>& spCell, QvXmlOut* pElement, int iDepth);

// ---- Entry points of the block files: false when the item's type is none of the file's -------
// GGENERIC_UIFILEIO_XML_SONG.cpp: sections, changes, chords, progressions, presets and programs.
bool Read_Song(const qvXmlAttributes& vAttributes, const boost::shared_ptr<QvItem>& spItem);
// GGENERIC_UIFILEIO_XML_TRACKITEMS.cpp: vox lines, lyric lines, notes, melodies, drums and patterns.
bool Read_TrackItems(pugi::xml_node element, const qvXmlAttributes& vAttributes,
                     const boost::shared_ptr<QvItem>& spItem);
// GGENERIC_UIFILEIO_XML_SMALL.cpp: exercise steps and cells, tags, connectors, clips, tracks, regions,
// audio and text items.
bool Read_SmallItems(const qvXmlAttributes& vAttributes, const boost::shared_ptr<QvItem>& spItem);
// GGENERIC_UIFILEIO_XML_ANIM.cpp: animation channels, poles and keyframes.
bool Read_Anim(const qvXmlAttributes& vAttributes, const boost::shared_ptr<QvItem>& spItem);
// GGENERIC_UIFILEIO_XML_NOTATION.cpp: the notation, its staves, staff groups, note groups and staff
// cursors.
bool Read_Notation(const qvXmlAttributes& vAttributes, const boost::shared_ptr<QvItem>& spItem);
// GGENERIC_UIFILEIO_XML_SCENE.cpp: cameras, orthographic views, instrument focus presets, grids,
// lights and transforms.
bool Read_Scene(const qvXmlAttributes& vAttributes, const boost::shared_ptr<QvItem>& spItem);
// GGENERIC_UIFILEIO_XML_GEOMETRY.cpp: geometries, materials and texture shapes.
bool Read_Geometry(const qvXmlAttributes& vAttributes, const boost::shared_ptr<QvItem>& spItem);
// GGENERIC_UIFILEIO_XML_SHAPES.cpp: points, I/O vertices, curves, surfaces and meshes.
bool Read_Shapes(const qvXmlAttributes& vAttributes, const boost::shared_ptr<QvItem>& spItem);
// The scene file being read, which the shapes' messages name; empty outside a read. Main thread.
class QvScopeShapesFile {
public:
  explicit QvScopeShapesFile(const std::wstring& wszPath);
  ~QvScopeShapesFile();
  QvScopeShapesFile(const QvScopeShapesFile&) = delete;
  QvScopeShapesFile& operator=(const QvScopeShapesFile&) = delete;
  static const std::wstring& Get_wszPath();

private:
  std::wstring m_wszWas;
};
// The top scene whose blocks are being written, held for the length of its element; null
// outside one (a slide's file). Main thread.
QvGeometry* Get_pWrittenScene();
// GGENERIC_UIFILEIO_XML_SLIDE.cpp: the slide element, root of a slide file.
bool Read_SLIDE(QvSlide& slide, const qvXmlAttribute& a);
// GGENERIC_UIFILEIO_XML_PAGE.cpp: the slide canvas and its cells.
bool Read_Page(const qvXmlAttributes& vAttributes, const boost::shared_ptr<QvItem>& spItem);

}  // namespace QvXmlBlock
