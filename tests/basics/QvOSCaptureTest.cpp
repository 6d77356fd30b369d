// The capture target: one capture begun per main view, none without a view; the frame counter;
// the video target read by a recorder's thread while the main thread replaces it.
#include "basics/QvOSCapture.h"

#include "basics/QvBasicsState.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <thread>

namespace {

// A platform whose main view counts the requests to start capturing; with no view it refuses them.
class QvCapturingView final : public QvOSPlatform {
public:
  explicit QvCapturingView(bool bView) : m_bView(bView) {}
  bool ShowPanelError(const std::wstring&, const std::wstring&) override { return true; }
  bool ShowPanelYesNo(const std::wstring&, const std::wstring&, unsigned, bool) override { return true; }
  bool ViewCaptureStart() override {
    ++nStarts;
    return m_bView;
  }
  int nStarts = 0;

private:
  bool m_bView;
};

}  // namespace

TEST(QvOSCaptureTest, BeginStartsOneCaptureAndNoneWithoutAView) {
  const boost::shared_ptr<QvCapturingView> spNoView = boost::make_shared<QvCapturingView>(false);
  {
    QvScopedHost<QvOSPlatform> scoped(spNoView);
    QvOSCapture capture;
    capture.Begin();
    EXPECT_FALSE(capture.Get_bCapturing());
  }
  const boost::shared_ptr<QvCapturingView> spView = boost::make_shared<QvCapturingView>(true);
  QvScopedHost<QvOSPlatform> scoped(spView);
  const boost::shared_ptr<QvOSCapture> spCapture = QvOSCapture::Get_spOSCapture();
  EXPECT_EQ(spCapture, QvOSCapture::Get_spOSCapture()) << "one capture target in the process";
  spCapture->Begin();
  spCapture->Begin();
  EXPECT_TRUE(spCapture->Get_bCapturing());
  EXPECT_EQ(spView->nStarts, 1) << "a second Begin does not restart the capture";
  // A copy has asked nothing of the view.
  const QvOSCapture copy(*spCapture);
  EXPECT_FALSE(copy.Get_bCapturing());
  spCapture->End();
  EXPECT_TRUE(spCapture->Get_bCapturing()) << "End does nothing on this platform";
}

TEST(QvOSCaptureTest, ResetZeroesTheFrameCount) {
  QvOSCapture::Set_nFrameCount(12);
  EXPECT_EQ(QvOSCapture::Get_nFrameCount(), 12u);
  QvOSCapture::Reset();
  EXPECT_EQ(QvOSCapture::Get_nFrameCount(), 0u);
}

// Run under ThreadSanitizer in the sanitizer builds: a target read without the mutex is a race.
TEST(QvOSCaptureTest, TheTargetIsReplacedWhileAnotherThreadReadsIt) {
  // The basics layer knows movies by name only: the target is a token that is never opened.
  struct QvNoMovie {
    int n = 0;
  };
  const boost::shared_ptr<QvNoMovie> spToken = boost::make_shared<QvNoMovie>();
  const boost::shared_ptr<QvMovie> spFirst(spToken, reinterpret_cast<QvMovie*>(spToken.get()));
  EXPECT_FALSE(QvOSCapture::Get_spMovie_VIDEO_TARGET());
  std::thread reader([] {
    for (int zi = 0; zi < 2000; ++zi) (void)QvOSCapture::Get_spMovie_VIDEO_TARGET();
  });
  for (int zi = 0; zi < 2000; ++zi)
    QvOSCapture::Set_spMovie_VIDEO_TARGET(zi % 2 ? spFirst : boost::shared_ptr<QvMovie>());
  reader.join();
  QvOSCapture::Set_spMovie_VIDEO_TARGET(spFirst);
  EXPECT_EQ(QvOSCapture::Get_spMovie_VIDEO_TARGET(), spFirst);
  QvOSCapture::Set_spMovie_VIDEO_TARGET({});
}
