#include "platform/forms/Form.h"

#include "platform/forms/Application.h"
#include "platform/forms/Toolkit.h"

#include <stdexcept>

namespace forms {

Form::Form(const std::string& name) : peer_(Toolkit::current().createFormPeer(*this)) { peer_->setName(name); }

Form::~Form() = default;

void Form::create()
{
    loadLayout();
    FormCreate();
    if (visibleInLayout())
        showForm();
}

void Form::showForm()
{
    FormShow();
    peer_->show();
}

void Form::showModal(Form* owner, std::function<void(int)> afterwards)
{
    if (visible())
        throw std::logic_error("Impossibile rendere modale una finestra già visibile.");
    modalResult_ = mrNone;
    inModalRun_ = true;
    const int run = ++modalRuns_;
    // Each run keeps the result that ended it, for a backend that tells of the
    // end only after the window may have opened again.
    auto result = std::make_shared<int>(mrNone);
    runResult_ = result;
    FormShow();
    peer_->runModal(owner, [this, run, result, afterwards = std::move(afterwards)] {
        // A run that ends after a later one began leaves the later one's flag.
        if (run == modalRuns_)
            inModalRun_ = false;
        if (afterwards)
            afterwards(*result);
    });
}

void Form::setModalResult(int result)
{
    modalResult_ = result;
    if (result != mrNone && inModalRun_) {
        *runResult_ = result;
        peer_->endModal();
    }
}

bool Form::closeRequested()
{
    if (inModalRun_) {
        // The run hides the window once it sees the result.
        setModalResult(mrCancel);
        return false;
    }
    Application& app = Toolkit::current().application();
    if (app.mainForm() == this)
        app.terminate();
    return true;
}

}  // namespace forms
