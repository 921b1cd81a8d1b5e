#pragma once

#include "core_base/src/base/either.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include <optional>

class QPlainTextEdit;

namespace erp_module {

// Nothing to carry: the left side of an answer that only says "no".
struct Unit {
    bool operator==(const Unit&) const = default;
};

// Left: cancelled (Cancel or the header's close); right: the reason exactly as typed.
using SaleOrderInvalidAnswer = core_module::Either<Unit, QString>;

// Asks for the reason before a sales document is voided; an empty reason is refused with a toast
// and the dialog stays open.
class SaleOrderInvalidTipDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 480;

    explicit SaleOrderInvalidTipDialog(QWidget* parent = nullptr);

    // Over the application's navigator; no answer when it was dismissed by a tap outside (or
    // there is no navigator).
    static QCoro::Task<std::optional<SaleOrderInvalidAnswer>> show();
    // The answer a closed dialog's result stands for.
    static std::optional<SaleOrderInvalidAnswer> answerOf(const std::optional<QVariant>& result);

    QPlainTextEdit* reasonField() const { return reason_; }
    QWidget* cancelButton() const { return cancel_; }
    QWidget* confirmButton() const { return confirm_; }
    QWidget* closeButton() const;

private:
    void cancel();
    void confirm();
    void closeWith(QVariant result);

    QWidget* header_ = nullptr;
    QPlainTextEdit* reason_ = nullptr;
    QWidget* cancel_ = nullptr;
    QWidget* confirm_ = nullptr;
    bool closed_ = false;
};

}  // namespace erp_module
