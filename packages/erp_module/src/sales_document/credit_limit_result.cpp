/*
 * Runs the credit check that stands between a document and its save or approval. creditLimitPasses
 * sends the question and hands the answer to showCreditLimitFailure, which settles it alone or
 * lets askPastExceededLimit put the decision to the user. The three outcomes travel as a
 * CreditLimitResult and are folded into one bool at the end, so a caller cannot tell a cancel from
 * a failure.
 */
#include "erp_module/src/sales_document/credit_limit_result.h"

#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/ui/component/pavu_confirm_dialog.h"
#include "core_module/src/ui/component/toast.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/entity/customer_credit_limit_entity.h"
#include "erp_module/src/http/erp_base_api.h"
#include "erp_module/src/sales_document/document_warning.h"
#include "erp_module/src/sales_document/widget/sale_detail_parts.h"

#include <QPointer>
#include <QWidget>

namespace erp_module {

namespace {
// Both parameters are taken by value because the coroutine frame has to own them while the dialog
// is awaited.
QCoro::Task<CreditLimitResult> askPastExceededLimit(std::string amount, QPointer<QWidget> window) {
    const erp_module::ErpTexts s;
    const core_module::PavuConfirmDialog dialog{
        .title = s.warning(),
        .content = s.customer_credit_exceeded().replace(
            QStringLiteral("%s"), core_module::MoneyFormatter::format(std::string_view(amount))),
        .confirmText = s.proceed(),
    };
    const auto answer = co_await dialog.show(window.data());
    // An empty answer and a false one both fail this comparison and become a cancel; only an
    // explicit true lets the flow go on.
    if (answer == std::optional<bool>(true)) co_return CreditLimitSuccess{};
    co_return CreditLimitCancel{};
}
}  // namespace

QCoro::Task<CreditLimitResult> showCreditLimitFailure(ErpResult<CustomerCreditLimitEntity> result,
                                                      QWidget* window) {
    if (result.isLeft()) {
        const auto& error = result.left();
        const QString message = QString::fromStdString(error.message);
        if (error.code != kCreditLimitRefusedCode) co_return CreditLimitFailure{message};
        // not waited for: the refusal is told, and the flow stops at once
        showDocumentWarning(message, window);
        co_return CreditLimitFailure{};
    }
    const auto& limit = result.right();
    // An answer without an entity, or with an entity that has no amount, passes without a
    // question.
    if (!limit || !limit->customerAmount) co_return CreditLimitSuccess{};
    std::string amount = *limit->customerAmount;
    QPointer<QWidget> owner(window);
    auto asked = askPastExceededLimit(std::move(amount), owner);
    co_return co_await asked;
}

QCoro::Task<bool> creditLimitPasses(std::shared_ptr<zq_http_kit::ApiService> api,
                                    CreditLimitQuestion question, core_module::BlocAlive alive) {
    std::optional<SaleDetailLoading> overlay;
    // Held in an optional so that reset() can end the overlay as soon as the answer is in;
    // otherwise it would last until the coroutine ends, with the dialog's question still open.
    if (question.overlay) overlay.emplace();
    auto checking =
        customerCreditLimitCheck(*api, question.customerId, question.id, std::move(question.number),
                                 std::move(question.total), question.remind, question.limitType);
    auto answer = co_await std::move(checking);
    overlay.reset();
    // The bloc can go away during either wait, so `alive` is asked after each one, before a dialog
    // or a toast is shown for it.
    if (!alive) co_return false;
    auto evaluating = showCreditLimitFailure(std::move(answer));
    const auto outcome = co_await std::move(evaluating);
    if (!alive) co_return false;
    // A refusal comes back without a message, its dialog already started, so it gets no toast on
    // top.
    if (const auto* failure = std::get_if<CreditLimitFailure>(&outcome); failure && failure->message)
        core_module::showToast(*failure->message);
    co_return std::holds_alternative<CreditLimitSuccess>(outcome);
}

}  // namespace erp_module
