// QvGLTextureManager: the process-wide keeper of GL textures. It owns the 26 UI atlas textures
// (read from the resources folder on first use), keeps a registry of every live GL texture
// object by its GL name, and runs the texture camera that turns a flat texture quad as if it
// flipped in 3D (the timeline's section boxes).
// Main (drawing) thread only: the atlas slots, the registry and the camera carry no lock (an
// atlas read ahead is read on a thread of its own, which touches nothing of the manager).
#pragma once

#include "geometry/GGEO_ENUMS.h"
#include "geometry/QvXimPixels.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <array>
#include <future>
#include <initializer_list>
#include <map>
#include <string>

class QvGLTexture;
class QvItem;
class QvVector4f;

// One row of the atlas table: which atlas, its size, its file in the resources folder (empty for
// the atlases drawn at run time), its GL priority, its display name and where an organiser icon
// drawn from it shows its marker (offsets from the icon's centre in icon widths).
struct QvUITexInfo {
  qvGLTextureUI m_eTextureUI;
  int m_nNx;
  int m_nNy;
  std::wstring m_wszFileName;
  float m_fPriority;
  std::wstring m_wszName;
  float m_fMarkerX;
  float m_fMarkerY;
};

// What the texture camera asks of the layers above: the work view's box in window pixels, the
// library's geometry draw mode and the drawing of a section into the bound frame buffer. The
// document layer installs the real answers (QvLibraryItemHost::Install); the default knows no work
// view, draw mode 0 and no slide to draw.
class QvTexCameraHost {
public:
  virtual ~QvTexCameraHost() = default;
  // The work box's widget box (x-min, y-min, x-max, y-max); false when there is none.
  virtual bool Get_bWorkViewBox(int* /*piBox*/) { return false; }
  virtual int Get_eGeoDrawMode() { return 0; }
  // Draws the section of the target slide into (0, 0)..(w, h); false without a target slide.
  virtual bool Draw_GL_SECTION(const boost::shared_ptr<QvItem>& /*spSection*/, float /*fWidth*/, float /*fHeight*/,
                               bool /*bDrawMode0*/) {
    return false;
  }

  // The installed host, never null; an empty pointer restores the default.
  static boost::shared_ptr<QvTexCameraHost> Get_spHost();
  static void Set_spHost(const boost::shared_ptr<QvTexCameraHost>& spHost);
};

class QvGLTextureManager {
public:
  static constexpr int kUITexCount = 26;
  // The skin elements (qvGLSubTexture) the atlas table covers.
  static constexpr int kSubTextureCount = 199;

  QvGLTextureManager();
  // The atlas slots from last to first, then the registry. The process's own manager is never
  // destroyed.
  ~QvGLTextureManager();
  QvGLTextureManager(const QvGLTextureManager&) = delete;
  QvGLTextureManager& operator=(const QvGLTextureManager&) = delete;

  // The one manager, alive for the whole run; the pointer never deletes it.
  static boost::shared_ptr<QvGLTextureManager> Get_spGLTextureManager();

  // ---- UI atlases ----
  // The row of the table; null for an id outside 0..25.
  static const QvUITexInfo* Get_pUITexInfo(qvGLTextureUI eTextureUI);
  // The cached atlas, made on first use; empty when its file cannot be read (tried again next time).
  boost::shared_ptr<QvGLTexture> UITex_Get(qvGLTextureUI eTextureUI);
  // A new atlas: the row's size, RGBA, Replace, read from its file when the row names one. An
  // atlas whose file was read ahead waits for that read and is made from its pixels when the
  // file holds the row's size in RGBA (read again here otherwise, and when that read failed).
  boost::shared_ptr<QvGLTexture> UITex_New(qvGLTextureUI eTextureUI);
  // Starts reading the files of the atlases, each on a thread of its own, for their first
  // UITex_Get to find read. An atlas already made, already being read ahead or without a file is
  // left as it is.
  void UITex_ReadAhead(std::initializer_list<qvGLTextureUI> leTexturesUI);
  void UITex_Set(qvGLTextureUI eTextureUI, const boost::shared_ptr<QvGLTexture>& spTexture);
  void UITex_Remove(qvGLTextureUI eTextureUI);
  // The atlas id that holds a skin element; -1 outside 0..198.
  static int Get_eUITex_Of_SubTexture(int eSubTexture);
  // The atlas of a skin element; empty outside 0..198.
  boost::shared_ptr<QvGLTexture> UITex_SubTexture_To_TextureUI(int eSubTexture);

  // ---- Texture registry (QvGLTexture makes and deletes its GL object through these) ----
  void TexObjects_Add(unsigned nGLName, const boost::shared_ptr<QvGLTexture>& spTexture);
  void TexObjects_Remove(unsigned nGLName);
  boost::shared_ptr<QvGLTexture> Get_spTexObject(unsigned nGLName);
  // The n-th registration (from 0) in ascending name order; false, outputs untouched, past the end.
  bool Get_spTexObject(int n, unsigned* pnGLName, boost::shared_ptr<QvGLTexture>* pspTexture);
  // A debug line of the n-th registration, "Entry not found" when absent or dead. Needs GL.
  std::wstring Get_wszTexObject(int n);
  std::size_t Get_nTexObjects() const { return m_mwpTexObjects.size(); }

  // ---- Texture camera ----
  static bool TexCamera_Get_bOn();
  static void TexCamera_Set_bOn(bool bOn);
  static boost::shared_ptr<QvItem> TexCamera_Get_spItem();
  static void TexCamera_Set_spItem(const boost::shared_ptr<QvItem>& spItem);
  // True when the item is a section.
  static bool TexCamera_Get_bFlipping();
  // Aims the camera at the work view for the item (the camera is made on the first reset).
  static void TexCamera_Reset(const boost::shared_ptr<QvItem>& spItem);
  // The camera made by the first reset; empty before.
  static boost::shared_ptr<QvItem> TexCamera_Get_spCamera();
  // Turns the four corners of a quad in window pixels by the item's flip; nothing without item,
  // box, camera or a window of at least 2 x 2 pixels.
  static void TexCamera_ApplyTransfo(QvVector4f* pCorners);
  // Renders the flipping section into the "ui rotating" atlas; false unless it is a section.
  bool TexCamera_GenRotatingTex();

private:
  std::map<unsigned, boost::weak_ptr<QvGLTexture>> m_mwpTexObjects;
  std::array<boost::shared_ptr<QvGLTexture>, kUITexCount> m_spUITex;
  // The reads ahead not yet taken; an empty picture where the file could not be read.
  std::array<std::future<QvXimPixels>, kUITexCount> m_afReadAhead;
};
