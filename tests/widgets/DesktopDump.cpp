// What the desktop edition shows, for the browser suite to hold the page
// against: its real windows made as start-up makes them, on the offscreen
// platform, written out as JSON.
//   desktop_dump rest   every material in every liquid at rest (RestPath)
//   desktop_dump tree   the accessibility tree of the title, of the simulation
//                       window at rest and of the information window
#include "AccessibleTree.h"
#include "RestPath.h"

#include "info/TArchimede.h"
#include "mainwindow/TForm1.h"
#include "platform/pictures/ResourceCursor.h"
#include "platform/qt/CursorTable.h"
#include "platform/qt/Toolkit.h"
#include "platform/qt/ToolkitEnvironment.h"
#include "platform/qt/Widgets.h"
#include "shared/WindowReferences.h"
#include "title/TformPresenta.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <exception>
#include <memory>

using qtforms::qt;

namespace {
void registerCursors()
{
    for (auto [number, name] : {std::pair{5, "CURSOR_1"}, std::pair{6, "CURSOR_2"}})
        if (auto cursor = ResourceCursor::load(QString::fromLatin1(name)))
            qtforms::CursorTable::enter(number, *cursor);
}

std::unique_ptr<TForm1> shownSimulation()
{
    auto window = std::make_unique<TForm1>();
    Form1 = window.get();
    window->create();
    qt(window.get())->show();
    qt(window.get())->activateWindow();
    if (!QTest::qWaitForWindowExposed(qt(window.get())))
        throw std::runtime_error("the simulation window was not shown");
    return window;
}

QJsonArray restStates()
{
    registerCursors();
    const auto window = shownSimulation();
    RestPath path(*window);
    return path.walk();
}

QJsonObject trees()
{
    QJsonObject result;
    // The title plays its music from the working folder, as at start-up.
    const QString here = QDir::currentPath();
    QDir::setCurrent(SPINTA_MUSIC_FOLDER);
    auto title = std::make_unique<TformPresenta>();
    formPresenta = title.get();
    title->create();
    QDir::setCurrent(here);
    registerCursors();
    // Its headline grows for ten ticks, then the credits are drawn.
    if (!QTest::qWaitFor([&] { return title->contatempo() > TformPresenta::lastTick; }, 5000))
        throw std::runtime_error("the title did not finish its headline");
    QTest::qWait(200);
    result["title"] = AccessibleTree::of(qt(title.get()));
    qt(title.get())->hide();

    auto info = std::make_unique<TArchimede>();
    Archimede = info.get();
    info->create();
    const auto window = shownSimulation();
    window->Timer1->setInterval(10);
    for (int i = 0; i < 2000 && window->state().timerInterval != 0; ++i)
        window->Timer1Timer();
    QTest::qWait(50);
    result["simulation"] = AccessibleTree::of(qt(window.get()));

    // The information window, run modally over the simulation as its label runs it.
    QTimer::singleShot(100, qt(info.get()), [&] {
        result["information"] = AccessibleTree::of(qt(info.get()));
        info->setModalResult(TArchimede::mrCancel);
    });
    bool ended = false;
    info->showModal(window.get(), [&ended](int) { ended = true; });
    if (!QTest::qWaitFor([&] { return ended; }, 5000))
        throw std::runtime_error("the information window did not close");
    return result;
}
}  // namespace

int main(int argc, char** argv)
{
    qtforms::ToolkitEnvironment::prepare();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" SPINTA_DEFAULT_SCREEN);
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode != "rest" && mode != "tree") {
        std::fprintf(stderr, "usage: desktop_dump rest|tree\n");
        return 2;
    }
    qtforms::Toolkit toolkit(argc, argv);
    try {
        const QJsonDocument document = mode == "rest" ? QJsonDocument(restStates()) : QJsonDocument(trees());
        const QByteArray json = document.toJson(QJsonDocument::Indented);
        std::fwrite(json.constData(), 1, std::size_t(json.size()), stdout);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "desktop_dump: %s\n", error.what());
        return 1;
    }
    return 0;
}
