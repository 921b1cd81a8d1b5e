#pragma once

#include <QString>

namespace core_module {

// A phone number, amount, date or code read left to right inside right-to-left text: in a
// right-to-left application it comes back as an isolated left-to-right run, so its digits and
// signs keep their order; in a left-to-right one unchanged.
QString leftToRightRun(const QString& text);

// The text without the marks that order a right-to-left screen's runs (LRM, RLM, ALM, embeddings,
// overrides, isolates): what is printed lays out left to right and has no glyph for them.
QString withoutDirectionMarks(const QString& text);
bool isDirectionMark(char32_t codePoint);

// Whether the application lays its screens out right to left (the language's direction).
bool applicationIsRightToLeft();

}  // namespace core_module
