#pragma once

#include <functional>
#include <string>
#include <vector>

namespace forms {

// How a label lays its caption out in a box of a width: from the top, breaking
// at blanks where the next word would overrun, a word wider than the box on a
// line of its own. Every backend measures with its own fonts and breaks alike.
std::vector<std::string> breakAtBlanks(const std::string& caption, int width,
                                       const std::function<int(const std::string&)>& textWidth);

}  // namespace forms
