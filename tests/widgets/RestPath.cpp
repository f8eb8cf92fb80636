#include "RestPath.h"

#include "mainwindow/TForm1.h"
#include "platform/forms/Timer.h"
#include "platform/qt/Widgets.h"

#include <QAccessible>
#include <QApplication>
#include <QJsonObject>
#include <QTest>
#include <stdexcept>

using qtforms::qt;

namespace {
// The longest rest on the path is a couple of hundred steps; a solid that
// hovers for ever would stop the walk here instead of hanging it.
constexpr int stepLimit = 5000;

QJsonArray box(const QWidget* widget)
{
    const QRect r = widget->geometry();
    return {r.x(), r.y(), r.width(), r.height()};
}
}  // namespace

void RestPath::key(int key, bool shift, bool alt)
{
    // Where a pupil's key goes: the open list while it shows, else the focused control.
    QWidget* popup = QApplication::activePopupWidget();
    QWidget* target = popup ? (popup->focusWidget() ? popup->focusWidget() : popup) : QApplication::focusWidget();
    if (!target)
        throw std::runtime_error("no control has the keyboard focus");
    Qt::KeyboardModifiers modifiers;
    if (shift)
        modifiers |= Qt::ShiftModifier;
    if (alt)
        modifiers |= Qt::AltModifier;
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

// The steps the timer would give, at once: inputs come only at rest, so the
// same steps follow whatever their pace.
void RestPath::toRest()
{
    for (int i = 0; i < stepLimit && window_.state().timerInterval != 0; ++i)
        window_.Timer1Timer();
    if (window_.state().timerInterval != 0)
        throw std::runtime_error("the solid found no rest");
}

QJsonObject RestPath::row() const
{
    QJsonObject texts;
    for (const char* name : {"PESOINFO", "nspinta1", "nspinta2", "vlspostato", "psllabel", "Volumesolido", "volvuoto"})
        texts[name] = dynamic_cast<qtforms::Label*>(qt(window_.control(name)))->shownLines().join('\n');
    texts["bilancia"] = qt(window_.bilancia)->text();
    QJsonObject boxes;
    for (const char* name : {"Solido", "liquido", "spinta", "peso", "bilancia", "PESOINFO", "nspinta2"})
        boxes[name] = box(qt(window_.control(name)));
    const QAccessibleInterface* solid = QAccessible::queryAccessibleInterface(qt(window_.Solido));
    return {
        {"solid", window_.state().ctiposolidoIndex},
        {"liquid", window_.state().tipolIndex},
        {"state", solid->text(QAccessible::Description)},
        {"scaleShown", qt(window_.bilancia)->isVisible()},
        {"texts", texts},
        {"boxes", boxes},
    };
}

QJsonArray RestPath::walk()
{
    QJsonArray rows;
    qt(window_.BARRA)->setFocus();
    for (int liquid = 0; liquid < liquids; ++liquid) {
        // Back from the bar to the solids: the cork, the first item.
        key(Qt::Key_Backtab, true);
        if (liquid == 0) {
            key(Qt::Key_Down);
        } else {
            key(Qt::Key_Down, false, true);
            for (int i = 1; i < materials; ++i)
                key(Qt::Key_Up);
            key(Qt::Key_Return);
        }
        toRest();
        // On from the bar to the liquids: the next item.
        key(Qt::Key_Tab);
        key(Qt::Key_Down);
        toRest();
        rows.append(row());
        for (int material = 1; material < materials; ++material) {
            key(Qt::Key_Backtab, true);
            key(Qt::Key_Down);
            toRest();
            rows.append(row());
        }
    }
    return rows;
}
