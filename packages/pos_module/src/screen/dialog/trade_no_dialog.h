#pragma once

#include "core_module/src/base/base_page_state.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class QPlainTextEdit;

namespace core_module {
class TextView;
}

namespace pos_module {

// "Transaction No": asks the cashier for the transaction number of a payment made by hand and
// closes with it (line breaks removed); an empty number is refused with a toast. Closing it
// answers nothing.
class TradeNoDialog : public core_module::BasePageState {
    Q_OBJECT
public:
    static constexpr int kWidth = 480;
    static constexpr int kMaxLength = 250;

    explicit TradeNoDialog(QWidget* parent = nullptr);

    // Over the root navigator; a tap outside does not close it.
    static QCoro::Task<std::optional<QString>> show();
    // The field's text without any "\n" or "\r"; nothing else is trimmed.
    static QString cleanedText(const QString& text);

    void confirm();
    QPlainTextEdit* field() const { return field_; }
    QWidget* box() const { return box_; }
    QWidget* confirmButton() const { return confirm_; }
    QWidget* closeButton() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void keepWithinLength();
    void close(std::optional<QString> number);

    QWidget* box_ = nullptr;
    QWidget* header_ = nullptr;
    QPlainTextEdit* field_ = nullptr;
    core_module::TextView* counter_ = nullptr;
    QWidget* confirm_ = nullptr;
};

}  // namespace pos_module
