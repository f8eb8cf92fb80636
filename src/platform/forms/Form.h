#pragma once

#include <QWidget>

class QEventLoop;

namespace forms {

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
    int showModal();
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
    void closeEvent(QCloseEvent* event) override;

private:
    int modalResult_ = mrNone;
    QEventLoop* loop_ = nullptr;
};

}  // namespace forms
