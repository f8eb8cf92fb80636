#pragma once

#include <QObject>
#include <QTimer>

namespace qtforms {

// A timer with the interval rules the windows rely on: 0 stops it, writing the
// interval it already has changes nothing, any other value restarts the count.
class Timer : public QObject {
    Q_OBJECT
public:
    static constexpr int defaultInterval = 1000;

    explicit Timer(QObject* parent = nullptr, int interval = defaultInterval);
    void setInterval(int milliseconds);
    int interval() const { return interval_; }
    bool isRunning() const { return timer_.isActive(); }

signals:
    void fired();

private:
    QTimer timer_;
    int interval_ = 0;
};

}  // namespace qtforms
