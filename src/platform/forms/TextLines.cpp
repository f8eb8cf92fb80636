#include "platform/forms/TextLines.h"

namespace forms {

namespace {
std::string withoutBlanks(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}
}  // namespace

std::vector<std::string> breakAtBlanks(const std::string& caption, int width,
                                       const std::function<int(const std::string&)>& textWidth)
{
    std::vector<std::string> result;
    std::string line;
    std::size_t i = 0;
    const std::size_t n = caption.size();
    while (i < n) {
        // The next piece is a run of blanks and the word after it (a blank is
        // one byte in UTF-8 and never part of another character).
        std::size_t j = i;
        while (j < n && caption[j] == ' ')
            ++j;
        while (j < n && caption[j] != ' ')
            ++j;
        const std::string piece = caption.substr(i, j - i);
        const std::string candidate = line + piece;
        const std::string word = withoutBlanks(piece);
        if (!line.empty() && !word.empty() && textWidth(candidate) > width) {
            result.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
        i = j;
    }
    if (!line.empty() || result.empty())
        result.push_back(line);
    return result;
}

}  // namespace forms
