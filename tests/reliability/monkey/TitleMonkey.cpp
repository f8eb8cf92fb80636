#include "monkey/TitleMonkey.h"

#include "monkey/KeyTable.h"
#include "monkey/MonkeyHands.h"
#include "platform/qt/Widgets.h"
#include "shared/WindowReferences.h"
#include "title/TformPresenta.h"

#include <QKeySequence>
#include <QPushButton>

using qtforms::qt;

void TitleMonkey::start() { staying_ = hands_.random.between(0, 300); }

bool TitleMonkey::act()
{
    if (staying_-- > 0) {
        static constexpr WeightedAction<TitleMonkey> staying[] = {
            {30, &TitleMonkey::step},
            {25, &TitleMonkey::move},
            {15, &TitleMonkey::otherButton},
            {10, &TitleMonkey::wheel},
            {20, &TitleMonkey::keyThatTypesNothing},
            {5, &TitleMonkey::clickTheKeyButton},
        };
        hands_.pick(*this, staying);
        return false;
    }
    handOverSent_ = true;
    static constexpr WeightedAction<TitleMonkey> leaving[] = {
        {60, &TitleMonkey::leftClick},
        {10, &TitleMonkey::doubleClick},
        {30, &TitleMonkey::typedCharacter},
    };
    hands_.pick(*this, leaving);
    return true;
}

void TitleMonkey::step()
{
    hands_.doing("title: step");
    hands_.tick();
}

void TitleMonkey::move()
{
    hands_.doing("title: move");
    hands_.input.move(hands_.inside(qt(formPresenta)));
}

void TitleMonkey::otherButton()
{
    hands_.doing("title: right or middle click");
    hands_.input.click(hands_.inside(qt(formPresenta)), hands_.random.chance(500) ? Qt::RightButton : Qt::MiddleButton);
}

void TitleMonkey::wheel()
{
    hands_.doing("title: wheel");
    hands_.input.wheel(hands_.inside(qt(formPresenta)), hands_.notch());
}

void TitleMonkey::keyThatTypesNothing()
{
    const auto& table = KeyTable::all();
    for (;;) {
        const KeyTable::Key& key = table[std::size_t(hands_.random.below(int(table.size())))];
        const Qt::KeyboardModifiers modifiers =
            key.fixed | (hands_.random.chance(300) ? Qt::ShiftModifier : Qt::NoModifier)
            | (hands_.random.chance(200) ? Qt::AltModifier : Qt::NoModifier);
        const QString text = KeyTable::textOf(key, modifiers);
        if (!text.isEmpty() && text != u"\r" && text != u"\t")
            continue;
        hands_.doing("title: key that types nothing " + QKeySequence(key.code).toString().toStdString());
        hands_.input.typeKey(key.code, modifiers, text);
        return;
    }
}

void TitleMonkey::clickTheKeyButton()
{
    hands_.doing("title: click on its key button");
    hands_.input.click(hands_.global(qt(formPresenta->Button1), QPoint(0, 0)));
}

void TitleMonkey::leftClick()
{
    hands_.doing("title: left click (hand-over)");
    hands_.input.click(hands_.inside(qt(formPresenta)));
}

void TitleMonkey::doubleClick()
{
    hands_.doing("title: double click (hand-over)");
    hands_.input.doubleClick(hands_.inside(qt(formPresenta)));
}

void TitleMonkey::typedCharacter()
{
    hands_.anyKey(true);
    hands_.renameAction("title: typed character (hand-over) " + hands_.action());
}
