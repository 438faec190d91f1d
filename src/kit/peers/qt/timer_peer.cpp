// A timer of Qt's event loop, for the layer's rules that wait.
#include <QTimer>

#include "kit/widgets/peer.h"

namespace kit {

namespace {

class QtTimer : public TimerPeer {
 public:
  explicit QtTimer(std::function<void()> elapsed) {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, std::move(elapsed));
  }

  void Start(std::chrono::milliseconds delay) override { timer_.start(delay); }

 private:
  QTimer timer_;
};

}  // namespace

std::unique_ptr<TimerPeer> CreateTimerPeer(std::function<void()> elapsed) {
  return std::make_unique<QtTimer>(std::move(elapsed));
}

}  // namespace kit
