#include "erp_module/src/receipt/bloc/receive_payment_detail_bloc.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/services/crash/crash_repository.h"
#include "core_module/src/ui/component/toast.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/config/remote_config_manager.h"
#include "erp_module/src/receipt/api/erp_receipt_api.h"
#include "erp_module/src/sales_document/bloc/receive_payment_list_refresh_event.h"
#include "erp_module/src/sales_document/recover_from_document_not_found.h"
#include "erp_module/src/sales_document/widget/sale_detail_parts.h"
#include "zq_http_kit/src/api_error.h"
#include "zq_http_kit/src/api_service.h"

#include <QStringList>

#include <nlohmann/json.hpp>

#include <exception>

namespace erp_module {

namespace {

constexpr int64_t kReceiptExamineApprove = 1;
constexpr int64_t kReceiptExamineRevoke = 0;
constexpr int64_t kReceiptDetailCustomerPayee = 1;

void receiptDetailRecord() {
    core_module::CrashRepository::instance().recordError(std::current_exception(), QString());
}

}  // namespace

QString ReceivePaymentDetailState::toString() const {
    QStringList relations;
    for (std::size_t i = 0; i < relationList.size(); ++i)
        relations << QStringLiteral("Instance of 'InvoiceRelationRecordEntity'");
    return QStringLiteral("ReceivePaymentDetailState(loading: %1, data: %2, relationList: [%3])")
        .arg(loading ? QStringLiteral("true") : QStringLiteral("false"),
             data ? QStringLiteral("Instance of 'ReceivePaymentDetailEntity'") : QStringLiteral("null"),
             relations.join(QStringLiteral(", ")));
}

ReceivePaymentDetailBloc::ReceivePaymentDetailBloc(int64_t id, Options options)
    : Bloc(ReceivePaymentDetailState{}),
      id_(id),
      api_(saleDetailApi()),
      config_(options.config ? std::move(options.config) : RemoteConfigManager::registeredOrNew()) {
    on<ReceivePaymentDetailLoadData>(&ReceivePaymentDetailBloc::onLoadData);
    on<ReceivePaymentDetailLoadRelationList>(&ReceivePaymentDetailBloc::onLoadRelationList);
    on<ReceivePaymentDetailApprove>(&ReceivePaymentDetailBloc::onApprove);
    on<ReceivePaymentDetailReject>(&ReceivePaymentDetailBloc::onReject);
    on<ReceivePaymentDetailSubmit>(&ReceivePaymentDetailBloc::onSubmit);
    on<ReceivePaymentDetailDoVoid>(&ReceivePaymentDetailBloc::onDoVoid);
    on<ReceivePaymentDetailDelete>(&ReceivePaymentDetailBloc::onDelete);
    on<ReceivePaymentDetailRevokeApproval>(&ReceivePaymentDetailBloc::onRevokeApproval);
    RemoteConfigManager::refreshUnwaited(config_);
    add(ReceivePaymentDetailLoadData{});
    add(ReceivePaymentDetailLoadRelationList{});
}

ReceivePaymentDetailBloc::~ReceivePaymentDetailBloc() {
    if (!isClosed()) close();
}

void ReceivePaymentDetailBloc::close() {
    *open_ = false;
    Bloc::close();
}

QCoro::Task<> ReceivePaymentDetailBloc::onLoadData(const ReceivePaymentDetailLoadData&) {
    const auto alive = open_;
    auto loading = state();
    loading.loading = true;
    emit(std::move(loading));
    const auto api = api_;
    if (!api) co_return;
    auto asking = receiptOrderInfo(*api, id_);
    auto result = co_await std::move(asking);
    if (!*alive) co_return;
    if (result.isLeft()) {
        // the loading state stays: the page shows the indicator, or has been left
        saleDetailFailure(result.left(), DocumentModule::receivePayment);
        co_return;
    }
    auto next = state();
    next.loading = false;
    next.data = std::move(result.right());
    emit(std::move(next));
}

QCoro::Task<> ReceivePaymentDetailBloc::onLoadRelationList(const ReceivePaymentDetailLoadRelationList&) {
    const auto alive = open_;
    const auto api = api_;
    if (!api) co_return;
    auto asking = receiptOrderRelationList(*api, id_);
    auto result = co_await std::move(asking);
    if (!*alive) co_return;
    if (result.isLeft()) {
        // a missing receipt is the receipt load's to recover from
        core_module::showToast(QString::fromStdString(result.left().message));
        co_return;
    }
    auto next = state();
    next.relationList = keptRelations(RelationDetailScreen::paymentReceipt,
                                      result.right().value_or(List<InvoiceRelationRecordEntity>{}));
    emit(std::move(next));
}

QCoro::Task<ReceivePaymentDetailBloc::Outcome> ReceivePaymentDetailBloc::act(Call call) {
    const auto alive = open_;
    const auto api = api_;
    if (!api) co_return Outcome::refused;
    SaleDetailLoading loading;
    try {
        auto sending = call(*api, std::vector<int64_t>{id_});
        const auto result = co_await std::move(sending);
        loading.done();
        if (!*alive) co_return Outcome::refused;
        if (result.isRight()) co_return Outcome::taken;
        const bool gone = saleDetailFailure(result.left(), DocumentModule::receivePayment);
        co_return gone ? Outcome::gone : Outcome::refused;
    } catch (...) {
        // the overlay goes; the fault is recorded, not thrown into the event loop
        loading.done();
        receiptDetailRecord();
    }
    co_return Outcome::refused;
}

QCoro::Task<ReceivePaymentDetailBloc::Outcome> ReceivePaymentDetailBloc::examine(int64_t type) {
    return act([type](zq_http_kit::ApiService& api, std::vector<int64_t> ids) {
        return receiptOrderExamine(api, std::move(ids), type);
    });
}

void ReceivePaymentDetailBloc::succeeded() {
    core_module::showToast(erp_module::ErpTexts::current().operation_successful());
    core_module::EventHub::fire(ReceivePaymentListRefreshEvent{});
    reload();
}

void ReceivePaymentDetailBloc::reload() {
    if (!isClosed()) add(ReceivePaymentDetailLoadData{});
}

QCoro::Task<> ReceivePaymentDetailBloc::onApprove(const ReceivePaymentDetailApprove&) {
    const auto alive = open_;
    auto sending = examine(kReceiptExamineApprove);
    const auto outcome = co_await std::move(sending);
    if (*alive && outcome == Outcome::taken) succeeded();
}

QCoro::Task<> ReceivePaymentDetailBloc::onRevokeApproval(const ReceivePaymentDetailRevokeApproval&) {
    const auto alive = open_;
    auto sending = examine(kReceiptExamineRevoke);
    const auto outcome = co_await std::move(sending);
    if (*alive && outcome == Outcome::taken) succeeded();
}

QCoro::Task<> ReceivePaymentDetailBloc::onReject(const ReceivePaymentDetailReject&) {
    const auto alive = open_;
    auto sending = act([](zq_http_kit::ApiService& api, std::vector<int64_t> ids) {
        return receiptOrderReject(api, std::move(ids));
    });
    const auto outcome = co_await std::move(sending);
    if (*alive && outcome == Outcome::taken) succeeded();
}

QCoro::Task<> ReceivePaymentDetailBloc::onDoVoid(const ReceivePaymentDetailDoVoid& event) {
    const auto alive = open_;
    // the reason goes under "type"
    auto sending =
        act([reason = event.data.toStdString()](zq_http_kit::ApiService& api, std::vector<int64_t> ids) {
            return receiptOrderInvalid(api, std::move(ids), reason);
        });
    const auto outcome = co_await std::move(sending);
    if (*alive && outcome == Outcome::taken) succeeded();
}

QCoro::Task<> ReceivePaymentDetailBloc::onDelete(const ReceivePaymentDetailDelete&) {
    const auto alive = open_;
    auto sending = act([](zq_http_kit::ApiService& api, std::vector<int64_t> ids) {
        return receiptOrderDestroy(api, std::move(ids));
    });
    const auto outcome = co_await std::move(sending);
    if (!*alive || outcome != Outcome::taken) co_return;
    core_module::showToast(erp_module::ErpTexts::current().operation_successful());
    core_module::EventHub::fire(ReceivePaymentListRefreshEvent{});
    if (const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>()) navigator->pop();
}

QCoro::Task<> ReceivePaymentDetailBloc::onSubmit(const ReceivePaymentDetailSubmit&) {
    const auto alive = open_;
    auto sending = act([](zq_http_kit::ApiService& api, std::vector<int64_t> ids) {
        return receiptOrderSubmit(api, std::move(ids));
    });
    const auto outcome = co_await std::move(sending);
    if (!*alive || outcome != Outcome::taken) co_return;
    const auto& data = state().data;
    const bool fromCustomer = data && data->form && data->form->customerType == kReceiptDetailCustomerPayee;
    const FinanceBizType kind = fromCustomer ? FinanceBizType::receiptOrder : FinanceBizType::posReceiptOrder;
    if (!config_->isFinanceDocumentMaskEnabled(kind)) {
        succeeded();
        co_return;
    }
    auto approving = examine(kReceiptExamineApprove);
    const auto approved = co_await std::move(approving);
    if (!*alive) co_return;
    if (approved == Outcome::taken) {
        succeeded();  // one toast for both
    } else if (approved == Outcome::refused) {
        // the receipt was submitted all the same: the list and this page show it so
        core_module::EventHub::fire(ReceivePaymentListRefreshEvent{});
        reload();
    }
}

}  // namespace erp_module
