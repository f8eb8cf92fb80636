#include "monkey/KeyTable.h"

namespace {
std::vector<KeyTable::Key> build()
{
    std::vector<KeyTable::Key> keys;
    const auto add = [&](int code, const QString& text, const QString& shifted, Qt::KeyboardModifiers fixed = {}) {
        keys.push_back({code, text, shifted, fixed});
    };
    for (char c = 'a'; c <= 'z'; ++c)
        add(Qt::Key_A + (c - 'a'), QString(QChar(c)), QString(QChar(c - 'a' + 'A')));
    const char* digits = "0123456789";
    const char* shiftedDigits = "=!\"#$%&/()";
    for (int i = 0; i < 10; ++i) {
        add(Qt::Key_0 + i, QString(QChar(digits[i])), QString(QChar(shiftedDigits[i])));
        add(Qt::Key_0 + i, QString(QChar(digits[i])), QString(QChar(digits[i])), Qt::KeypadModifier);
    }
    const struct {
        int code;
        const char* text;
        const char* shifted;
    } punctuation[] = {{Qt::Key_Apostrophe, "'", "?"}, {Qt::Key_Comma, ",", ";"},   {Qt::Key_Period, ".", ":"},
                       {Qt::Key_Minus, "-", "_"},      {Qt::Key_Plus, "+", "*"},    {Qt::Key_Less, "<", ">"},
                       {Qt::Key_Backslash, "\\", "|"}, {Qt::Key_Space, " ", " "},   {Qt::Key_Slash, "/", "/"},
                       {Qt::Key_Asterisk, "*", "*"},   {Qt::Key_BracketLeft, "[", "{"}, {Qt::Key_At, "@", "@"},
                       {Qt::Key_NumberSign, "#", "#"}};
    for (const auto& p : punctuation)
        add(p.code, QString::fromLatin1(p.text), QString::fromLatin1(p.shifted));
    // The Italian keyboard's accented letters and the degree sign of the liquids' list.
    const struct {
        int code;
        const char16_t* text;
        const char16_t* shifted;
    } accents[] = {{Qt::Key_Agrave, u"\u00e0", u"\u00b0"}, {Qt::Key_Egrave, u"\u00e8", u"\u00e9"},
                   {Qt::Key_Igrave, u"\u00ec", u"^"},      {Qt::Key_Ograve, u"\u00f2", u"\u00e7"},
                   {Qt::Key_Ugrave, u"\u00f9", u"\u00a7"}, {Qt::Key_sterling, u"\u00a3", u"\u00a3"},
                   {Qt::Key_degree, u"\u00b0", u"\u00b0"}};
    for (const auto& a : accents)
        add(a.code, QString::fromUtf16(a.text), QString::fromUtf16(a.shifted));
    add(Qt::Key_Return, "\r", "\r");
    add(Qt::Key_Enter, "\r", "\r", Qt::KeypadModifier);
    add(Qt::Key_Tab, "\t", {});
    add(Qt::Key_Backtab, {}, {});
    add(Qt::Key_Backspace, "\b", "\b");
    add(Qt::Key_Delete, "\x7f", "\x7f");
    add(Qt::Key_Escape, "\x1b", "\x1b");
    for (int code : {Qt::Key_Insert, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Left,
                     Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt,
                     Qt::Key_AltGr, Qt::Key_Meta, Qt::Key_CapsLock, Qt::Key_NumLock, Qt::Key_ScrollLock,
                     Qt::Key_Pause, Qt::Key_Print, Qt::Key_Menu, Qt::Key_Super_L, Qt::Key_Clear})
        add(code, {}, {});
    for (int code : {Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Left, Qt::Key_Right,
                     Qt::Key_Up, Qt::Key_Down, Qt::Key_Insert, Qt::Key_Delete})
        add(code, {}, {}, Qt::KeypadModifier);
    for (int f = 0; f < 12; ++f)
        add(Qt::Key_F1 + f, {}, {});
    return keys;
}
}  // namespace

const std::vector<KeyTable::Key>& KeyTable::all()
{
    static const std::vector<Key> keys = build();
    return keys;
}

bool KeyTable::types(const Key& key)
{
    return !key.text.isEmpty() && key.code != Qt::Key_Return && key.code != Qt::Key_Enter
        && key.code != Qt::Key_Tab;
}

QString KeyTable::textOf(const Key& key, Qt::KeyboardModifiers modifiers)
{
    QString text = (modifiers & Qt::ShiftModifier) ? key.shifted : key.text;
    if ((modifiers & Qt::ControlModifier) && key.code >= Qt::Key_A && key.code <= Qt::Key_Z)
        return QString(QChar(key.code - Qt::Key_A + 1));
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier))
        return {};
    return text;
}
