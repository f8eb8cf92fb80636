#pragma once

#include "platform/forms/FormPeer.h"

#include <functional>
#include <memory>

namespace forms {

// A window of the program. Creation loads the layout, runs the creation
// handler and, for a window its layout marks visible, shows it. Windows are
// hidden and shown, never destroyed before the program ends.
//
// A modal run takes what happens after it: showModal returns at once on a
// platform without nested event loops, and `afterwards` runs when the run
// ends, with the modal result, on every platform alike.
class Form {
public:
    static constexpr int mrNone = 0;
    static constexpr int mrCancel = 2;

    explicit Form(const std::string& name);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    void create();
    // Paints the window now, once the window system has put it on screen, rather
    // than at the next turn of the event loop.
    void paintNow() { peer_->paintNow(); }
    // For work that can wait until the window is on the screen: runs once, after
    // the window's next paint (its first, for a window about to be shown).
    void afterNextPaint(std::function<void()> then) { peer_->afterNextPaint(std::move(then)); }
    // The owner, when given, is the window this one stays above for the run;
    // by default the active window, when it is on screen. Throws when the
    // window is visible already.
    void showModal(Form* owner = nullptr, std::function<void(int result)> afterwards = {});
    void setModalResult(int result);
    int modalResult() const { return modalResult_; }
    bool inModalRun() const { return inModalRun_; }
    void hide() { peer_->hide(); }
    bool visible() const { return peer_->visible(); }
    // Closing a form in a modal run ends the run instead; closing the main
    // form ends the program.
    void close() { peer_->close(); }

    // The backend's side: the window asks whether it may close.
    bool closeRequested();
    FormPeer& peer() const { return *peer_; }

    // A press and release of the left button on the form itself.
    std::function<void()> onClick;
    // The client surface changed its size (a scrolling client: the window's).
    std::function<void(Size)> onClientResize;

protected:
    virtual void loadLayout() = 0;
    virtual void FormCreate() {}
    virtual void FormShow() {}
    virtual bool visibleInLayout() const { return false; }
    // Makes the window visible: the show handler, then place and display.
    void showForm();

private:
    std::unique_ptr<FormPeer> peer_;
    int modalResult_ = mrNone;
    bool inModalRun_ = false;
    int modalRuns_ = 0;
    std::shared_ptr<int> runResult_;
};

}  // namespace forms
