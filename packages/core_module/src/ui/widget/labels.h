#pragma once

#include "core_module/src/design/dimens.h"

#include <QColor>
#include <QMargins>
#include <QWidget>

#include <functional>
#include <optional>

namespace core_module {

class TextView;

// An icon, a gap of 8 and a label; the whole row taps.
class IconsLabel : public QWidget {
    Q_OBJECT
public:
    struct Params {
        qreal iconSize = 18;
        std::optional<QColor> iconColor;
        std::optional<TextStyle> style;  // default: bodyMedium in the scheme's theme colour
        std::function<void()> onTap;
    };
    IconsLabel(QString icon, QString label, Params params, QWidget* parent = nullptr);
};

// One line of text, cut with an ellipsis when short of room, then a trailing control; never
// wider than its content or `maxWidth`.
class TextWithTrailingImage : public QWidget {
    Q_OBJECT
public:
    TextWithTrailingImage(QString text, QWidget* trailing, int maxWidth = QWIDGETSIZE_MAX,
                          QWidget* parent = nullptr);
    TextView* textView() const { return text_; }

private:
    TextView* text_;
};

// A form field's title, bold by default, with the red star of a required field.
class PrimaryTitleText : public QWidget {
    Q_OBJECT
public:
    PrimaryTitleText(QString text, bool isRequired = false, bool isBold = true, QWidget* parent = nullptr);
    QWidget* star() const { return star_; }

private:
    QWidget* star_ = nullptr;
};

// A tappable icon with padding around it.
class PavuActionIcon : public QWidget {
    Q_OBJECT
public:
    struct Params {
        qreal width = 24;
        qreal height = 24;
        std::optional<QColor> color;
        int padding = 4;
        std::function<void()> onTap;
    };
    PavuActionIcon(QString icon, Params params, QWidget* parent = nullptr);
};

}  // namespace core_module
