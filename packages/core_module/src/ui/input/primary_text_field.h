#pragma once

#include "core_module/src/design/dimens.h"

#include <QColor>
#include <QLineEdit>
#include <QMargins>

#include <optional>

namespace core_module {

// The compact entry box (prices, rates, discounts, points): the caller owns the text; one line
// centred both ways, a thin outline that does not change on focus, text always in text1 (text3
// when disabled). Its vertical padding centres one line in whatever height it is given.
class PrimaryTextField : public QLineEdit {
    Q_OBJECT
public:
    struct Params {
        std::optional<QColor> backgroundColor;
        std::optional<QColor> borderColor;
        std::optional<qreal> borderRadius;  // default: radius4
        bool showBorder = true;
        std::optional<QMargins> contentPadding;
        bool enable = true;
        std::optional<QString> hintText;
        std::optional<int> maxLength;
        bool obscureText = false;
        Qt::Alignment textAlign = Qt::AlignHCenter;
        std::optional<TextStyle> textStyle;
    };

    explicit PrimaryTextField(Params params, QWidget* parent = nullptr);

    // Padding of the text when offered `height` (nullopt: unbounded).
    QMargins contentPaddingFor(std::optional<int> height) const;
    QColor textColor() const;
    QColor fillColor() const;
    QColor outlineColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Params params_;
    TextStyle style_;
};

}  // namespace core_module
