#include "monkey/PopupMonkey.h"

#include "monkey/MonkeyHands.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QGuiApplication>
#include <QKeySequence>
#include <QScreen>

void PopupMonkey::act()
{
    hands_.count("popup actions");
    static constexpr WeightedAction<PopupMonkey> actions[] = {
        {40, &PopupMonkey::clickAnItem},
        {20, &PopupMonkey::move},
        {15, &PopupMonkey::wheel},
        {25, &PopupMonkey::key},
        {10, &PopupMonkey::clickOutside},
    };
    hands_.pick(*this, actions);
}

void PopupMonkey::clickAnItem()
{
    QWidget* popup = QApplication::activePopupWidget();
    auto* view = popup->findChild<QAbstractItemView*>();
    if (view && view->model()->rowCount() > 0) {
        hands_.doing("click on an item of the open list");
        const QModelIndex item = view->model()->index(hands_.random.below(view->model()->rowCount()), 0);
        hands_.input.click(view->viewport()->mapToGlobal(view->visualRect(item).center()));
    } else {
        hands_.doing("click in the open menu");
        hands_.input.click(hands_.inside(popup));
    }
}

void PopupMonkey::move()
{
    hands_.doing("move in the popup");
    hands_.input.move(hands_.inside(QApplication::activePopupWidget()));
}

void PopupMonkey::wheel()
{
    hands_.doing("wheel in the popup");
    hands_.input.wheel(hands_.inside(QApplication::activePopupWidget()), hands_.notch());
}

void PopupMonkey::key()
{
    const int popupKeys[] = {Qt::Key_Up,     Qt::Key_Down,  Qt::Key_PageUp, Qt::Key_PageDown,
                             Qt::Key_Home,   Qt::Key_End,   Qt::Key_Return, Qt::Key_Enter,
                             Qt::Key_Escape, Qt::Key_Space, Qt::Key_Tab,    Qt::Key_A,
                             Qt::Key_G,      Qt::Key_F4,    Qt::Key_Left,   Qt::Key_Right};
    const int key = popupKeys[hands_.random.below(16)];
    hands_.doing("key in the popup " + QKeySequence(key).toString().toStdString());
    hands_.keys(key);
}

void PopupMonkey::clickOutside()
{
    hands_.doing("click outside the popup");
    const QWidget* popup = QApplication::activePopupWidget();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QPoint at;
    do
        at = QPoint(hands_.random.below(screen.width()), hands_.random.below(screen.height()));
    while (popup->geometry().contains(at) || hands_.onExit(at));
    hands_.input.click(at);
}
