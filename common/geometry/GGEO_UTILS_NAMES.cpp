// The display names of the geometry enums. Each function keeps its own table, built on first use
// (the runtime guards that first fill) and only read afterwards; callers get a copy of the entry.
//
// Sections:
// ---- Animation channels and keyframes ----
// ---- Textures, materials, lights and colours ----
// ---- Geometry kinds, shapes and vertex records ----
// ---- Modeler vocabulary ----
// ---- Views and interaction modes ----
// ---- SVG vocabulary ----
#include <cstddef>

#include "geometry/GGEO_UTILS.h"
#include "geometry/QvInspectorSheet.h"

namespace {

// A value past the end of its table (from a damaged document, say) gives "" instead of reading off it.
template <std::size_t N>
std::wstring NameOf(const std::wstring (&names)[N], int e) {
  // For a table of four names, 3 gives the last name, while 4 and -1 both give the empty string.
  // The sign is tested first, so the cast to an unsigned type only sees values that it keeps
  // unchanged. N is deduced from the array, so no caller passes a length that could go stale.
  if (e < 0 || static_cast<std::size_t>(e) >= N) return std::wstring();
  return names[e];
}

}  // namespace

// ---- Animation channels and keyframes ----

std::wstring QvGeoUtils::Get_wszGeoChannel(qvGeoChannel e) {
  // The value of the channel is its position in the table, so the order here must follow the enum.
  // After "Anything" at 0 come blocks of three axes: Pos at 1 to 3, Target at 4 to 6, and so on up
  // to Scale at 19 to 21. "Scale Uniform" stands alone at 22, then five colour blocks of R, G, B,
  // A run from 23 to 42. Channel 24 thus gives "Color G".
  static const std::wstring s_names[] = {
      L"Anything",       L"Pos X",          L"Pos Y",          L"Pos Z",          L"Target X",       L"Target Y",
      L"Target Z",       L"Up X",           L"Up Y",           L"Up Z",           L"Dir X",          L"Dir Y",
      L"Dir Z",          L"Trans X",        L"Trans Y",        L"Trans Z",        L"Rot X",          L"Rot Y",
      L"Rot Z",          L"Scale X",        L"Scale Y",        L"Scale Z",        L"Scale Uniform",  L"Color R",
      L"Color G",        L"Color B",        L"Color A",        L"Color Fill R",   L"Color Fill G",   L"Color Fill B",
      L"Color Fill A",   L"Color Stroke R", L"Color Stroke G", L"Color Stroke B", L"Color Stroke A", L"Color Grad01 R",
      L"Color Grad01 G", L"Color Grad01 B", L"Color Grad01 A", L"Color Grad02 R", L"Color Grad02 G", L"Color Grad02 B",
      L"Color Grad02 A"};
  // The array takes its length from its initialisers, so a channel added without a name, or the
  // reverse, stops the build here. Only the count is checked: two swapped names would still
  // compile and show the wrong text.
  static_assert(sizeof(s_names) / sizeof(s_names[0]) == QV_NUM_GEO_CHANNELS, "one name per channel");
  return NameOf(s_names, e);
}

// From "Position" to "Scale" the groups follow the order of the axis blocks in the channel table,
// and the colour groups follow its colour blocks. "All" and "Single" come first and have no block
// of their own there.
std::wstring QvGeoUtils::Get_wszChannelGroup(qvChannelGroup e) {
  // "Translaion" is the text users and stored presets know.
  static const std::wstring s_names[] = {L"All",        L"Single",       L"Position",    L"Target",     L"Up",
                                         L"Direction",  L"Translaion",   L"Rotation",    L"Scale",      L"Color",
                                         L"Color Fill", L"Color Stroke", L"Gradient 01", L"Gradient 02"};
  // A new group needs its name at the matching position as well as a raised count, since this
  // compares lengths and not order.
  static_assert(sizeof(s_names) / sizeof(s_names[0]) == QV_NUM_CHANNEL_GROUPS, "one name per group");
  return NameOf(s_names, e);
}

std::wstring QvGeoUtils::Get_wszGeoLerp(qvGeoLerp e) {
  // No count check guards this table. A value added to the enum without a name here still builds,
  // and its callers get the empty string at run time. The same holds for the other tables below
  // that have no static_assert.
  static const std::wstring s_names[] = {L"Linear", L"Cosine", L"Cubic"};
  return NameOf(s_names, e);
}

std::wstring QvGeoUtils::Get_wszGeoSource(qvGeoSource e) {
  // "Nil" is the real name of value 0. It differs from the empty string, which means that the
  // value has no entry at all.
  static const std::wstring s_names[] = {L"Nil", L"Float", L"Double", L"Bool"};
  return NameOf(s_names, e);
}

std::wstring QvGeoUtils::Get_wszKeyframe(qvKeyframe e) {
  // Seven kinds, with "Music" at 6 as the last. A new kind belongs at the end, because a name put
  // in the middle shifts the text of each one after it.
  static const std::wstring s_names[] = {L"Camera", L"Transform", L"Light", L"Volume", L"Color", L"Cell", L"Music"};
  return NameOf(s_names, e);
}

std::wstring QvGeoUtils::Get_wszGeoEndBehavior(qvGeoEndBehavior e) {
  // The second name is a single word without spaces, unlike most display names here, so code that
  // compares the text must match it exactly.
  static const std::wstring s_names[] = {L"Stop", L"ClearAndRepeat"};
  return NameOf(s_names, e);
}

// ---- Textures, materials, lights and colours ----

std::wstring QvGeoUtils::Get_wszTexFunction(qvTexFunction e) {
  // The names are those of the classic OpenGL texture environment modes, which decide how a texel
  // combines with the colour of the surface under it.
  static const std::wstring s_names[] = {L"Modulate", L"Decal", L"Blend", L"Replace"};
  return NameOf(s_names, e);
}

std::wstring QvGeoUtils::Get_wszTexRepeat(qvTexRepeat e) {
  // With Clamp, coordinates outside 0 to 1 stick to the edge of the image; with Repeat, only their
  // fractional part counts, so 1.25 samples the same place as 0.25.
  static const std::wstring s_names[] = {L"Clamp", L"Repeat"};
  return NameOf(s_names, e);
}

std::wstring QvGeoUtils::Get_wszTexMinFilter(qvTexMinFilter e) {
  // In the mipmap names the first word tells how texels are picked within one level, and the last
  // word tells how levels are combined. "Linear MipMap Nearest" at 3 therefore smooths inside the
  // single closest level, and "Linear MipMap Linear" at 5 also blends two levels. The first two
  // entries use no mipmaps.
  static const std::wstring s_names[] = {L"Nearest",
                                         L"Linear",
                                         L"Nearest MipMap Nearest",
                                         L"Linear MipMap Nearest",
                                         L"Nearest MipMap Linear",
                                         L"Linear MipMap Linear"};
  return NameOf(s_names, e);
}

std::wstring QvGeoUtils::Get_wszTexMagFilter(qvTexMagFilter e) {
  // Magnification has no use for smaller mipmap levels, so this table stops at the two plain
  // filters. They hold the same positions, 0 and 1, as in the minification table.
  static const std::wstring s_names[] = {L"Nearest", L"Linear"};
  return NameOf(s_names, e);
}

std::wstring QvGeoUtils::Get_wszTexShape(qvTexShape e) {
  // "Parametric" at 5 is the last entry, and 6 already gives the empty string.
  static const std::wstring s_names[] = {L"Plane", L"Cube", L"Cylinder", L"Sphere", L"Axis BBox", L"Parametric"};
  return NameOf(s_names, e);
}

std::wstring QvGeoUtils::Get_wszTexFitting(qvTexFitting e) {
  static const std::wstring s_names[] = {L"Uniform", L"Tight"};
  return NameOf(s_names, e);
}

std::wstring QvGeoUtils::Get_wszTexture(qvTexture e) {
  // These name the role a texture plays in a material. "Diffuse", "Specular" and "Ambient" match
  // the usual terms of a lighting model, while "Reflection" and "Bump" follow at 3 and 4.
  static const std::wstring s_names[] = {L"Diffuse", L"Specular", L"Ambient", L"Reflection", L"Bump"};
  return NameOf(s_names, e);
}

std::wstring QvGeoUtils::Get_wszDefaultMaterial(qvDefaultMaterial e) {
  // The same four words also occur in the palette table of Get_wszColorIndex, but at other
  // positions: "Green" is 2 here and 5 there. A value of one enum must not be passed on as the
  // other.
  static const std::wstring s_names[] = {L"White", L"Red", L"Green", L"Blue"};
  return NameOf(s_names, e);
}

std::wstring QvGeoUtils::Get_wszShadeModel(qvShadeModel e) {
  // The order goes from the cheapest model to the dearest: one colour per face, colours
  // interpolated between vertices, then normals interpolated and lit per pixel.
  static const std::wstring s_names[] = {L"Constant", L"Gouraud", L"Phong"};
  return NameOf(s_names, e);
}

std::wstring QvGeoUtils::Get_wszLight(qvLight e) {
  // "Ambient" is also a texture role, at position 2 in Get_wszTexture. The text alone does not
  // tell which enum it came from.
  static const std::wstring s_names[] = {L"Ambient", L"Point", L"Spot"};
  return NameOf(s_names, e);
}

std::wstring QvGeoUtils::Get_wszFontDrawing(qvFontDrawing e) {
  static const std::wstring s_names[] = {L"Pixmaps", L"Textures"};
  return NameOf(s_names, e);
}

std::wstring QvGeoUtils::Get_wszGLTextureUI(qvGLTextureUI e) {
  // The 26 names run from "splash" at 0 to "ui generic" at 25, read row by row: "ui hud" is 9,
  // although it stands in the second column. Without a count check, a texture inserted in the
  // middle of the enum needs its name at the same place here, or later textures show the name of a
  // neighbour.
  static const std::wstring s_names[] = {L"splash",           L"main",
                                         L"circle",           L"media slide",
                                         L"media audio",      L"media midi",
                                         L"media image",      L"media geometry",
                                         L"media notation",   L"ui hud",
                                         L"ui hud white",     L"ui plate",
                                         L"ui plate white",   L"ui plate back",
                                         L"ui misc",          L"ui hud extra",
                                         L"ui npot a",        L"ui npot b",
                                         L"ui gallery templ", L"ui gallery instr",
                                         L"ui media",         L"ui radar frames",
                                         L"ui cells",         L"ui instr focus",
                                         L"ui rotating",      L"ui generic"};
  return NameOf(s_names, e);
}

std::wstring QvGeoUtils::Get_wszColorIndex(qvColorIndex e) {
  // Positions 0 to 8 hold the bright entries, 9 to 15 the dark ones, then "Black" at 16 and the
  // two 3d entries at 17 and 18. The order matters twice, because the inspector popup below lists
  // the names in this order too.
  static const std::wstring s_names[] = {L"White",       L"Gray",       L"Red",       L"Yellow",    L"Orange",
                                         L"Green",       L"Cyan",       L"Blue",      L"Magenta",   L"Dark Red",
                                         L"Dark Yellow", L"Dark Green", L"Dark Cyan", L"Dark Blue", L"Dark Magenta",
                                         L"Dark Gray",   L"Black",      L"3d Face",   L"3d Shadow"};
  // This guard protects the inspector popup as well: a palette entry without a name would
  // otherwise appear there as a blank line.
  static_assert(sizeof(s_names) / sizeof(s_names[0]) == QV_NUM_COLOR_INDICES, "one name per palette entry");
  return NameOf(s_names, e);
}

// Fills one inspector row with the current colour and a popup of the palette names. The popup has
// to be begun before entries are added to it, and both use the same page and row, so they must be
// passed on unchanged.
void QvGeoUtils::SetInspectorPageEntry_ColorIndex(QvInspectorSheet& sheet, int iPage, int iRow, qvColorIndex e) {
  sheet.SetInspectorPageEntry_i(iPage, iRow, e);
  sheet.SetInspectorPageEntry_BeginPopupEntry(iPage, iRow);
  // The loop includes both ends, so "3d Shadow" is listed too. A palette entry added after
  // QV_COLORINDEX_3D_SHADOW needs the upper bound moved as well, or the popup leaves it out. The
  // pointer from c_str() belongs to a temporary string and is valid only until that call returns.
  for (int z = QV_COLORINDEX_WHITE; z <= QV_COLORINDEX_3D_SHADOW; ++z)
    sheet.SetInspectorPageEntry_AddPopupEntry(iPage, iRow, Get_wszColorIndex(static_cast<qvColorIndex>(z)).c_str());
}

// ---- Geometry kinds, shapes and vertex records ----

std::wstring QvGeoUtils::Get_wszGeometry(qvGeometry e) {
  // Only position 0 is a top geometry. The "Child - " prefix is part of the text, so a caller that
  // wants the bare kind has to strip it.
  static const std::wstring s_names[] = {L"Top",
                                         L"Child - Generic",
                                         L"Child - Preview Material",
                                         L"Child - Instrument",
                                         L"Child - Motion Widget",
                                         L"Child - Music Accessory",
                                         L"Child - Hand"};
  return NameOf(s_names, e);
}

std::wstring QvGeoUtils::Get_wszTransform(qvTransform e) {
  // The first three are single operations. "Scale + Trans" at 3 names a pair, and "Composite" at 5
  // closes the table.
  static const std::wstring s_names[] = {L"Translate",     L"Scale",       L"Rotate",
                                         L"Scale + Trans", L"Perspective", L"Composite"};
  return NameOf(s_names, e);
}

std::wstring QvGeoUtils::Get_wszSurfaceShape(qvSurfaceShape e) {
  // "Generic" at 0 comes first here as it does in the curve table, so value 0 reads the same for
  // both kinds of shape. From there on the two orders have nothing in common: 3 is "Sphere" here
  // and "Round Rectangle" for curves.
  static const std::wstring s_names[] = {L"Generic",    L"Rectangle Plane", L"Circle Plane", L"Sphere",
                                         L"Taurus",     L"Cylinder",        L"Cone",         L"Extrusion",
                                         L"Revolution", L"Loft Surf",       L"Edge Surf"};
  return NameOf(s_names, e);
}

std::wstring QvGeoUtils::Get_wszCurveShape(qvCurveShape e) {
  static const std::wstring s_names[] = {L"Generic", L"Line",    L"Rectangle", L"Round Rectangle",
                                         L"Circle",  L"Ellipse", L"Polygon",   L"Text"};
  return NameOf(s_names, e);
}

std::wstring QvGeoUtils::Get_wszPolyShape(qvPolyShape e) {
  // Here value 0 is "None" rather than "Generic", so the three shape tables cannot stand in for
  // one another.
  static const std::wstring s_names[] = {L"None",       L"Rectangle", L"Rect RGBY",   L"Sphere",
                                         L"Octahedron", L"Cube",      L"Icosahedron", L"Dodecahedron"};
  return NameOf(s_names, e);
}

std::wstring QvGeoUtils::Get_wszPolygon(qvPolygon e) {
  static const std::wstring s_names[] = {L"Triangles", L"Quads"};
  return NameOf(s_names, e);
}

std::wstring QvGeoUtils::Get_wszNormal(qvNormal e) {
  static const std::wstring s_names[] = {L"Vertex", L"Face"};
  return NameOf(s_names, e);
}

std::wstring QvGeoUtils::Get_wszAxisPlane(qvAxisPlane e) {
  // The X-Z plane comes first, not X-Y. Code that turns a number into a plane must keep to this
  // order: 0 is X-Z, 1 is X-Y and 2 is Y-Z.
  static const std::wstring s_names[] = {L"X-Z Plane", L"X-Y Plane", L"Y-Z Plane"};
  return NameOf(s_names, e);
}

std::wstring QvGeoUtils::Get_wszIOVertex(qvIOVertex e) {
  // These positions name whole record kinds. The parts inside a record are named by
  // Get_wszIOVertexValue, which switches on this same enum.
  static const std::wstring s_names[] = {L"Vertex", L"Face", L"Normal", L"Texture", L"Color", L"Group"};
  return NameOf(s_names, e);
}

std::wstring QvGeoUtils::Get_wszGeoEdgeCase(qvGeoEdgeCase e) {
  // Nothing displays these; they only need to tell the four cases apart.
  static const std::wstring s_names[] = {L"Edge Case 0", L"Edge Case 1", L"Edge Case 2", L"Edge Case 3"};
  return NameOf(s_names, e);
}

// Looks up a name in two steps: the kind of record picks a table, then the position inside the
// record picks the entry. A texture record at position 1 gives "T", a vertex record at position 3
// gives "H". Each table has five entries, with "?" where the kind has no letter for a position, so
// "?" means an unnamed position and the empty string means one past the table.
std::wstring QvGeoUtils::Get_wszIOVertexValue(qvIOVertex eKind, qvIOVertexValue ePosition) {
  switch (eKind) {
    case QV_IOVERTEX_VERTEX:
    case QV_IOVERTEX_NORMAL: {
      static const std::wstring s_names[] = {L"X", L"Y", L"Z", L"H", L"?"};
      return NameOf(s_names, ePosition);
    }
    // In a face the letters A to D start at position 1, because "P" takes position 0.
    case QV_IOVERTEX_FACE: {
      static const std::wstring s_names[] = {L"P", L"A", L"B", L"C", L"D"};
      return NameOf(s_names, ePosition);
    }
    case QV_IOVERTEX_TEXTURE: {
      static const std::wstring s_names[] = {L"S", L"T", L"?", L"?", L"?"};
      return NameOf(s_names, ePosition);
    }
    case QV_IOVERTEX_COLOR: {
      static const std::wstring s_names[] = {L"R", L"G", L"B", L"A", L"?"};
      return NameOf(s_names, ePosition);
    }
    // A group has no lettered parts, yet it keeps a table of its own so that positions 0 to 4 give
    // "?" as the spare slots of other kinds do.
    case QV_IOVERTEX_GROUP: {
      static const std::wstring s_names[] = {L"?", L"?", L"?", L"?", L"?"};
      return NameOf(s_names, ePosition);
    }
  }
  // The switch has no default, so a kind outside its five cases arrives here and gets the same
  // empty string as an out-of-range position.
  return std::wstring();
}

// ---- Modeler vocabulary ----

std::wstring QvGeoUtils::Get_wszGeoCommand(qvGeoCommand e) {
  // The names are single words that begin with the family of the command, such as "Nu" or "Poly".
  // Both families have a sphere, "NuSphere" at 21 and "PolySphere" at 27, so the prefix is needed
  // to tell them apart.
  static const std::wstring s_names[] = {
      L"Select",         L"Unselect",        L"CtlMode",         L"Translate",    L"Rotate",  L"Scale",
      L"Duplicate",      L"Explode",         L"Geometry",        L"Camera",       L"Light",   L"Material",
      L"Point",          L"SurfacePoint",    L"NuLine",          L"NuLineString", L"NuRect",  L"NuRoundRect",
      L"NuCircle",       L"NuPlaneRect",     L"NuPlaneCircle",   L"NuSphere",     L"NuBox",   L"NuCylinder",
      L"NuCone",         L"PolyPlaneRect",   L"PolyPlaneCircle", L"PolySphere",   L"PolyBox", L"PolyDecahedron",
      L"PolyOctahedron", L"NuExtrudeSingle", L"NuExtrudeMulti",  L"NuRevolve",    L"NuCoon",  L"NuFitCurve",
      L"NuFitSurf",      L"QECube",          L"QESplitFace"};
  // The count is a plain number and not an enumerator. It must be raised by hand with each new
  // command, and it does not notice a command added to the enum alone.
  static_assert(sizeof(s_names) / sizeof(s_names[0]) == 39, "one name per modeler command");
  return NameOf(s_names, e);
}

std::wstring QvGeoUtils::Get_wszGeoStep(qvGeoStep e) {
  // The four "Sel" names lie together at 1 to 4, between "OneShot" at 0 and "Drag" at 5.
  static const std::wstring s_names[] = {L"OneShot", L"SelVertex", L"SelCurve", L"SelSurf", L"SelPolyMesh", L"Drag"};
  return NameOf(s_names, e);
}

std::wstring QvGeoUtils::Get_wszGeoResult(qvGeoResult e) {
  static const std::wstring s_names[] = {L"EditState", L"EditGeometry", L"Create", L"Deelet"};
  return NameOf(s_names, e);
}

std::wstring QvGeoUtils::Get_wszGeoWidget(qvGeoWidget e) {
  // "None" is a real choice with text to show, unlike the empty string for an unknown value.
  static const std::wstring s_names[] = {L"None", L"XYZ Axis", L"Vertex Hilight"};
  return NameOf(s_names, e);
}

// ---- Views and interaction modes ----

std::wstring QvGeoUtils::Get_wszGeoDrawMode(qvGeoDrawMode e) {
  static const std::wstring s_names[] = {L"Shaded", L"Wireframe", L"BBox", L"Nodes"};
  return NameOf(s_names, e);
}

std::wstring QvGeoUtils::Get_wszGeoInteract(qvGeoInteract e) {
  static const std::wstring s_names[] = {L"Modeling", L"Pan View", L"Zoom View", L"Rotate View"};
  return NameOf(s_names, e);
}

std::wstring QvGeoUtils::Get_wszGeoControls(qvGeoControls e) {
  // "Modeling" is 1 here but 0 in Get_wszGeoInteract, so the two enums must not be cast into each
  // other.
  static const std::wstring s_names[] = {L"Viewing", L"Modeling"};
  return NameOf(s_names, e);
}

std::wstring QvGeoUtils::Get_wszFrameLayer(qvFrameLayer e) {
  // The layers are listed from front to back, with the 3D content between the two.
  static const std::wstring s_names[] = {L"Front", L"3D/Instrument", L"Back"};
  return NameOf(s_names, e);
}

std::wstring QvGeoUtils::Get_wszViewpoint(qvViewpoint e) {
  // Only position 0 is a camera view; 1 to 6 are the axis-aligned views, 7 to 10 the user views
  // and 11 the custom one.
  static const std::wstring s_names[] = {L"Camera",        L"Ortho Top",     L"Ortho Bottom",  L"Ortho Front",
                                         L"Ortho Back",    L"Ortho Left",    L"Ortho Right",   L"Ortho User LB",
                                         L"Ortho User RB", L"Ortho User LF", L"Ortho User RF", L"Ortho Custom"};
  return NameOf(s_names, e);
}

// ---- SVG vocabulary ----

// The SVG 1.1 element names in the order of qvSvgElement; a function-local table, so that a
// caller from another file's static set-up finds it made.
std::wstring QvGeoUtils::Get_wszSvgElement(qvSvgElement e) {
  // XML names are case-sensitive, so mixed case such as "feGaussianBlur" and hyphens such as
  // "font-face" must stay exactly as written for a comparison with a document to succeed.
  static const std::wstring s_awszSvgElementNames[] = {
      L"a", L"altGlyph", L"altGlyphDef", L"altGlyphItem", L"animate", L"animateColor", L"animateMotion",
      L"animateTransform", L"circle", L"clipPath", L"color-profile", L"cursor", L"definition-src", L"defs", L"desc",
      L"ellipse", L"feBlend", L"feColorMatrix", L"feComponentTransfer", L"feComposite", L"feConvolveMatrix",
      L"feDiffuseLighting", L"feDisplacementMap", L"feDistantLight", L"feFlood", L"feFuncA", L"feFuncB", L"feFuncG",
      L"feFuncR", L"feGaussianBlur", L"feImage", L"feMerge", L"feMergeNode", L"feMorphology", L"feOffset",
      L"fePointLight", L"feSpecularLighting", L"feSpotLight", L"feTile", L"feTurbulence", L"filter", L"font",
      L"font-face", L"font-face-format", L"font-face-name", L"font-face-src", L"font-face-uri", L"foreignObject", L"g",
      L"glyph", L"glyphRef", L"hkern", L"image", L"line", L"linearGradient", L"marker", L"mask", L"metadata",
      L"missing-glyph", L"mpath", L"path", L"pattern", L"polygon", L"polyline", L"radialGradient", L"rect", L"script",
      L"set", L"stop", L"style", L"svg", L"switch", L"symbol", L"text", L"textPath", L"title", L"tref", L"tspan",
      L"use", L"view", L"vkern"};
  static_assert(sizeof(s_awszSvgElementNames) / sizeof(s_awszSvgElementNames[0]) == QV_NUM_SVG_ELEMENTS,
                "one name per SVG element");
  return NameOf(s_awszSvgElementNames, e);
}

std::wstring QvGeoUtils::Get_wszSvgPathMode(qvSvgPathMode e) {
  // In SVG path data an upper-case letter takes absolute coordinates and a lower-case one takes
  // offsets from the current point: "L 10 0" goes to x = 10, "l 10 0" goes ten units to the right.
  static const std::wstring s_names[] = {L"Absolute", L"Relative"};
  return NameOf(s_names, e);
}

std::wstring QvGeoUtils::Get_wszSvgPathCommand(qvSvgPathCommand e) {
  // "Number" at 10 is no drawing command; it stands after the ten commands so that a bare number
  // in path data can be named too.
  static const std::wstring s_names[] = {
      L"Move To", L"Cubic Curve", L"Cubic Curve Ext", L"Quadartic Curve", L"Quadartic Curve Ext", L"Line", L"Line H",
      L"Line V",  L"Arc",         L"Close Path",      L"Number"};
  return NameOf(s_names, e);
}
