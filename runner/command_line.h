#pragma once

#include <string>

// One argument quoted so that the system's command-line splitting gives it back
// unchanged: backslashes are doubled before a quote and at the end, quotes escaped.
template <typename Char>
std::basic_string<Char> QuoteArgument(const std::basic_string<Char>& argument) {
    std::basic_string<Char> quoted(1, Char('"'));
    size_t backslashes = 0;
    for (Char c : argument) {
        if (c == Char('\\')) {
            ++backslashes;
            continue;
        }
        quoted.append(c == Char('"') ? backslashes * 2 + 1 : backslashes, Char('\\'));
        quoted.push_back(c);
        backslashes = 0;
    }
    quoted.append(backslashes * 2, Char('\\'));
    quoted.push_back(Char('"'));
    return quoted;
}
