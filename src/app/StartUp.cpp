#include "app/StartUp.h"

#include "shared/WindowReferences.h"
#include "info/TArchimede.h"
#include "mainwindow/TForm1.h"
#include "platform/forms/Application.h"
#include "platform/forms/ErrorBox.h"
#include "platform/forms/Toolkit.h"
#include "title/TformPresenta.h"

#include <exception>
#include <memory>

namespace {
// Windows are hidden and shown, never destroyed, until the program ends.
struct Windows {
    std::unique_ptr<TArchimede> info;
    std::unique_ptr<TForm1> simulation;
    std::unique_ptr<TformPresenta> title;
};
}  // namespace

int StartUp::run(forms::Toolkit& toolkit)
{
    forms::Application& app = toolkit.application();
    Windows windows;
    try {
        windows.title = std::make_unique<TformPresenta>();
        formPresenta = windows.title.get();
        formPresenta->create();
        // The title is on screen before the other windows are built, which takes a while.
        formPresenta->paintNow();
        app.setMainForm(formPresenta);
        windows.simulation = std::make_unique<TForm1>();
        Form1 = windows.simulation.get();
        Form1->create();
        windows.info = std::make_unique<TArchimede>();
        Archimede = windows.info.get();
        Archimede->create();
    } catch (const std::exception& error) {
        forms::ErrorBox::show(error.what());
        return startUpFailed;
    }
    app.run();
    // A backend whose event loop is the platform's own (a page's) returns from
    // run() while the program goes on: its windows must outlive this call.
    if (!app.terminated()) {
        static Windows lasting;
        lasting = std::move(windows);
    }
    return normalEnd;
}
