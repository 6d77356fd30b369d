// GLString: a text turned into a GL rectangle texture and drawn as a quad. The text is drawn with
// the vector canvas (AGG and FreeType) into a picture of its size plus margins, over a filled
// rounded box and inside a rounded border when their colours are not transparent; the picture's
// rows become the texture, bottom row first, so the quad shows it upright with y up.
// Implemented in GLString.cpp. Main thread, with the GL context current in which it is drawn.
#pragma once

#include "images/QvAgg2d.h"

#include <cstdint>
#include <string>
#include <vector>

class GLString {
public:
  // White text on nothing (box and border transparent), in the standard sans font of that size.
  explicit GLString(const std::wstring& wszText, double fFontSize = 12.0);
  GLString(const std::wstring& wszText, double fFontSize, QvAgg2d::Color kText, QvAgg2d::Color kBox,
           QvAgg2d::Color kBorder);
  GLString(const GLString&) = delete;
  GLString& operator=(const GLString&) = delete;
  // Deletes the texture in the current context.
  ~GLString();

  void deleteTexture();
  // Draws the picture and uploads it: the same size replaces the texture's pixels, another makes
  // the texture anew with linear filtering. Without a current GL context nothing is uploaded (said
  // in the log) and nothing is drawn until a setter marks the string again.
  void genTexture();

  unsigned texName() const { return m_nTexName; }
  unsigned texWidth() const { return m_nTexWidth; }
  unsigned texHeight() const { return m_nTexHeight; }
  // How many times the texture was made anew (not replaced): a size change makes it anew.
  unsigned Get_nFullUploads() const { return m_nFullUploads; }
  bool requiresUpdate() const { return m_bRequiresUpdate; }
  bool staticFrame() const { return m_bStaticFrame; }
  bool antialias() const { return m_bAntialias; }
  double marginWidth() const { return m_fMarginWidth; }
  double marginHeight() const { return m_fMarginHeight; }

  void setTextColor(QvAgg2d::Color k);
  void setBoxColor(QvAgg2d::Color k);
  void setBorderColor(QvAgg2d::Color k);
  // A dynamic frame follows the new margins; a static one keeps its size.
  void setMargins(double fWidth, double fHeight);
  void setAntialias(bool bAntialias);
  void setString(const std::wstring& wszText);
  // The frame: the text's size plus twice the margins while dynamic, the caller's while static.
  void frameSize(double& fWidth, double& fHeight);
  void useStaticFrame(double fWidth, double fHeight);
  // Only a static frame changes (and is marked for update).
  void useDynamicFrame();

  // The texture over the rectangle (texture coordinates in pixels), blended as premultiplied
  // colour, depth testing off; the GL state is given back after.
  void drawWithBounds(float x, float y, float fWidth, float fHeight);
  void drawAtPoint(float x, float y);

  // The corner radius a rounded rectangle of that size gets: the radius, at most half the smaller
  // side; 0 for a plain rectangle (radius 0 or less); negative for an empty rectangle, which draws
  // nothing.
  static double RoundedRectRadius(double fWidth, double fHeight, double fRadius);
  // Adds the rounded rectangle to the canvas's path (nothing for an empty one); the radius used.
  static double AppendRoundedRect(QvAgg2d& canvas, double x, double y, double fWidth, double fHeight, double fRadius);

private:
  // The texture's pixels, rows down from the top.
  void PaintPixels(std::vector<std::uint8_t>& vcPixels, unsigned nWidth, unsigned nHeight, double fWidth,
                   double fHeight) const;
  void MarkForUpdate() { m_bRequiresUpdate = true; }
  void TextSize(double& fWidth, double& fHeight);

  unsigned m_nTexName = 0;
  unsigned m_nTexWidth = 0;
  unsigned m_nTexHeight = 0;
  unsigned m_nFullUploads = 0;
  std::wstring m_wszString;
  double m_fFontSize;
  QvAgg2d::Color m_kText;
  QvAgg2d::Color m_kBox;
  QvAgg2d::Color m_kBorder;
  bool m_bStaticFrame = false;
  bool m_bAntialias = true;
  double m_fMarginWidth = 4.0;
  double m_fMarginHeight = 2.0;
  // (0, 0) while dynamic: computed again at its next use.
  double m_fFrameWidth = 0.0;
  double m_fFrameHeight = 0.0;
  double m_fRadius = 4.0;
  bool m_bRequiresUpdate = true;
};
