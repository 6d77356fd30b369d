// The display link's frame timer on Linux: a precise QTimer on the main thread at the screen's
// refresh rate, so every frame step (QvOSDisplayLink::DisplayFrame, and the GL drawing it asks for)
// runs on the main thread.
#pragma once

#include "basics/QvOSDisplayLink.h"

#include <memory>

class QTimer;

class QvDisplayLinkTimerQt final : public QvDisplayLinkTimer {
public:
  QvDisplayLinkTimerQt();
  ~QvDisplayLinkTimerQt() override;
  void Start() override;
  void Stop() override;

private:
  std::unique_ptr<QTimer> m_pTimer;
};
