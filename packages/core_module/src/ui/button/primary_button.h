#pragma once

#include "core_module/src/ui/button/button_box.h"

namespace core_module {

// A text button of fixed height (44), filled in the scheme colour or outlined on white.
class PrimaryButton : public detail::ButtonBox {
    Q_OBJECT
public:
    enum class Style { full, outline };

    struct Params {
        std::function<void()> onTap;
        int height = 44;
        std::optional<QMargins> padding;    // default: 16 left and right
        std::optional<QColor> color;        // `full` only; default: the scheme's theme colour
        std::optional<qreal> borderRadius;  // default: radius6
    };

    PrimaryButton(QString text, Style style, Params params, QWidget* parent = nullptr);

    static PrimaryButton* full(QString text, Params params, QWidget* parent = nullptr) {
        return new PrimaryButton(std::move(text), Style::full, std::move(params), parent);
    }
    static PrimaryButton* outline(QString text, Params params, QWidget* parent = nullptr) {
        return new PrimaryButton(std::move(text), Style::outline, std::move(params), parent);
    }
};

// The small square close button at the end of a payment row.
class AppCloseButton : public detail::ButtonBox {
    Q_OBJECT
public:
    explicit AppCloseButton(std::function<void()> onTap, std::optional<QColor> color = std::nullopt,
                            QWidget* parent = nullptr);
};

// The back button at the start of a page's app bar: leaves the current page.
class CustomNavButton : public QWidget {
    Q_OBJECT
public:
    explicit CustomNavButton(QWidget* parent = nullptr);
};

}  // namespace core_module
