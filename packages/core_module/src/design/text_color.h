#pragma once

class QColor;
class QLabel;
class QString;
class QWidget;

namespace core_module {

// Sets the colour `widget` draws its text in (its window text), keeping the rest of its palette.
void setTextColor(QWidget& widget, const QColor& color);

// A label of `text` drawn in `color`.
QLabel* coloredLabel(const QString& text, const QColor& color, QWidget* parent = nullptr);

}  // namespace core_module
