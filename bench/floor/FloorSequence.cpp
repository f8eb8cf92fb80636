#include "floor/FloorSequence.h"

#include "floor/FloorStage.h"
#include "floor/FloorTitle.h"

#include <QScreen>

namespace {
void showFullScreen(QWidget& window)
{
    window.setGeometry(window.screen()->geometry());
    window.show();
    // No window manager activates it, and keys go to the active window only.
    window.raise();
    window.activateWindow();
}
}  // namespace

FloorSequence::FloorSequence(int& argc, char** argv)
    : app_(argc, argv), options_(FloorOptions::parse(QCoreApplication::arguments()))
{
}

int FloorSequence::run(const std::function<void()>& beforeShow, const std::function<void()>& atHandOver)
{
    if (beforeShow)
        beforeShow();
    FloorTitle title(options_.stage ? -1 : options_.lingerMilliseconds);
    FloorStage stage;
    QObject::connect(&title, &FloorTitle::clicked, &title, [&] {
        if (atHandOver)
            atHandOver();
        title.hide();
        showFullScreen(stage);
    });
    showFullScreen(title);
    return QApplication::exec();
}
