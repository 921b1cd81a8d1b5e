#pragma once

#include "core_module/src/ui/calendar/show_calendar_view.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "data_module/src/entity/employee_entity.h"
#include "data_module/src/entity/member_entity.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace core_module {
struct PavuCalendarResult;
}

namespace pos_module {

struct SerialSelectorQuery;

// The desktop cashier's cart actions: each opens its dialog and turns the result into one event of
// the CartListBloc taken from DI. A dialog closed without a result sends nothing.
class CashierCartActions {
public:
    // The dialogs the actions open; each defaults to the real one.
    struct Dialogs {
        std::function<QCoro::Task<std::optional<core_module::PavuCalendarResult>>(
            QDate focused, core_module::ShowCalendarViewOptions options)>
            calendar;
        std::function<QCoro::Task<std::optional<data_module::EmployeeEntity>>()> salesPerson;
        std::function<QCoro::Task<std::optional<data_module::SkuItem>>(data_module::SkuItem)> changePrice;
        std::function<QCoro::Task<std::optional<data_module::SkuItem>>(data_module::SkuItem)> changeQuantity;
        std::function<QCoro::Task<std::optional<QString>>(QString)> note;
        std::function<QCoro::Task<std::optional<std::vector<data_module::SkuItem>>>(
            std::shared_ptr<const SerialSelectorQuery>)>
            serials;
        // Selection mode, "Confirm & order" offered; calls back with the member and whether it was
        // just created to be used at once.
        std::function<QCoro::Task<>(std::function<void(const data_module::MemberEntity&, bool)>)>
            selectMember;
    };

    explicit CashierCartActions(Dialogs dialogs = {});

    QCoro::Task<> onDateTime() const;
    QCoro::Task<> onSalesPerson() const;
    void onDeleteSalesPerson() const;
    QCoro::Task<> onChangePrice() const;
    QCoro::Task<> onRemark() const;
    QCoro::Task<> onChangeQuantity() const;
    QCoro::Task<> onMember() const;
    void onDeleteMember() const;

    // The order date's calendar limits: the financial start when it reads as a date, and 1 January
    // of the year after `today`.
    static std::optional<QDate> firstSelectableDay(const std::optional<std::string>& financialStart);
    static QDate lastSelectableDay(QDate today);
    // The goods' lines after a serial choice: its lines of other SKU lines, then the chosen ones.
    static std::vector<data_module::SkuItem> serialReplacement(
        const std::vector<data_module::SkuItem>& cartLines, const data_module::SkuItem& line,
        std::vector<data_module::SkuItem> chosen);

private:
    Dialogs dialogs_;
};

}  // namespace pos_module
