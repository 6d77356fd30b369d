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
  // With their defaults; the colours are set by the constructor.
  float m_afContrast[4]{0.1f, 0.1f, 0.1f, 0.1f};
  int m_iSamplesMin = -1;
  int m_iSamplesMax = 1;
  int m_eFilter = 0;
  float m_fFilterX = 1.0f;
  float m_fFilterY = 1.0f;
  bool m_bReserved1 = true;
  int m_eImgFormatMR = 13;
  float m_fJpegQuality = 75.0f;
  int m_eShadowMR = 0;
  int m_nShadowSamples = 3;
  std::wstring m_wszReserved;
  int m_eRenderer = QvItem::m_systemInfo.m_bDesignMode ? QV_RENDERER_MENTALRAY : QV_RENDERER_BASIC;
  int m_eRenderType = 0;
  int m_nFrame = 0;
  bool m_bAllFrames = true;
  int m_nFrameFrom = 0;
  int m_nFrameTo = 0;
  int m_ziPasses = 3;
  bool m_bAntiAliasing = false;
  bool m_bMotionBlur = false;
  double m_fMotionBlurExp = 0.75;
  double m_fMotionBlurDecay = 1.0;
  bool m_bDepthOfField = false;
  int m_iReflection = 0;
  int m_iRefraction = 0;
  int m_bShadows = 0;
  bool m_bMapping = false;
  bool m_bReflectBckgrnd = false;
  bool m_bJitterSamples = false;
  double m_fSoftShadowJitter = 0.0;
  int m_nMaxRayBounces = 2;
  int m_eShadowKind = 0;
  bool m_bDepthCue = false;
  double m_fDepthCueMin = 0.0;
  double m_fDepthCueMax = 0.0;
  bool m_bFog = false;
  double m_fFogDistance = 0.0;
  std::wstring m_wszCamera = L"Camera01";
  std::wstring m_wszTarget = L"Untitled";
  int m_nRenderNx = 400;
  int m_nRenderNy = 400;
  double m_fRatio = 1.0;
  bool m_bReserved2 = false;
  int m_eFormat = 2;
  int m_eBckgrndType = 0;
  double m_cBckgrnd[4];
  double m_cGradStart[4];
  double m_cGradEnd[4];
  double m_fGradCenter = 0.5;
  std::wstring m_wszBckgrndImage = L"None";
  int m_iReserved3 = 1;
  bool m_bRenderToDisk = false;
  bool m_bRenderToScreen = true;
  int m_eHairRendering = 2;
  double m_cHairColor[4];
  double m_fHairRandomLength = 0.9;
  double m_fHairPerturbFactor = 0.99;
  double m_fMuscleAlpha = 1.0;
  double m_fCartilageAlpha = 1.0;
  double m_fBoneAlpha = 1.0;

private:
  void CopySettings(const QvRenderingParams& source);
  // CopySettings's three parts: the sampling, passes and ray tracing; the depth cue, fog, camera
  // and image size (which the safe frame takes); the background, output and human-figure settings.
  void CopySettings_Sampling(const QvRenderingParams& source);
  void CopySettings_Scene(const QvRenderingParams& source);
  void CopySettings_Backdrop(const QvRenderingParams& source);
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
