#pragma once

#include "core_base/src/base/stream.h"
#include "core_module/src/router/app_router.h"
#include "data_module/src/entity/member_entity.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class QVBoxLayout;

namespace pos_module {

class MemberCouponBloc;

// What the profile shows besides the member: the figures only the server knows.
struct MemberProfileFigures {
    std::string cumulativeAmount = "0";
    std::string balanceDue = "0";
    std::optional<data_module::MemberLevel> memberLevel;
    std::optional<data_module::MemberPoint> pointAccount;
    std::optional<std::vector<data_module::MemberTag>> tags;
};

// "Customer Details" on a narrow screen: the member's avatar, name and fields, and, for a member the
// server knows, its cumulative amount, points, level, tags, coupons and balance due, with the ways on
// to editing, paying the balance, redeeming points and the coupon list.
class MemberProfilePage : public QWidget {
    Q_OBJECT
public:
    struct Params {
        data_module::MemberEntity member;
        // Pays the member's balance (server id); true after a settlement. Default: the balance
        // payment route, when the application declares it.
        std::function<QCoro::Task<bool>(int64_t memberId)> payBalance;
        // Starts a points redemption for the member. Default: the redemption route, when declared.
        std::function<void(const data_module::MemberEntity&)> openRedemption;
    };

    explicit MemberProfilePage(Params params, QWidget* parent = nullptr);
    ~MemberProfilePage() override;

    const data_module::MemberEntity& memberInfo() const { return memberInfo_; }
    const MemberProfileFigures& figures() const { return figures_; }
    bool pointsEnabled() const { return pointsEnabled_; }
    MemberCouponBloc* couponBloc() const { return couponBloc_.get(); }
    // How many figure loads are still on their way.
    int loadsRunning() const { return loadsRunning_; }

    QWidget* editButton() const { return edit_; }
    QWidget* avatar() const { return avatar_; }
    // Null while hidden.
    QWidget* payButton() const { return pay_; }
    QWidget* couponCard() const { return couponCard_; }
    QWidget* pointCard() const { return pointCard_; }
    // The value shown beside a label ("Customer No.", "Point Balance", "Balance Due" ...); empty when
    // no such row or card is shown.
    QString valueOf(const QString& label) const;
    // Whether the card of that label shows an arrow.
    bool hasArrow(const QString& label) const;

    // Whether the balance is something to pay: a decimal above 0 (a text that is no number is 0).
    static bool hasBalanceToPay(const std::string& balanceDue);

    QCoro::Task<> editMember();
    QCoro::Task<> payBalance();
    void openCoupons();
    void openRedemption();

private:
    void rebuild();
    QWidget* buildHeader();
    QWidget* buildFigures();
    QWidget* buildFields();
    QWidget* figureCard(const QString& label, const QString& value, bool arrow, std::function<void()> onTap,
                        QWidget* extra = nullptr);
    QCoro::Task<> loadAmount();
    QCoro::Task<> loadPoints();

    Params params_;
    data_module::MemberEntity memberInfo_;
    MemberProfileFigures figures_;
    bool pointsEnabled_ = false;
    int loadsRunning_ = 0;
    std::unique_ptr<MemberCouponBloc> couponBloc_;
    core_module::StreamSubscription coupons_;
    QVBoxLayout* content_ = nullptr;
    QWidget* body_ = nullptr;
    QWidget* edit_ = nullptr;
    QWidget* avatar_ = nullptr;
    QWidget* pay_ = nullptr;
    QWidget* couponCard_ = nullptr;
    QWidget* pointCard_ = nullptr;
    std::map<QString, QString> shownValues_;
    std::set<QString> arrows_;
    // Cleared when the page goes, so that an answer arriving later touches nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The row of "MemberProfileRoute".
core_module::RouteDeclaration memberProfileRouteDeclaration();

}  // namespace pos_module
