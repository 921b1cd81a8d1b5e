#pragma once

#include "core_module/src/design/dimens.h"
#include "core_module/src/ui/button/button_box.h"

#include <QColor>
#include <QList>
#include <QMargins>
#include <QWidget>

#include <functional>
#include <optional>

namespace core_module {

class TextView;

// The rounded, filled frame of most panels; corners of 8 unless told otherwise.
class PavuCard : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QMargins padding;
        QColor color = Qt::white;
        std::optional<qreal> borderRadius;
        std::optional<BoxBorder> border;
    };
    PavuCard(QWidget* child, Params params, QWidget* parent = nullptr);
    qreal borderRadius() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Params params_;
};

// A field-like row showing the chosen value (or the hint) and a right arrow; a tap runs onTap.
class PavuInputSelector : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::optional<QString> label;
        std::optional<QString> value;
        QString hintText;
        std::optional<TextStyle> valueStyle;
        std::optional<TextStyle> hintStyle;
        std::function<void()> onTap;
        bool hideBorder = false;
        QMargins padding{8, 12, 8, 12};
        Qt::Alignment textAlign = Qt::AlignRight;
    };
    explicit PavuInputSelector(Params params, QWidget* parent = nullptr);
    TextView* valueText() const { return value_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Params params_;
    TextView* value_;
};

// A bordered row with a title, an optional caption and an on/off switch that reports to onChanged.
class PavuInputSwitch : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QString label;
        bool value = false;
        std::optional<QString> text;
        std::optional<TextStyle> labelStyle;
        std::function<void(bool)> onChanged;
        std::optional<int> height;
        QMargins padding;
    };
    explicit PavuInputSwitch(Params params, QWidget* parent = nullptr);
    QWidget* toggle() const { return switch_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* switch_;
};

}  // namespace core_module
