// QvRenderingParams: the settings of an offline render of a scene (renderer, frames, sampling,
// ray depths and shadows, atmosphere, background, the human-figure group and the output target),
// with its inspector pages, the sub-pixel pass table, the ray tracer's output-format keywords and
// the names of the frames' image files. No renderer consumes them yet; setting the output size
// also sets the safe frame's render size.
//
// Threads: main thread only.
#pragma once

#include "geometry/GSITEM.h"

#include <string>

// The renderers the settings know; several settings and pages exist once for each.
enum qvRenderer : int { QV_RENDERER_BASIC = 0, QV_RENDERER_MENTALRAY = 1 };

// Offline render settings (item type 37, "Rendering Params").
class QvRenderingParams : public QvItem {
public:
  // The defaults; the renderer is the ray tracer only in design mode. Sets the safe frame's render
  // size to 400 by 400.
  QvRenderingParams();
  // A fresh item with the source's settings.
  QvRenderingParams(const QvRenderingParams& source);
  // Every setting but the reserved text; the item base stays. The safe frame takes the size.
  QvRenderingParams& operator=(const QvRenderingParams& source);
  ~QvRenderingParams() override;

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  // Settings are not placed in the scene: nothing to move.
  void Transform(QvMatrix4f* /*m*/) override {}
  void Transform(QvVector4f* /*v*/, qvTransform /*eTransform*/) override {}
  // Six pages: "Main", "Flags", "Human", "Atmo", "Bckg", "Target"; the rows of "Main", "Flags",
  // "Bckg" and "Target" follow the settings when an empty sheet is laid out.
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  // Edits are held to their ranges; nothing is marked modified.
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefresh, bool bSpare,
                               bool bFromPanel) override;

  // The ray tracer's output-format keyword of m_eImgFormatMR ("bmp" by default).
  std::wstring GetImgFormatMR() const;
  // The first of the sub-pixel passes of m_ziPasses (rows of x, y in the pixel and t in [0, 1)),
  // and how many consecutive rows to read.
  void GetMultiPassIterator(const double** ppCoordIterator, int* pNbPasses) const;
  // A still's image is the target; an animation's frame f is the target's first five characters
  // and f in three digits, or four and four when the last frame is above 999.
  std::wstring GetFrameImgName(int nFrame) const;

  // The number of keywords and of pass choices, for the popups.
  static constexpr int m_nImgFormatsMR = 17;
  static constexpr int m_nPassChoices = 10;
  static std::wstring Get_wszImgFormatMR(int zi);
  static int Get_nPasses(int ziPasses);

  // ---- Settings ----
  float m_afContrast[4];
  int m_iSamplesMin;
  int m_iSamplesMax;
  int m_eFilter;
  float m_fFilterX;
  float m_fFilterY;
  bool m_bReserved1;
  int m_eImgFormatMR;
  float m_fJpegQuality;
  int m_eShadowMR;
  int m_nShadowSamples;
  std::wstring m_wszReserved;
  int m_eRenderer;
  int m_eRenderType;
  int m_nFrame;
  bool m_bAllFrames;
  int m_nFrameFrom;
  int m_nFrameTo;
  int m_ziPasses;
  bool m_bAntiAliasing;
  bool m_bMotionBlur;
  double m_fMotionBlurExp;
  double m_fMotionBlurDecay;
  bool m_bDepthOfField;
  int m_iReflection;
  int m_iRefraction;
  int m_bShadows;
  bool m_bMapping;
  bool m_bReflectBckgrnd;
  bool m_bJitterSamples;
  double m_fSoftShadowJitter;
  int m_nMaxRayBounces;
  int m_eShadowKind;
  bool m_bDepthCue;
  double m_fDepthCueMin;
  double m_fDepthCueMax;
  bool m_bFog;
  double m_fFogDistance;
  std::wstring m_wszCamera;
  std::wstring m_wszTarget;
  int m_nRenderNx;
  int m_nRenderNy;
  double m_fRatio;
  bool m_bReserved2;
  int m_eFormat;
  int m_eBckgrndType;
  double m_cBckgrnd[4];
  double m_cGradStart[4];
  double m_cGradEnd[4];
  double m_fGradCenter;
  std::wstring m_wszBckgrndImage;
  int m_iReserved3;
  bool m_bRenderToDisk;
  bool m_bRenderToScreen;
  int m_eHairRendering;
  double m_cHairColor[4];
  double m_fHairRandomLength;
  double m_fHairPerturbFactor;
  double m_fMuscleAlpha;
  double m_fCartilageAlpha;
  double m_fBoneAlpha;

private:
  void CopySettings(const QvRenderingParams& source);
  bool Get_bRayTracer() const { return m_eRenderer == QV_RENDERER_MENTALRAY; }

  // ---- Inspector pages (GGEO_RENDERSETTINGS_INSPECTOR.cpp) ----
  void LayOut_Pages(QvInspectorSheet& sheet) const;
  void Fill_MAIN(QvInspectorSheet& sheet) const;
  void Fill_FLAGS(QvInspectorSheet& sheet) const;
  void Fill_HUMAN(QvInspectorSheet& sheet) const;
  void Fill_ATMO(QvInspectorSheet& sheet) const;
  void Fill_BCKG(QvInspectorSheet& sheet) const;
  void Fill_TARGET(QvInspectorSheet& sheet) const;
  void Apply_MAIN(const QvInspectorEntry& entry);
  void Apply_FLAGS_MENTALRAY(const QvInspectorEntry& entry);
  void Apply_FLAGS_BASIC(const QvInspectorEntry& entry);
  void Apply_HUMAN(const QvInspectorEntry& entry);
  void Apply_ATMO(const QvInspectorEntry& entry);
  void Apply_BCKG(const QvInspectorEntry& entry);
  void Apply_TARGET(const QvInspectorEntry& entry);
};
