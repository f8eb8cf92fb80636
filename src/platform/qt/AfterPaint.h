#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace qtforms {

// Work a window's next paint need not wait for: run once the paint and the
// copy of its pixels to the screen are done, at the event loop's next turn.
class AfterPaint : public QObject {
public:
    static void watch(QWidget* window, std::function<void()> then);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AfterPaint(QWidget* window, std::function<void()> then);

    std::function<void()> then_;
};

}  // namespace qtforms
