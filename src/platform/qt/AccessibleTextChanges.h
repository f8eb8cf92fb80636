#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QString>

class QWidget;

namespace qtforms {

// Tells a screen reader of the changed texts of labels and buttons, each at most
// a few times a second. A readout changes at every step of the animation, a
// hundred times a second, and a reader that is told every step falls behind,
// then drops what it has not yet read, the announcement at rest among them.
// A change within the pause after the last one told is told at its end, from
// the text the reader was told last to the text shown then.
class AccessibleTextChanges {
public:
    static constexpr int pause = 250;   // ms between two changes told of one control

    static void changed(QWidget* widget, const QString& before);
    // Tells every change still waiting, before a notice that speaks of them.
    static void tellWaiting();

private:
    struct Control {
        QPointer<QWidget> widget;
        QString told;   // the text the reader last heard of, while a change waits
        qint64 toldAt = -pause;
        bool waiting = false;
    };
    static void tell(Control& control, const QString& before);
    static void tellLater(const QWidget* widget);
    static QHash<const QWidget*, Control>& controls();
    static qint64 now();
};

}  // namespace qtforms
