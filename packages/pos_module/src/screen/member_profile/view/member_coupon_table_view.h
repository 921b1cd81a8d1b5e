#pragma once

#include "core_base/src/base/stream.h"
#include "core_module/src/ui/table/pavu_table_column.h"

#include <QString>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace data_module {
struct OrderCoupon;
}
namespace core_module {
class PaginationWrapper;
class PavuTable;
}  // namespace core_module

namespace pos_module {

class MemberCouponBloc;
struct MemberCouponState;

// A coupon as a row of the member's coupon table: its own fields and the texts of its type, usage
// rule, product range and validity.
core_module::PavuTableRow memberCouponRow(const data_module::OrderCoupon& coupon);
// "start - end" with both dates, the end alone without a start, else "--".
QString memberCouponValidity(const data_module::OrderCoupon& coupon);

// The coupon tab of the member profile: the selected member's coupons page by page. It reads the
// coupon bloc and asks it for the page the cashier picks; a new member puts the bar back on page 1.
class MemberCouponTableView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPageSize = 20;

    explicit MemberCouponTableView(MemberCouponBloc& bloc, QWidget* parent = nullptr);
    ~MemberCouponTableView() override;

    // What shows now; null when not shown.
    QWidget* loadingIndicator() const { return loading_; }
    QWidget* emptyView() const { return empty_; }
    core_module::PavuTable* table() const { return table_; }
    core_module::PaginationWrapper* pager() const { return pager_; }

private:
    void render(const MemberCouponState& state);
    void pickPage(int page);
    void clearContent();

    MemberCouponBloc& bloc_;
    std::optional<std::optional<int64_t>> shownMember_;
    QVBoxLayout* content_ = nullptr;
    QWidget* loading_ = nullptr;
    QWidget* empty_ = nullptr;
    core_module::PavuTable* table_ = nullptr;
    core_module::PaginationWrapper* pager_ = nullptr;
    core_module::StreamSubscription states_;
};

}  // namespace pos_module
