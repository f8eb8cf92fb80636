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
    if (visible() || inModalRun_)
        throw std::logic_error("Impossibile rendere modale una finestra già visibile.");
    modalResult_ = mrNone;
    inModalRun_ = true;
    FormShow();
    peer_->runModal(owner, [this, afterwards = std::move(afterwards)] {
        inModalRun_ = false;
        if (afterwards)
            afterwards(modalResult_);
    });
}

void Form::setModalResult(int result)
{
    modalResult_ = result;
    if (result != mrNone && inModalRun_)
        peer_->endModal();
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
