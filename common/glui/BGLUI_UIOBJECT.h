// QvUIObject: the widget layer's drawing of skin elements, the numbered pictures of the UI texture
// atlases laid into a rectangle by the element's pattern (nine slices, three slices, stretched,
// centred or aspect-kept icons), and of the media organiser's icons. InstallHosts gives the
// layers below this one the skin and the UI font manager's text. Drawing thread only.
#pragma once

#include <boost/shared_ptr.hpp>

#include "geometry/GGEO_ENUMS.h"

class QvGLTexture;
class QvMatrix4f;
class QvVector4f;

class QvUIObject {
public:
  static constexpr int kSubTextureCount = 199;

  // Element 0: true, nothing drawn. Otherwise the corner form over (x0, y0)..(x1, y1).
  static bool Draw_GLTextureUI(int eSubTexture, int iFrame, float x0, float y0, float x1, float y1, bool bFlag,
                               float fOpacity, int eTexState, float fScale, const QvMatrix4f* pTransform,
                               bool bHighlight);
  // Corners lower-left, upper-left, upper-right, lower-right. False when the element's atlas
  // cannot be had (no GL call); true otherwise. States: 0 faded, 1 as stored, 2 darkened, 3 blue.
  static bool Draw_GLTextureUI(int eSubTexture, int iFrame, const QvVector4f* pCorners, bool bFlag, float fOpacity,
                               int eTexState, float fScale, const QvMatrix4f* pTransform, bool bHighlight);
  // A media entry's icon from one of the media atlases (shadow, picture with the preview, overlay,
  // glow when selected, status dot in the organiser). False when the atlas cannot be had.
  static bool Draw_ORGANIZE_Icon(qvGLTextureUI eAtlas, bool bSelected, bool bLoaded, bool bModified, float f0,
                                 float f1, float x0, float y0, float x1, float y1, int eUsage,
                                 const boost::shared_ptr<QvGLTexture>& spPreview, bool bFramed, bool bEnabled);
  // The element's base region; -1 outside 1..198.
  static int Get_iBaseRegion(int eSubTexture);
  // Its drawing pattern (1 to 22); 0 outside 1..198.
  static int Get_iPattern(int eSubTexture);

  // Installs the widget layer's answers below it: the skin and organiser icons of the document's
  // rows, and the skin and text of the primitives. The hosts they replace keep answering what
  // the widget layer does not.
  static void InstallHosts();

  // The fraction along a callout's side where its arrow sits.
  static float m_fCalloutCenter_t;
};
