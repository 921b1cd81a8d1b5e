#pragma once

#include "pos_module/src/screen/settlement/settlement_dialog_openers.h"
#include "pos_module/src/screen/settlement/settlement_pay_state.h"
#include "pos_module/src/screen/settlement/view/coupon_selection_dialog.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>

#include <optional>

class QWidget;

namespace pos_module {

class SettlementHeaderSection;
class SettlementPayBloc;
class SettlementPointsUseSection;

// What the wide and the narrow settlement show and do alike: the header and the points rows built
// from the state, the order discount, exemption, points and coupon dialogs, and where events and
// messages go. The layouts differ only in where they put these.
class SettlementLayoutActions {
public:
    // `owner` is the layout: a dialog's answer is dropped once it is gone. `shown` is the state it shows.
    SettlementLayoutActions(QWidget* owner, SettlementPayBloc& bloc, const SettlementLayoutWays& ways,
                            const SettlementPayState& shown);

    void follow(const SettlementPayState& state) { coupons_.follow(state); }

    SettlementHeaderSection* headerSection(const SettlementPayState& state);
    SettlementPointsUseSection* pointsUseSection(const SettlementPayState& state);

    QCoro::Task<> openExemption();
    QCoro::Task<> openOrderDiscount();
    QCoro::Task<> openPoints();
    QCoro::Task<> openCoupons();
    void send(SettlementPayEvent event);
    void toast(const QString& message);

    CouponSelectionDialog* couponDialog() const { return coupons_.dialog(); }

    // Whether the signed-in user holds the permission (none signed in: no).
    static bool hasPermission(const QString& code);
    // The first online payment line's method, which the method list marks.
    static std::optional<qint64> firstOnlineId(const SettlementPayState& state);

private:
    QWidget* owner_;
    SettlementPayBloc& bloc_;
    const SettlementLayoutWays& ways_;
    const SettlementPayState& shown_;
    SettlementCouponChooser coupons_;
};

}  // namespace pos_module
