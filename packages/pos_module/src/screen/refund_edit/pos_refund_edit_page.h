#pragma once

#include "core_base/src/base/stream.h"
#include "core_module/src/router/app_router.h"
#include "pos_module/src/screen/refund_edit/pos_refund_edit_bloc.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace data_module {
struct PromotionBundledItem;
}

namespace pos_module {

class QuantitySelector;

// The narrow refund edit page: the refund date (with the permission), the refund type, the order,
// the ticked lines with their quantity steppers, serial numbers and bundle items, the totals, and
// Cancel and Submit. One PosRefundEditBloc lives as long as the page.
class PosRefundEditPage : public QWidget {
    Q_OBJECT
public:
    struct Params {
        PosRefundEditBlocParams bloc;
        // The selector and the other pages pushed from here; default: the navigator, not awaited.
        std::function<void(core_module::PageRouteInfo)> push;
        // The date picker: the current day and the limits; none when dismissed. Default: the calendar.
        std::function<QCoro::Task<std::optional<QDate>>(QDate current, std::optional<QDate> firstDay,
                                                        QDate lastDay)>
            pickDate;
        std::function<void()> close;  // Cancel; default: the navigator's pop
    };

    PosRefundEditPage(QString id, std::optional<QStringList> goodsQtyMap, std::optional<QString> serverTime,
                      Params params = {}, QWidget* parent = nullptr);
    ~PosRefundEditPage() override;

    PosRefundEditBloc& bloc() const { return *bloc_; }
    bool isLoadingShown() const { return loading_ != nullptr; }
    // The value beside a label of the date row, the order card or the totals; empty when not shown.
    QString valueOf(const QString& label) const;
    bool hasRow(const QString& label) const { return values_.contains(label); }
    QWidget* lineCell(int index) const;
    QuantitySelector* lineStepper(int index) const;
    QWidget* editQuantityLink(int index) const;
    QWidget* deleteButton(int index) const;
    QWidget* submitButton() const { return submit_; }
    QWidget* cancelButton() const { return cancel_; }
    QWidget* dateRow() const { return dateRow_; }

    // The date row's tap: the picker, then the picked day at the time of day shown.
    QCoro::Task<> onDateTime();
    // "Edit QTY": the selector with copies of the line's serial choices.
    void editLineSerials(int index);

private:
    struct LineControls {
        QWidget* cell = nullptr;
        QuantitySelector* stepper = nullptr;
        QWidget* editLink = nullptr;
        QWidget* remove = nullptr;
    };

    void render(const PosRefundEditState& state);
    QWidget* buildContent(const PosRefundEditState& state);
    QWidget* buildDateRow(const PosRefundEditState& state);
    QWidget* buildOrderCard(const PosRefundEditState& state);
    QWidget* buildProductsCard(const PosRefundEditState& state);
    QWidget* buildLineCell(const data_module::OrderDetailInfoList& line, int index,
                           const PosRefundEditState& state);
    QWidget* buildBundledItems(const data_module::OrderDetailInfoList& line, const PosRefundEditState& state);
    QWidget* buildBottomBar(const PosRefundEditState& state);
    QWidget* labelValueRow(const QString& label, const QString& value, bool bold = false,
                           std::optional<QColor> valueColor = std::nullopt, int valueLines = 1);
    void onSerialSelect(const data_module::PromotionBundledItem& item);
    void submit();

    Params params_;
    std::unique_ptr<PosRefundEditBloc> bloc_;
    core_module::StreamSubscription states_;
    QVBoxLayout* body_ = nullptr;
    QWidget* content_ = nullptr;
    QWidget* loading_ = nullptr;
    QWidget* dateRow_ = nullptr;
    QWidget* submit_ = nullptr;
    QWidget* cancel_ = nullptr;
    std::vector<LineControls> lines_;
    std::map<QString, QString> values_;
};

// The "PosRefundEditRoute" row of the POS route table: builds the page from PosRefundEditRouteArgs.
core_module::RouteDeclaration posRefundEditRouteDeclaration();

}  // namespace pos_module
