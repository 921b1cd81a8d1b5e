#pragma once

#include <QString>
#include <QStringList>

namespace core_module {

struct StringExt {
    // The text as a printf-style format with one argument: the first "%s" takes the argument,
    // "%%" is a percent sign; other placeholders stay as they are.
    static QString format(const QString& text, const QString& argument);
    // Each "%s" of the text in turn takes the next value; a "%s" inside a value stays as it is.
    static QString fillEach(QString text, const QStringList& values);
};

}  // namespace core_module
