#pragma once

// The small controls the wizard's steps share: labels with their required mark, the painted
// switch, white form cards, switch rows, divider lines and the card shown for no rows.

#include <QLabel>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;
class QVariantAnimation;

namespace core_module {
class PavuInputField;
}
namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace erp_module {

// A label in the dark text colour, followed by a red "*" when required.
class FieldLabel : public QLabel {
    Q_OBJECT
public:
    FieldLabel(QString text, bool isRequired, QWidget* parent = nullptr);
    void setLabel(const QString& text, bool isRequired);
    void setMuted(bool muted);
    // What it reads as: the text, then the mark.
    const QString& plainText() const { return plain_; }
    bool isRequired() const { return required_; }

private:
    void restyle();
    QString text_;
    QString plain_;
    bool required_ = false;
    bool muted_ = false;
};

// A small pill switch: theme colour when on, grey when off, the knob moving over 120 ms. Without
// a change callback it shows its value and ignores taps.
class FigmaSwitch : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool checked READ value)
public:
    using OnChanged = std::function<void(bool)>;
    static constexpr int kAnimationMs = 120;
    static constexpr int kTrackWidth = 40;
    static constexpr int kTrackHeight = 22;
    static constexpr int kTouchHeight = 40;

    explicit FigmaSwitch(QWidget* parent = nullptr);
    // The state's value and callback; the knob slides only when the value changes.
    void render(bool value, OnChanged onChanged);
    bool value() const { return value_; }
    bool isInteractive() const { return bool(onChanged_); }
    // One tap, as by mouse or by the accessibility interface's press.
    Q_INVOKABLE void press();
    // Where the knob is, 0 at the left end and 1 at the right.
    qreal knobPosition() const { return knob_; }
    bool isAnimating() const;

    // a 40x22 track in the middle of a finger's height
    QSize sizeHint() const override { return {kTrackWidth, kTouchHeight}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool value_ = false;
    qreal knob_ = 0;
    OnChanged onChanged_;
    QVariantAnimation* animation_;
};

// A white card: a bold title when the text is not empty, then the children 12 apart.
class FormSection : public QWidget {
    Q_OBJECT
public:
    struct Corners {
        qreal topLeft, topRight, bottomRight, bottomLeft;
    };
    static Corners standardCorners();
    // Square top corners: the card joins the bar above it.
    static Corners joinedCorners();

    explicit FormSection(QString title, std::optional<Corners> corners = std::nullopt,
                         QWidget* parent = nullptr);
    void addChild(QWidget* child);
    void setTitle(const QString& title);
    void setCorners(Corners corners);
    QLabel* titleLabel() const { return title_; }
    QVBoxLayout* body() const { return body_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* title_;
    QVBoxLayout* body_;
    Corners corners_;
};

// A label filling the row and a FigmaSwitch at its right; greyed without a callback.
class SwitchField : public QWidget {
    Q_OBJECT
public:
    SwitchField(QString label, QWidget* parent = nullptr);
    void render(bool value, FigmaSwitch::OnChanged onChanged);
    FigmaSwitch* toggleSwitch() const { return switch_; }
    FieldLabel* label() const { return label_; }

private:
    FieldLabel* label_;
    FigmaSwitch* switch_;
};

// A thin horizontal line in the divider grey.
class PanelDivider : public QWidget {
    Q_OBJECT
public:
    explicit PanelDivider(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The card shown when a step has no rows: "empty data..." in the hint colour.
class PriceRowsEmptyView : public QWidget {
    Q_OBJECT
public:
    explicit PriceRowsEmptyView(QWidget* parent = nullptr);
    QString text() const;

private:
    QLabel* text_;
};

// A field that takes no typing: its value or hint, an arrow, and a tap on the whole field.
class WizardSelectorField : public QWidget {
    Q_OBJECT
public:
    WizardSelectorField(QString label, bool isRequired, QString hint, QWidget* parent = nullptr);
    // Without a tap action the field shows its value and does nothing.
    void render(std::optional<QString> value, std::function<void()> onTap);
    QString text() const;
    bool isTappable() const;
    zu_devora_zar::SingleGestureDetector* tapArea() const { return tap_; }

private:
    QString label_;
    bool required_;
    QString hint_;
    core_module::PavuInputField* field_;
    zu_devora_zar::SingleGestureDetector* tap_;
};

}  // namespace erp_module
