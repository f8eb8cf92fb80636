#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QEvent;
class QWidget;
class QWindow;

namespace qtforms {

// The input side of a modal run, for as long as it lives: the application's
// other windows take no click, key, wheel or close from the window system,
// while their timers and painting go on. Keys the window system still sends to
// one of them (a compositor that leaves the keyboard on a full-screen owner, or
// an owner that keeps the focus, FullScreenFocus) go to the modal window
// instead, the only one that takes input. Runs nest: the window of an inner run
// takes input again.
//
// The toolkit's own modality is not used: it asks the window system to activate
// the modal window when it maps and whenever a blocked window gets the focus,
// and i3 answers that request by taking the owner out of full screen.
class ModalInput : public QObject {
public:
    explicit ModalInput(QWidget* modal);
    ~ModalInput() override;
    ModalInput(const ModalInput&) = delete;
    ModalInput& operator=(const ModalInput&) = delete;

    // Whether a modal run keeps the window from its input now.
    static bool blocked(const QWidget* window);
    // The window of the innermost modal run, or null.
    static QWidget* innermost();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool blocks(const QWidget* window) const;
    QWidget* blockedWindowOf(QObject* watched) const;

    QPointer<QWidget> modal_;
    QList<QPointer<QWidget>> others_;
};

}  // namespace qtforms
