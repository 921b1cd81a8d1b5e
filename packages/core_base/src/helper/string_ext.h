#pragma once

#include <QString>

namespace core_module {

struct StringExt {
    // The text as a printf-style format with one argument: the first "%s" takes the argument,
    // "%%" is a percent sign; other placeholders stay as they are.
    static QString format(const QString& text, const QString& argument);
};

}  // namespace core_module
