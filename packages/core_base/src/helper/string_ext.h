#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <string>

namespace core_module {

// A text a record may lack, as the screens show it: empty when absent.
QString textOrEmpty(const std::optional<std::string>& text);

struct StringExt {
    // The text as a printf-style format with one argument: the first "%s" takes the argument,
    // "%%" is a percent sign; other placeholders stay as they are.
    static QString format(const QString& text, const QString& argument);
    // Each "%s" of the text in turn takes the next value; a "%s" inside a value stays as it is.
    static QString fillEach(QString text, const QStringList& values);
};

}  // namespace core_module
