#pragma once

#include "core_module/src/ui/table/pavu_table_column.h"
#include "pos_module/src/screen/member_profile/view/member_record_tab.h"

#include <QString>

#include <optional>

namespace data_module {
struct OrderCoupon;
}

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
class MemberCouponTableView : public MemberRecordTab {
    Q_OBJECT
public:
    explicit MemberCouponTableView(MemberCouponBloc& bloc, QWidget* parent = nullptr);

    // What shows now; null when not shown.
    QWidget* loadingIndicator() const { return loading_; }

private:
    void render(const MemberCouponState& state);
    void pickPage(int page);
    void clearContent();

    MemberCouponBloc& bloc_;
    std::optional<std::optional<int64_t>> shownMember_;
    QWidget* loading_ = nullptr;
};

}  // namespace pos_module
