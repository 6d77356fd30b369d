// What the document's icon rows ask of the widget layer above this one: its skin elements, its
// organizer icons and which floating box is active. The widget layer installs its own host; the
// default draws nothing and knows no active box.
#pragma once

#include <boost/shared_ptr.hpp>

#include "geometry/GGEO_ENUMS.h"

class QvGLTexture;
class QvMatrix4f;

class QvUISkinHost {
public:
  virtual ~QvUISkinHost() = default;

  // One skin element (a qvGLSubTexture) of a frame over the rectangle.
  virtual void Draw_GLTextureUI(int /*eSubTexture*/, int /*iFrame*/, float /*x0*/, float /*y0*/, float /*x1*/,
                                float /*y1*/, bool /*bFlag*/, float /*fScale0*/, int /*eTexState*/, float /*fScale1*/,
                                const QvMatrix4f* /*pTransform*/, bool /*bFlag1*/) {}
  // n rectangles (left, bottom, right, top each) of one skin element under one state, at the scale
  // fScale1: a row of like faces in one call where the widget layer can. By default one call each.
  virtual void Draw_GLTextureUIs(int eSubTexture, int iFrame, int n, const float* pfRects, int eTexState,
                                 float fScale1) {
    for (int i = 0; i < n; ++i) {
      const float* r = pfRects + 4 * i;
      Draw_GLTextureUI(eSubTexture, iFrame, r[0], r[1], r[2], r[3], false, 1.0f, eTexState, fScale1, nullptr, false);
    }
  }
  // A media organizer icon with its preview texture and states.
  virtual void Draw_ORGANIZE_Icon(qvGLTextureUI /*eIcon*/, bool /*bSelected*/, bool /*bLoaded*/, bool /*bModified*/,
                                  float /*f0*/, float /*f1*/, float /*x0*/, float /*y0*/, float /*x1*/, float /*y1*/,
                                  int /*ePreviewUsage*/, const boost::shared_ptr<QvGLTexture>& /*spPreview*/,
                                  bool /*bCompact*/, bool /*bHitBox*/) {}
  // The active floating box (a qvFloatingBox), -1 for none.
  virtual int Get_eActiveFloatingBox() { return -1; }

  // The installed host, never null; an empty pointer restores the default. Both are defined in
  // GGENERIC_MEDIAENTRY_INSPECTOR.cpp, beside the icon rows that ask the host.
  static boost::shared_ptr<QvUISkinHost> Get_spHost();
  static void Set_spHost(const boost::shared_ptr<QvUISkinHost>& spHost);
};
