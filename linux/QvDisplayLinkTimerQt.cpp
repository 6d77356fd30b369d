#include "QvDisplayLinkTimerQt.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <cmath>

QvDisplayLinkTimerQt::QvDisplayLinkTimerQt() : m_pTimer(new QTimer()) {
  m_pTimer->setTimerType(Qt::PreciseTimer);
  QObject::connect(m_pTimer.get(), &QTimer::timeout, [] { QvOSDisplayLink::Get_spOSDisplayLink()->Update_fPlayed(); });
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
