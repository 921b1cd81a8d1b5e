#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <string>

namespace core_module {

// A text a record may lack, as the screens show it: empty when absent.
QString textOrEmpty(const std::optional<std::string>& text);

// The text as a wrapping view lays it out: the blank between a figure and the word after it (its
// unit: "1 kg", "500 ml") is a no-break space, so no line ends between the two. Only for laying
// out: what is read, stored or sent keeps the text as it is. Same length, each character in place.
QString keepFiguresWithUnits(QString text);

struct StringExt {
    // The text as a printf-style format with one argument: the first "%s" takes the argument,
    // "%%" is a percent sign; other placeholders stay as they are.
    static QString format(const QString& text, const QString& argument);
    // Each "%s" of the text in turn takes the next value; a "%s" inside a value stays as it is.
    static QString fillEach(QString text, const QStringList& values);
};

}  // namespace core_module
