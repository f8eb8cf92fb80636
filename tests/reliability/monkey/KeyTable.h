#pragma once

#include <QString>
#include <Qt>
#include <vector>

// Every key of a pupil's keyboard, as the window system reports it: the key
// code and the text it types, if any, without and with Shift.
class KeyTable {
public:
    struct Key {
        int code;
        QString text;
        QString shifted;
        Qt::KeyboardModifiers fixed;   // the keypad's keys carry their own modifier
    };

    static const std::vector<Key>& all();
    // The keys that type a character (with no Control or Alt held).
    static bool types(const Key& key);
    // The text a key types with these modifiers.
    static QString textOf(const Key& key, Qt::KeyboardModifiers modifiers);
};
