#pragma once

#include <QMargins>
#include <QRect>
#include <QWidget>

#include <optional>

class QEventLoop;
class QTimer;

namespace qtforms {

// A window of the program. Creation loads the layout, runs the creation
// handler and, for a window its layout marks visible, shows it. A modal run
// disables the other windows (not their timers) until the modal result is set.
class Form : public QWidget {
public:
    static constexpr int mrNone = 0;
    static constexpr int mrCancel = 2;

    explicit Form(QWidget* parent = nullptr);

    void create();
    // Paints the window now, once the window system has put it on screen, rather
    // than at the next turn of the event loop. Input waits for the loop, and the
    // wait is too short for any timer of the program to come due.
    void paintNow();
    // The owner, when given, is the window this one stays above for the run;
    // by default the active window, when it is on screen.
    int showModal(QWidget* owner = nullptr);
    void setModalResult(int result);
    int modalResult() const { return modalResult_; }
    bool inModalRun() const { return loop_ != nullptr; }

protected:
    virtual void loadLayout() = 0;
    virtual void FormCreate() {}
    virtual void FormShow() {}
    virtual bool visibleInLayout() const { return false; }
    // Makes the window visible: the show handler, then place and display.
    void showForm();
    // Covers the whole screen, panels included, where a window system has a
    // full-screen state; where none runs, the geometry alone covers it.
    void coverScreen();
    // Keeps the outer rectangle, frame included, at the given place and size once
    // the window system has framed the window, from its first opening on. A frame
    // too thick for the least inside grows the outer size instead, top-left kept.
    void keepOuterRect(const QRect& outer, const QSize& leastInside);
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void fitFrame();
    void watchFrame();
    void waitUntilUnmapped();

    int modalResult_ = mrNone;
    QEventLoop* loop_ = nullptr;
    struct OuterRule {
        QRect outer;
        QSize leastInside;
        QMargins fittedTo;
        bool fitting = false;
        QTimer* watch = nullptr;
        int watched = 0;
    };
    std::optional<OuterRule> outerRule_;
};

}  // namespace qtforms
