#pragma once

#include "core_module/src/ui/table/pavu_table_column.h"
#include "pos_module/src/screen/member_profile/view/member_record_tab.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace data_module {
struct MemberRedeemRecordEntity;
}

namespace pos_module {

class MemberBloc;
struct MemberState;

// The order behind a point change, as the order detail dialog opens it: a sale, or a refund read
// as a back-office return record.
struct MemberPointOrderSource {
    int64_t orderId = 0;
    bool refund = false;
    bool operator==(const MemberPointOrderSource&) const = default;
};

// The business type's text; "--" for a type not known (letter case counts).
QString memberPointBizTypeText(const QString& bizType);
// "+15", "-20", "0".
QString memberPointChangeText(int64_t changePoints);
// The order an order number opens: by business type, and only for a readable order id.
std::optional<MemberPointOrderSource> memberPointOrderSource(const QString& bizType, const QString& orderId);
core_module::PavuTableRow memberPointRow(const data_module::MemberRedeemRecordEntity& record);

// The point record tab of the member profile: the selected member's point changes page by page.
// Its page bar has a controller of its own, which a change of member leaves where it is.
class MemberPointRecordView : public MemberRecordTab {
    Q_OBJECT
public:
    using OpenOrder = std::function<void(const MemberPointOrderSource&)>;

    // `openOrder` shows the order detail; empty: the application's dialog.
    MemberPointRecordView(MemberBloc& bloc, OpenOrder openOrder = {}, QWidget* parent = nullptr);

    // A tap on the order number of the row.
    void tapOrder(const core_module::PavuTableRow& row);

private:
    void render(const MemberState& state);
    void pickPage(int page);

    MemberBloc& bloc_;
    OpenOrder openOrder_;
};

// Opens the order detail dialog of the sale or refund behind a point change.
void showMemberPointOrderDetail(const MemberPointOrderSource& source);

}  // namespace pos_module
