#include "QvDisplayLinkTimerQt.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <chrono>
#include <cmath>

QvDisplayLinkTimerQt::QvDisplayLinkTimerQt() : m_pTimer(new QTimer()) {
  m_pTimer->setTimerType(Qt::PreciseTimer);
  // Each tick advances the played position and, when the movie has a new frame, has it drawn.
  QObject::connect(m_pTimer.get(), &QTimer::timeout, [] {
    const double fNow = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    QvOSDisplayLink::Get_spOSDisplayLink()->DisplayFrame(fNow);
  });
}

QvDisplayLinkTimerQt::~QvDisplayLinkTimerQt() = default;

void QvDisplayLinkTimerQt::Start() {
  // A screen that reports no rate (a virtual X server) gets the common 60 Hz.
  double fHz = 60.0;
  if (const QScreen* pScreen = QGuiApplication::primaryScreen())
    if (pScreen->refreshRate() >= 1.0) fHz = pScreen->refreshRate();
  m_pTimer->start(static_cast<int>(std::lround(1000.0 / fHz)));
}

void QvDisplayLinkTimerQt::Stop() { m_pTimer->stop(); }
