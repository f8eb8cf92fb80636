#pragma once

#include <string>

// The texts the program keeps are in the Western code page, one byte a
// character; the forms interface takes UTF-8.
std::string latin1ToUtf8(const std::string& latin1);
