// QvGLUnit: an off-screen drawing target, a GL frame buffer whose colour attachment is a
// QvGLTexture and whose depth attachment is a render buffer, all of one size. Items draw a scene
// into it for their preview pictures, which then stay in the unit's texture.
#pragma once

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <vector>

class QvChange;
class QvDrawing;
class QvGLFBO;
class QvGLFBORenderbuffer;
class QvGLTexture;
class QvGeometry;
class QvItem;

class QvGLUnit : public boost::enable_shared_from_this<QvGLUnit> {
public:
  QvGLUnit();
  QvGLUnit(const QvGLUnit&) = delete;
  QvGLUnit& operator=(const QvGLUnit&) = delete;
  // The frame buffer and the render buffer go with the unit (the texture with its last holder).
  ~QvGLUnit();

  // A unit of that size with its RGBA colour texture "SlideCell FBO Tex"; empty when the texture
  // cannot be made (no GL context, an empty size, a size beyond GL's limit). The frame buffer and
  // the depth buffer are made at the first drawing.
  static boost::shared_ptr<QvGLUnit> Alloc_GLUnit_n_GLTexture(unsigned nWidth, unsigned nHeight);

  // Draws the scene, showing the change (may be empty), into the unit's texture: makes what is
  // missing (texture, depth buffer, frame buffer), binds the frame buffer, lets the scene draw
  // (QvGeoDrawHost::DrawGeometry_GL) with the slide's page over it (not while a scene makes its own
  // preview, QvGeometry::m_bDrawingGeoPreview), marks the unit drawn and binds back the frame buffer that
  // was bound before (the window's, or a widget's own). False for an empty scene or when the
  // frame buffer cannot be made complete. Callers pass the unit's own size.
  bool Draw_GEOMETRY_To_GLTexture(boost::shared_ptr<QvGeometry> spGeometry, boost::shared_ptr<QvChange> spChange,
                                  unsigned nWidth, unsigned nHeight);
  // Copies the unit's picture into a texture of the unit's size that the caller keeps (made, as
  // "Material Preview Tex", when the one given is empty or of another size), so that several
  // owners share the unit's buffers and each keeps its own picture. The texture given or made;
  // empty before the unit was drawn into or without frame buffers.
  boost::shared_ptr<QvGLTexture> CopyPicture_To_GLTexture(boost::shared_ptr<QvGLTexture> spInto);
  // Draws only the page of the target slide (QvItemHost::DrawFrameForeground_GL) over opaque
  // black, for a slide without a scene: its cells still make a picture. False when the frame
  // buffer cannot be made complete.
  bool Draw_PAGE_To_GLTexture(unsigned nWidth, unsigned nHeight);

  // Rasterises a slide cell or canvas (item types "Cell" and "Canvas" only) into the unit's
  // texture without the frame buffer: the item draws itself, showing the change, into the drawing
  // (one of the size given is made and handed back when the caller's is empty), whose paths are
  // then rasterised over the texture's picture and uploaded. False, the texture untouched, without
  // a change or an item of those kinds, without a texture, or when the drawing's size is not the
  // texture's. Defined by the image layer (images/QvGLUnit_DRAWING.cpp), which knows drawings.
  bool Draw_DRAWING_To_GLTexture(boost::shared_ptr<QvDrawing>& spDrawing, boost::shared_ptr<QvChange> spChange,
                                 unsigned nWidth, unsigned nHeight, float fValue, boost::shared_ptr<QvItem> spItem);

  // The process-wide unit, 512 x 512 without a texture, made at the first call.
  static boost::shared_ptr<QvGLUnit> Get_spGlobalGLUnit();
  // Binds the unit's frame buffer for the caller's own drawing (making the frame and depth buffers
  // when missing, never the texture: without one, false); FBODraw_End binds back the frame buffer
  // that was bound at the Begin.
  bool FBODraw_Begin();
  void FBODraw_End();
  // Draws the scenes of the list into the unit (other items are passed over).
  bool Test_FBO(const std::vector<boost::shared_ptr<QvItem>>& vspItems);
  static bool Test_VBO() { return true; }
  static bool Test_GLSL() { return true; }
  // Shows the unit's picture centred in a window of that size, framed in green; with the flag the
  // unit sets up (and gives back) a pixel projection of its own. Nothing is shown before the unit
  // was first drawn into.
  void Draw_GL(unsigned nWindowWidth, unsigned nWindowHeight, bool bOwnProjection);

  // Whether the current GL context offers frame buffer objects (GL 3.0 or ARB_framebuffer_object).
  static bool Get_bFramebufferSupported();
  // The GL names of the frame buffer and the depth buffer, 0 until the first drawing made them.
  unsigned Get_nFramebuffer() const;
  unsigned Get_nDepthRenderbuffer() const;

  unsigned m_nWidth;
  unsigned m_nHeight;
  // How many items took this unit; the item preview code counts, the unit never reads it.
  int m_iSharedBy;
  boost::shared_ptr<QvGLFBO> m_spFBO;
  boost::shared_ptr<QvGLTexture> m_spGLTexture;
  boost::shared_ptr<QvGLFBORenderbuffer> m_spDepthRenderbuffer;
  // Set once a scene has been drawn into the unit; cleared by whoever wants it drawn again.
  bool m_bDrawn;
  // The item whose preview the unit holds: units are shared by every item of their size (every
  // page of a lesson), so a picture drawn for one is no other's. The item marks it after drawing.
  void Set_DrawnFor(QvItem* pItem);
  bool Get_bDrawnFor(const QvItem* pItem) const;

private:
  // Makes what is missing (the texture only when a name is given) and binds the frame buffer;
  // false, the previous frame buffer bound again, when that fails.
  bool Prepare(const wchar_t* wszTexName, unsigned nPreviousFramebuffer);

  // The frame buffer FBODraw_Begin found bound.
  unsigned m_nBoundBeforeBegin = 0;
  // The item drawn for, by its address and, where shared pointers hold it, weakly (a new item at
  // the address of one gone is not the one drawn for).
  const QvItem* m_pDrawnFor = nullptr;
  boost::weak_ptr<QvItem> m_wpDrawnFor;
  bool m_bDrawnForShared = false;
};
