#include "app/StartUp.h"
#include "platform/midi/MidiSequencer.h"
#include "platform/midi/SynthPreload.h"
#include "platform/qt/Toolkit.h"
#include "platform/qt/ToolkitEnvironment.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace {
QtMessageHandler toolkitHandler = nullptr;

// What the toolkit said while it looked for a display, kept back until it finds one:
// a teacher at a machine without one should read why in Italian, with the toolkit's
// English only as the technical detail beneath it.
std::mutex heldMutex;
QStringList held;

bool waylandWanted()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty())
        return platform.startsWith("wayland");
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && qEnvironmentVariableIsEmpty("DISPLAY");
}

void printWithDetails(const std::string& italian, const QStringList& details)
{
    std::fprintf(stderr, "spinta: %s\n\nDettagli tecnici:\n%s\n", italian.c_str(),
                 details.join(QLatin1Char('\n')).trimmed().toLocal8Bit().constData());
}

// Qt ends the process with abort() when it cannot reach a display; the status
// should say the program did not start.
[[noreturn]] void noDisplay(const QString& message)
{
    QStringList details;
    {
        const std::lock_guard lock(heldMutex);
        details = held;
    }
    details << message;
    const std::string session = waylandWanted() ? "una sessione grafica Wayland (variabile WAYLAND_DISPLAY)"
                                                : "una sessione grafica (variabile DISPLAY)";
    printWithDetails("impossibile avviare il programma: nessuno schermo grafico disponibile.\n"
                     "Avviare Spinta da " + session + ".",
                     details);
    std::_Exit(StartUp::startUpFailed);
}

// "qt.qpa.xcb: could not connect to display", as the toolkit itself would print it.
QString withCategory(const QMessageLogContext& context, const QString& message)
{
    const QLatin1String category(context.category ? context.category : "default");
    return category == QLatin1String("default") ? message : category + QLatin1String(": ") + message;
}

void startUpMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg)
        noDisplay(withCategory(context, message));
    // The toolkit then ends the process itself, with status 1.
    if (message.startsWith(QLatin1String("The X11 connection broke"))) {
        printWithDetails("la connessione con lo schermo grafico si è interrotta e il programma si chiude.",
                         {message});
        return;
    }
    QStringList earlier;
    {
        const std::lock_guard lock(heldMutex);
        if (QGuiApplication::platformName().isEmpty()) {
            held << withCategory(context, message);
            return;
        }
        earlier.swap(held);
    }
    if (!toolkitHandler)
        return;
    for (const QString& text : earlier)
        toolkitHandler(QtWarningMsg, QMessageLogContext(), text);
    toolkitHandler(type, context, message);
}
// What the toolkit's own categories say once it runs ("qt.qpa.wayland.textinput:
// ... Got leave event for surface 0x0", three times a run under mutter 48) tells
// of its inner workings, not of the program: as with the synthesizer's messages,
// nothing of it reaches the terminal a pupil or a teacher may have open. Only
// from now on: until a display is found, the toolkit's warnings are the detail
// beneath the no-display message. QT_LOGGING_RULES still wins over these rules,
// for whoever wants to read them.
void quietenToolkitCategories()
{
    QLoggingCategory::setFilterRules(QStringLiteral("qt.*.debug=false\nqt.*.info=false\nqt.*.warning=false"));
}
}  // namespace

int main(int argc, char** argv)
{
    qtforms::ToolkitEnvironment::prepare();
    toolkitHandler = qInstallMessageHandler(startUpMessages);
    // The soundfont takes as long to load as the toolkit takes to reach the display,
    // and the title shows only once its music is open: the two go side by side. After
    // the environment is prepared, which the loading thread must not see change.
    auto music = std::make_unique<SynthPreload>(MidiSequencer::defaultSoundFont);
    qtforms::Toolkit toolkit(argc, argv, std::move(music));
    // Before the first window: on Wayland it is the windows' application id,
    // which ties them to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(SPINTA_APP_ID));
    quietenToolkitCategories();
    return StartUp::run(toolkit);
}
