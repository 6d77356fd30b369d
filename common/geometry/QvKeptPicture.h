// QvKeptPicture: a small 2D drawing kept between frames as a picture. A chord's keyboard micro icon
// is a hundred and more tiny lines and polygons, the same every frame, and each of them costs the
// software renderer its fixed set-up; drawn once into a texture of the window pixels it covers
// (with its alpha premultiplied), it is laid over those pixels as one quad in later frames.
// The drawing is made again whenever its caller's key, its size on screen, its fraction of a
// pixel or its scale differs: a whole-pixel move (a scroll) reuses the picture. It stands in only
// where it gives the drawing's own pixels: upright matrices, "over" blending, no depth test,
// lighting or texture in force, all colour channels written.
#pragma once

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "basics/QvLiveList.h"

class QvGLUnit;

class QvKeptPicture : public QvLiveListed<QvKeptPicture> {
public:
  // Draws what fnDraw draws inside (x0, y0)-(x1, y1) (in the units the current matrices map to the
  // window, fMargin window pixels around it included) through the kept picture, drawing it into
  // the picture first when the key or the place differs. False, with nothing drawn, where the
  // picture cannot stand in: the caller draws directly.
  bool Draw_GL(std::uint64_t nKey, float x0, float y0, float x1, float y1, float fMargin,
               const std::function<void()>& fnDraw);
  // How many drawings were made into kept pictures in the process (a picture reused adds none).
  static unsigned m_nDrawnIntoPictures;
  // Off: every caller draws directly (the comparison of the two in tests and benchmarks).
  static bool m_bEnabled;
  // Every live picture's frame buffer and texture deleted: called while the GL context they were
  // made in is still current, before it goes. A picture drawn later draws itself again into a unit
  // of the context then current (a later context has none of the old names, and may hand the same
  // numbers to its own).
  static void Release_GL();

private:
  // The drawing made into the picture, of w x h window pixels at (x, y), under the key nPicture.
  bool Draw_IntoPicture(std::uint64_t nPicture, int x, int y, int w, int h, const int* aiViewport,
                        const std::function<void()>& fnDraw);

  boost::shared_ptr<QvGLUnit> m_spUnit;
  std::uint64_t m_nKey = 0;
  int m_w = 0, m_h = 0;
};

// QvKeptMasks: a few kept masks of a drawing laid in one colour with another drawing over it in a
// second (a light text over its dark halo, the text drawn at thirty-two offsets about its place).
// Both are made once in white into a texture of the window pixels they cover, the one under into its
// red and the one over into its green, each channel how much of each pixel that drawing covers (the
// glyphs' own blending, which they set themselves, leaves the alpha no measure of it); later frames
// lay the two coverages in their colours over the pixels as one quad through a small program, as
// the layers drawn in those colours one by one would leave them. A mask is kept by its caller's key
// with its fraction of a pixel, scale and size on screen, so that the same drawing at two scales or
// places in one frame is two masks: up to nMasks at once, the one least lately laid made again first.
// It stands in only where it gives the drawings' own pixels: upright matrices, "over" blending, no
// depth or stencil test, light, fog or logic op in force, all colour channels written, the textures
// modulating the colour, and a GL with programs.
class QvKeptMasks {
public:
  explicit QvKeptMasks(std::size_t nMasks);
  ~QvKeptMasks();
  QvKeptMasks(const QvKeptMasks&) = delete;
  QvKeptMasks& operator=(const QvKeptMasks&) = delete;
  // Lays the coverage of what fnUnder draws in white inside (x0, y0)-(x1, y1) (in the units the
  // current matrices map to the window, fMargin window pixels around it included) in the colour
  // afUnder (red, green, blue), and over it the coverage of what fnOver draws in white in afOver,
  // drawing the mask first when none is kept for the key at that place. False, with nothing drawn,
  // where a mask cannot stand in: the caller draws both directly.
  bool Draw_GL(std::uint64_t nKey, float x0, float y0, float x1, float y1, float fMargin, const float afUnder[3],
               const std::function<void()>& fnUnder, const float afOver[3], const std::function<void()>& fnOver);
  // How many masks were drawn in the process (a mask laid again adds none).
  static unsigned m_nDrawnIntoMasks;
  // Every kept mask dropped, their textures and program deleted: called while the GL context they
  // were made in is still current, before it goes (a later context has none of them).
  static void Release_GL();

private:
  struct qvMask {
    std::uint64_t nKey = 0;
    boost::shared_ptr<QvGLUnit> spUnit;
    int w = 0, h = 0;
    std::uint64_t nLaid = 0;
  };
  std::size_t m_nMasks;
  std::uint64_t m_nLaid = 0;
  std::vector<qvMask> m_vMasks;
};

// The opaque picture last copied into the window in place of its drawing (a page's gradient
// ground), while a Watch lasts: its key, nonzero, and the window pixels the copy wrote (x0, y0,
// x1, y1; x1 and y1 left out). The 3D frame watches from before it lays its page until its cells
// have read the ground behind them; a direct drawing of a gradient puts the key back to none, and
// outside a watch it is none: what reads those pixels back before anything else is drawn over them
// may know them by the key alone. The view's host keeps it for the frame (QvCopiedInWindow,
// QvItemHost::Get_rCopiedInWindow), as it keeps what the copy leaves out from frame to frame.
//
// A plate cleared over part of such a picture every frame asks for that part to be left out of the
// next copy of the same picture: the view keeps what a frame found (QvCopyLeaveOut) and hands it to the
// next frame's watch (m_leaveOut while it lasts); the copy then writes around it and notes it left
// out (m_bLeftOut, m_aiLeftOut); whoever reads or draws there before the plate is laid again fills
// it first (FillLeftOut, from the picture), and the watch's end fills what is still left out.
// The part of the copied picture under nKey a copy of it leaves out (window pixels x0, y0, x1, y1;
// x1 and y1 left out); none for the key 0.
struct QvCopyLeaveOut {
  std::uint64_t nKey = 0;
  int aiRect[4] = {0, 0, 0, 0};
};

// The copied picture in the window now (key 0: none), one frame's record.
struct QvCopiedInWindow {
  std::uint64_t nKey = 0;
  int aiRect[4] = {0, 0, 0, 0};
  // A gradient drawn directly over the window: no copied picture lies there any more.
  void Drop() { nKey = 0; }
};

struct QvCopiedPicture {
  static bool m_bWatched;
  // What the watched frame's copy leaves out, as the view handed it to the watch; none outside one.
  static QvCopyLeaveOut m_leaveOut;
  static bool m_bLeftOut;
  static int m_aiLeftOut[4];
  // The picture's frame buffer and the window pixel of its first texel, for FillLeftOut.
  static unsigned m_nLeftOutFramebuffer;
  static int m_aiLeftOutOrigin[2];
  // The copies made around a part left out, since the start (the tests read it).
  static unsigned m_nCopiesAroundPlates;
  static void FillLeftOut();
  // A plate laid over just the part left out (x0, y0, x1, y1) covers it: nothing fills it again.
  // The copy's own state, kept here: a drawing tells it what it laid and writes none of it.
  static void Cover_LeftOut(const int* aiPlate);
  // The frame's watch over the host's record of the copied picture, none at its start and end.
  class Watch {
  public:
    explicit Watch(QvCopiedInWindow& copied, const QvCopyLeaveOut& leaveOut = QvCopyLeaveOut()) : m_copied(copied) {
      m_copied.Drop();
      m_bWatched = true, m_bLeftOut = false;
      m_leaveOut = leaveOut;
    }
    ~Watch() { End(); }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;
    void End() const {
      FillLeftOut();
      m_copied.Drop();
      m_bWatched = false;
      m_leaveOut = QvCopyLeaveOut();
    }

  private:
    QvCopiedInWindow& m_copied;
  };
};

// FNV-1a over 32-bit words, for a picture's key: floats are compared by their bits.
class QvKeptPictureKey {
public:
  void Add(const void* p, std::size_t nBytes);
  void Mix(std::uint32_t n) { m_nHash = (m_nHash ^ n) * 1099511628211ull; }
  void Mix(float f);
  std::uint64_t Get() const { return m_nHash; }

private:
  std::uint64_t m_nHash = 14695981039346656037ull;
};

// Starts a picture of window pixels: keeps spUnit when it is w x h (else makes one), draws into it
// with the window's viewport moved by whole pixels so that the pixel at (x, y) is its first texel,
// no scissor, cleared to transparent black. The viewport, scissor and colour-buffer state are
// pushed: the caller pops them (glPopAttrib) before FBODraw_End. False, with the unit dropped, when
// no frame buffer can be had.
bool QvBeginWindowPicture(boost::shared_ptr<QvGLUnit>& spUnit, int x, int y, int w, int h, const int* aiViewport);
