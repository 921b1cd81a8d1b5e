#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "core_base/src/bloc/data_loading_status.h"
#include "core_base/src/value_object/quantity_element.h"
#include "data_module/src/domain/value_object/local_date_time.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "data_module/src/entity/employee_entity.h"
#include "data_module/src/entity/member_entity.h"
#include "pos_module/src/screen/presale_order/presale_order_info_param.h"
#include "zq_json_kit/src/state_fields.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace pos_module {

class GoodsRepository;
class SettlementParameter;

// The pre-sale order as confirmed so far: its lines with their pre-sale promotions, the order's
// customer, salesperson, date and note, and the two amounts.
struct PresaleOrderInfoState {
    PAVU_STATE(PresaleOrderInfoState);
    PAVU_FIELD(core_module::DataLoadingStatus, pageStatus) = core_module::DataLoadingStatus::initial;
    PAVU_FIELD(std::vector<data_module::SkuItem>, skuItems);
    PAVU_FIELD(std::optional<data_module::MemberEntity>, member);
    PAVU_FIELD(std::optional<data_module::EmployeeEntity>, salesPerson);
    PAVU_FIELD(data_module::LocalDateTime, orderTime);
    PAVU_FIELD(std::string, note);
    // The deposits' sum at 9 places, not rounded to the currency; "--" until the first refresh.
    PAVU_FIELD(std::string, depositToPay) = "--";
    // At the currency's decimals; "--" until the first refresh.
    PAVU_FIELD(std::string, balanceDue) = "--";
    // Not shown by the layouts.
    PAVU_FIELD(QString, errorMessage);

    // "PresaleOrderInfoState(pageStatus: DataLoadingStatus.success, skuItems: [...], ...)"
    QString toString() const;
};

struct PresaleOrderInfoStarted {
    QString toString() const { return QStringLiteral("PresaleOrderInfoEvent.started()"); }
};
struct PresaleOrderInfoRetry {
    QString toString() const { return QStringLiteral("PresaleOrderInfoEvent.retry()"); }
};
struct PresaleOrderInfoNoteChanged {
    std::string note;
    QString toString() const;
};
struct PresaleOrderInfoMemberChanged {
    std::optional<data_module::MemberEntity> member;
    QString toString() const;
};
struct PresaleOrderInfoSalesPersonChanged {
    data_module::EmployeeEntity salesPerson;
    QString toString() const;
};
struct PresaleOrderInfoDateChanged {
    data_module::LocalDateTime orderTime;
    QString toString() const;
};
struct PresaleOrderInfoSkuQtyChanged {
    int64_t id = 0;  // a line's id
    core_module::QuantityElement quantity;
    QString toString() const;
};
struct PresaleOrderInfoCheckout {
    QString toString() const { return QStringLiteral("PresaleOrderInfoEvent.checkout()"); }
};
struct PresaleOrderInfoRefreshPrice {
    QString toString() const { return QStringLiteral("PresaleOrderInfoEvent.refreshPrice()"); }
};
struct PresaleOrderInfoDeleteCustomer {
    QString toString() const { return QStringLiteral("PresaleOrderInfoEvent.deleteCustomer()"); }
};
struct PresaleOrderInfoDeleteSalesPerson {
    QString toString() const { return QStringLiteral("PresaleOrderInfoEvent.deleteSalesPerson()"); }
};

using PresaleOrderInfoEvent =
    std::variant<PresaleOrderInfoStarted, PresaleOrderInfoRetry, PresaleOrderInfoNoteChanged,
                 PresaleOrderInfoMemberChanged, PresaleOrderInfoSalesPersonChanged,
                 PresaleOrderInfoDateChanged, PresaleOrderInfoSkuQtyChanged, PresaleOrderInfoCheckout,
                 PresaleOrderInfoRefreshPrice, PresaleOrderInfoDeleteCustomer,
                 PresaleOrderInfoDeleteSalesPerson>;

// What the settlement will charge for the lines: the deposits at 9 places, and the balance after
// the deposit rounded to the currency.
struct PresaleOrderInfoAmounts {
    std::string depositToPay;
    std::string balanceDue;
};
PresaleOrderInfoAmounts presaleOrderInfoAmounts(const std::vector<data_module::SkuItem>& lines);

// The pre-sale order page's state holder. Loads the lines' current prices and the store's ongoing
// pre-sale activities, keeps the order's choices, and on checkout runs the checks and hands the
// lines to the settlement as a deposit payment. Handlers are not serialised: a simple change goes
// through while a load or a checkout waits; one checkout runs at a time.
class PresaleOrderInfoBloc : public core_module::BaseBloc<PresaleOrderInfoEvent, PresaleOrderInfoState> {
public:
    struct Options {
        // From DI, else a new one.
        std::shared_ptr<GoodsRepository> repository;
        // Replaces the page by the settlement page; the navigator's popAndPush when not given.
        std::function<void(SettlementParameter)> openSettlement;
    };

    // Starts the load at once.
    explicit PresaleOrderInfoBloc(PresaleOrderInfoParam param, Options options = {});
    ~PresaleOrderInfoBloc() override;

    const PresaleOrderInfoParam& param() const { return param_; }
    bool isCheckingOut() const { return isCheckingOut_; }

private:
    QCoro::Task<> onLoad();
    QCoro::Task<> onStarted(const PresaleOrderInfoStarted& event);
    QCoro::Task<> onRetry(const PresaleOrderInfoRetry& event);
    void onNoteChanged(const PresaleOrderInfoNoteChanged& event);
    void onMemberChanged(const PresaleOrderInfoMemberChanged& event);
    void onSalesPersonChanged(const PresaleOrderInfoSalesPersonChanged& event);
    void onDateChanged(const PresaleOrderInfoDateChanged& event);
    void onSkuQtyChanged(const PresaleOrderInfoSkuQtyChanged& event);
    QCoro::Task<> onCheckout(const PresaleOrderInfoCheckout& event);
    void onRefreshPrice(const PresaleOrderInfoRefreshPrice& event);
    void onDeleteCustomer(const PresaleOrderInfoDeleteCustomer& event);
    void onDeleteSalesPerson(const PresaleOrderInfoDeleteSalesPerson& event);

    // The checks in their order; the settlement input when they all pass.
    QCoro::Task<std::optional<SettlementParameter>> checkoutPass();

    PresaleOrderInfoParam param_;
    std::shared_ptr<GoodsRepository> repository_;
    std::function<void(SettlementParameter)> openSettlement_;
    bool isCheckingOut_ = false;
};

}  // namespace pos_module
