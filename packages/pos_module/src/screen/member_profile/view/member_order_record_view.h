#pragma once

#include "core_module/src/ui/table/pavu_table_column.h"
#include "pos_module/src/screen/member_profile/view/member_record_tab.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace data_module {
struct OrderEntity;
struct OrderSettlementList;
}  // namespace data_module
namespace core_module {
class CustomPopup;
}  // namespace core_module

namespace pos_module {

class MemberBloc;
struct MemberState;

// One payment line of an order as its row keeps it.
struct MemberOrderPaymentLine {
    QString paymentTypeDesc;
    std::optional<std::string> amount;
    std::optional<int64_t> paymentStage;  // 0 deposit, 1 balance
    std::optional<std::string> timeSecStr;
    bool operator==(const MemberOrderPaymentLine&) const = default;
};

// The lines of one instalment under its title and time.
struct MemberOrderPaymentGroup {
    QString title;
    QString time;
    std::vector<MemberOrderPaymentLine> lines;
    bool operator==(const MemberOrderPaymentGroup&) const = default;
};

// An amount of the payment text: the amount text's own decimals when it has exactly one point (at
// most 9), else the currency's, with the company's separators and the symbol in front; "" when absent.
QString memberOrderPaymentAmount(const std::optional<std::string>& amount);
// "name: amount" per payment line, one per line.
QString memberOrderPaymentText(const data_module::OrderEntity& order);
// A time of the popup: ISO or "dd/MM/yyyy HH:mm:ss" written "dd MMM yyyy · HH:mm"; kept as it came
// when it cannot be read, "" when absent.
QString memberOrderPaymentTime(const std::optional<std::string>& text);
// The lines grouped by stage in order of first appearance (by stage for a pre-sale order), titled.
std::vector<MemberOrderPaymentGroup> memberOrderPaymentGroups(
    const std::vector<MemberOrderPaymentLine>& lines, const QString& orderTime, bool presale);
std::vector<MemberOrderPaymentLine> memberOrderPaymentLines(const data_module::OrderEntity& order);
core_module::PavuTableRow memberOrderRow(const data_module::OrderEntity& order);

// One instalment: its title and time, then each payment with its amount.
class PaymentGroupCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 360;
    PaymentGroupCard(const MemberOrderPaymentGroup& group, bool bordered, bool timeBesideTitle,
                     QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool bordered_;
};

// The payment text with its information mark, opening the order's instalments in an anchored popup.
class MemberOrderPaymentPopup : public QWidget {
    Q_OBJECT
public:
    MemberOrderPaymentPopup(std::vector<MemberOrderPaymentLine> lines, QString orderTime, bool presale,
                            QWidget* anchorContent, QWidget* parent = nullptr);
    core_module::CustomPopup* popup() const { return popup_; }
    // The content the popup shows now.
    QWidget* buildContent() const;

private:
    std::vector<MemberOrderPaymentGroup> groups_;
    bool presale_;
    core_module::CustomPopup* popup_ = nullptr;
};

// The order record tab of the member profile: the selected member's sales page by page; the page
// bar is the bloc's order controller.
class MemberOrderRecordView : public MemberRecordTab {
    Q_OBJECT
public:
    explicit MemberOrderRecordView(MemberBloc& bloc, QWidget* parent = nullptr);

private:
    void render(const MemberState& state);
    void pickPage(int page);

    MemberBloc& bloc_;
    std::shared_ptr<const std::vector<data_module::OrderEntity>> shownOrders_;
};

}  // namespace pos_module
