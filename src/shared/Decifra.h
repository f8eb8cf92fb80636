#pragma once

#include <string>

// Unscrambles a text the program keeps in scrambled form: the characters are
// reversed, then each code is shifted by an offset chosen by its position.
std::string decifra(const std::string& scrambled);
// The inverse, used to make the stored form of a text.
std::string cifra(const std::string& plain);
