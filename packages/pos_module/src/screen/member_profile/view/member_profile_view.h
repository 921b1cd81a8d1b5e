#pragma once

#include "core_base/src/base/stream.h"
#include "data_module/src/entity/member_entity.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QHBoxLayout;
class QStackedLayout;
class QTimer;
class QVBoxLayout;

namespace core_module {
class TextView;
}

namespace pos_module {

class MemberBloc;
class MemberCouponBloc;
class MemberPointRecordView;
struct MemberPointOrderSource;
struct MemberState;

// The point balance of the profile's header, with "Redeem" when an action is given.
class MemberPointBalanceCard : public QWidget {
    Q_OBJECT
public:
    MemberPointBalanceCard(QString points, std::function<void()> onRedeem, QWidget* parent = nullptr);
    QWidget* redeemButton() const { return redeem_; }

private:
    QWidget* redeem_ = nullptr;
};

// The member's cumulative sales amount of the profile's header.
class MemberCumulativeAmountCard : public QWidget {
    Q_OBJECT
public:
    explicit MemberCumulativeAmountCard(QString amount, QWidget* parent = nullptr);
};

// One row of the information tab; the level row carries its icon.
struct MemberInfoRow {
    QString label;
    QString value;
    std::optional<QString> levelIcon;
    bool operator==(const MemberInfoRow&) const = default;
};

// The information tab's rows for the selected member; none without one.
std::vector<MemberInfoRow> memberInfoRows(const MemberState& state);
// Whether "Pay" is offered: a member, the right to pay balances and a balance due above 0.
bool memberCanPayBalance(const MemberState& state, bool mayPayBalance);
// The tab the state's status shows, counting from 0.
int memberProfileTabIndex(const MemberState& state);

// The information tab: the selected member's fields as a two-column table.
class MemberProfileTableView : public QWidget {
    Q_OBJECT
public:
    explicit MemberProfileTableView(MemberBloc& bloc, QWidget* parent = nullptr);
    ~MemberProfileTableView() override;
    // Null while a member is selected.
    QWidget* emptyView() const { return empty_; }
    const std::vector<MemberInfoRow>& shownRows() const { return shown_; }

private:
    void render(const MemberState& state);

    MemberBloc& bloc_;
    std::vector<MemberInfoRow> shown_;
    bool rendered_ = false;
    QVBoxLayout* content_ = nullptr;
    QWidget* body_ = nullptr;
    QWidget* empty_ = nullptr;
    core_module::StreamSubscription states_;
};

// The right panel of the member tab: the selected member's identity and figure cards, then the
// tab bar with the edit link over the information, order, point record and coupon tabs. It keeps
// nothing of its own beyond the redeem action's timer; everything shown is read from the blocs.
class MemberProfileView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRedeemDelayMs = 60;

    struct Options {
        // Opens the editor for the selected member; the member page reloads its page after it.
        std::function<void()> onEdit;
        // Pushes the balance payment of the member's server id; the navigator's push when empty.
        std::function<void(int64_t memberId)> onPay;
        // Whether the signed-in user may pay balances, see redemption; the user service's when empty.
        std::function<bool()> mayPayBalance;
        std::function<bool()> maySeeRedemption;
        // Opens a point record's order; the application's dialog when empty.
        std::function<void(const MemberPointOrderSource&)> openPointOrder;
    };

    MemberProfileView(MemberBloc& bloc, MemberCouponBloc& couponBloc, Options options = {},
                      QWidget* parent = nullptr);
    ~MemberProfileView() override;

    // What shows now, for checks.
    core_module::TextView* nameText() const { return name_; }
    core_module::TextView* phoneText() const { return phone_; }
    MemberPointBalanceCard* pointCard() const { return pointCard_; }
    QWidget* balanceCard() const { return balanceCard_; }
    QWidget* payButton() const;
    QWidget* cumulativeCard() const { return cumulativeCard_; }
    QWidget* editLink() const { return edit_; }
    // The tab texts in order, and the tab at a position.
    QStringList tabTexts() const;
    QWidget* tab(int index) const;
    int currentTab() const;
    QWidget* currentTabView() const;
    MemberPointRecordView* pointRecordView() const { return pointRecords_; }

    void tapTab(int index);
    void pay();
    // Switches the dashboard to its store-operations tab and then asks it to redeem for the member.
    void redeem();

private:
    void render(const MemberState& state);
    void renderHeader(const MemberState& state);
    void renderTabs(const MemberState& state, bool rebuild);
    void buildTabViews(bool showMemberPoint);
    QWidget* buildTab(const QString& text, int index, bool selected);
    bool mayPayBalance() const;
    bool maySeeRedemption() const;

    MemberBloc& bloc_;
    MemberCouponBloc& couponBloc_;
    Options options_;
    std::optional<bool> shownPoints_;
    int64_t shownCouponTotal_ = -1;
    int shownTab_ = -1;
    QString shownHeader_;
    std::optional<data_module::MemberEntity> headerMember_;

    core_module::TextView* name_ = nullptr;
    core_module::TextView* phone_ = nullptr;
    QWidget* avatar_ = nullptr;
    QHBoxLayout* header_ = nullptr;
    MemberPointBalanceCard* pointCard_ = nullptr;
    QWidget* balanceCard_ = nullptr;
    QWidget* cumulativeCard_ = nullptr;
    QHBoxLayout* tabRow_ = nullptr;
    std::vector<QWidget*> tabs_;
    QWidget* edit_ = nullptr;
    QStackedLayout* stack_ = nullptr;
    std::vector<QWidget*> tabViews_;
    MemberPointRecordView* pointRecords_ = nullptr;
    QPointer<QTimer> redeemTimer_;
    core_module::StreamSubscription states_;
    core_module::StreamSubscription couponStates_;
};

}  // namespace pos_module
