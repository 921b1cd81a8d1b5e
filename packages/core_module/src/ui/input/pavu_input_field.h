#pragma once

#include "core_module/src/design/dimens.h"
#include "core_module/src/helper/input_formatters.h"

#include <QColor>
#include <QMargins>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLineEdit;
class QHBoxLayout;
class QLabel;

namespace core_module {

using InputFormatter =
    std::function<TextEditingValue(const TextEditingValue& oldValue, const TextEditingValue& newValue)>;

// The form field of the application: optional label line, a text box that keeps its own editing
// state, and, without focus, the value shown through `formatter` (money, say). It reports the raw
// text only; rules on numbers come from the caller's input formatters.
class PavuInputField : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::optional<QString> value;
        std::function<void(const QString&)> onChanged;
        std::optional<QString> label;
        std::optional<TextStyle> labelStyle;
        std::optional<QString> labelIcon;
        std::optional<QColor> labelIconColor;
        bool isRequired = false;
        std::optional<QString> hintText;
        std::optional<TextStyle> textStyle;
        bool obscureText = false;
        std::optional<int> maxLength;
        bool enabled = true;
        bool readOnly = false;
        QColor fillColor = Qt::white;
        QColor disabledFillColor = QColor::fromRgba(0xFFF6F6F6);
        bool showClear = false;
        std::function<void()> onClear;
        QWidget* prefix = nullptr;
        QWidget* suffix = nullptr;
        std::vector<InputFormatter> inputFormatters;
        std::function<void()> onTap;
        // Outline colour; transparent draws none. Default 0xFFD1D1D1, the theme colour on focus.
        std::optional<QColor> borderColor;
        QMargins contentPadding{16, 10, 16, 10};
        Qt::Alignment textAlign = Qt::AlignLeft;
        std::optional<int> height;
        std::function<QString(const QString&)> formatter;
        // Why a typed text is not taken ("Price must be a number ..."), or nothing. A refused text
        // stays as typed, reported to onChanged, with the message under the box; the input
        // formatters apply to taken texts only.
        std::function<std::optional<QString>(const QString&)> refusal;
    };

    explicit PavuInputField(Params params, QWidget* parent = nullptr);

    // The parent's rebuild with new parameters; what the user typed survives an echo of it.
    void rebuild(Params params);

    QLineEdit* textBox() const { return ctl_; }
    const QString& text() const { return text_; }
    QString displayText() const;
    // The clear and eye buttons while shown, else null.
    QWidget* clearButton() const;
    QWidget* eyeButton() const;
    bool isObscured() const { return obscure_; }
    QColor outlineColor() const;
    // The message under the box while the text is refused, else null.
    QLabel* refusalLabel() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setControllerText(const QString& text);
    void onFocusChanged();
    void onEdited(const QString& text);
    void clear();
    void applyObscure();
    void applyEditable();
    void showRefusal(const std::optional<QString>& message);

    Params params_;
    QWidget* box_;
    QLineEdit* ctl_;
    QWidget* clear_;
    QWidget* eye_;
    QWidget* eyeIcon_ = nullptr;
    QLabel* refusal_ = nullptr;
    QString text_;
    bool hasText_ = false;
    bool obscure_ = false;
    TextEditingValue lastValue_;
};

}  // namespace core_module
