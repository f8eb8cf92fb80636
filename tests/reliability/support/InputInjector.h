#pragma once

#include <QPoint>
#include <QString>
#include <Qt>
#include <functional>

class QWidget;
class QWindow;

// Hands pointer, wheel and key events to the toolkit the way the window
// system does: a pointer event goes to the top-level window under the
// pointer (or to the open popup, which holds the pointer), a key to the
// window with the keyboard focus; the toolkit then routes, blocks modal
// input, opens and closes popups as it would for a pupil's hand.
class InputInjector {
public:
    // Called after every event, once the toolkit has handled it.
    std::function<void()> afterEvent;
    // Once set, nothing more is sent: the program is ending.
    bool stopped = false;
    // Prints every event to stderr from this event number on (for replaying a failure).
    long traceFrom = -1;

    long events() const { return events_; }
    Qt::MouseButtons held() const { return held_; }

    void move(QPoint global);
    void press(QPoint global, Qt::MouseButton button);
    void release(QPoint global, Qt::MouseButton button);
    void click(QPoint global, Qt::MouseButton button = Qt::LeftButton);
    void doubleClick(QPoint global);
    void wheel(QPoint global, QPoint angleDelta);
    void keyPress(int key, Qt::KeyboardModifiers modifiers, const QString& text);
    void keyRelease(int key, Qt::KeyboardModifiers modifiers, const QString& text);
    void typeKey(int key, Qt::KeyboardModifiers modifiers, const QString& text);
    // The close command of a window's frame.
    void closeWindow(QWidget* window);

    // The top-level widget a pointer event at that point reaches first.
    static QWidget* windowAt(QPoint global);
    // The top-level widget the keyboard serves: the open popup, else the modal
    // window, else the window the pupil last clicked or the one on top.
    QWidget* keyWindow() const;

private:
    void mouse(QPoint global, int type, Qt::MouseButton button);
    void done();
    // A window manager gives the focus to the window that is clicked.
    void activate(QWidget* top);
    void trace(const char* what, QWindow* window, QPoint at, int detail) const;

    Qt::MouseButtons held_;
    QPoint last_;
    int timestamp_ = 1000;
    long events_ = 0;
};
