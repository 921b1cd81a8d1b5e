#include "pos_module/src/screen/member/bloc/member_state.h"

#include <nlohmann/json.hpp>

#include <QStringList>

#include <type_traits>

namespace pos_module {

namespace {

// Declared first so that each form can hold the others (optional lists, maps of optionals).
template <class T>
QString memberStateText(const T& value);
template <class T>
QString memberStateText(const std::optional<T>& value);
template <class T>
QString memberStateText(const std::vector<T>& list);
template <class V>
QString memberStateText(const std::map<int64_t, V>& map);

template <class T>
QString memberStateText(const T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        return QString::fromStdString(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? QStringLiteral("true") : QStringLiteral("false");
    } else if constexpr (std::is_arithmetic_v<T>) {
        return QString::number(value);
    } else {
        return QString::fromStdString(value.toJson().dump());
    }
}

template <class T>
QString memberStateText(const std::optional<T>& value) {
    return value ? memberStateText(*value) : QStringLiteral("null");
}

template <class T>
QString memberStateText(const std::vector<T>& list) {
    QStringList items;
    for (const auto& item : list) items << memberStateText(item);
    return QStringLiteral("[") + items.join(QStringLiteral(", ")) + QStringLiteral("]");
}

template <class V>
QString memberStateText(const std::map<int64_t, V>& map) {
    QStringList entries;
    for (const auto& [id, value] : map)
        entries << QString::number(id) + QStringLiteral(": ") + memberStateText(value);
    return QStringLiteral("{") + entries.join(QStringLiteral(", ")) + QStringLiteral("}");
}

}  // namespace

QString memberTabStatusName(MemberTabStatus status) {
    switch (status) {
        case MemberTabStatus::info:
            return QStringLiteral("MemberTabStatus.info");
        case MemberTabStatus::record:
            return QStringLiteral("MemberTabStatus.record");
        case MemberTabStatus::pointRecord:
            return QStringLiteral("MemberTabStatus.pointRecord");
        case MemberTabStatus::coupon:
            return QStringLiteral("MemberTabStatus.coupon");
    }
    return {};
}

QString MemberState::toString() const {
    return QStringLiteral("MemberState(memberList: ") + memberStateText(memberList) +
           QStringLiteral(", memberTotal: ") + memberStateText(memberTotal) +
           QStringLiteral(", memberPage: ") + memberStateText(memberPage) + QStringLiteral(", orderList: ") +
           memberStateText(orderList) + QStringLiteral(", orderTotal: ") + memberStateText(orderTotal) +
           QStringLiteral(", orderPage: ") + memberStateText(orderPage) +
           QStringLiteral(", selectedMember: ") + memberStateText(selectedMember) +
           QStringLiteral(", amount: ") + memberStateText(amount) + QStringLiteral(", memberPoints: ") +
           memberStateText(memberPoints) + QStringLiteral(", memberLevels: ") +
           memberStateText(memberLevels) + QStringLiteral(", memberTags: ") + memberStateText(memberTags) +
           QStringLiteral(", memberBalanceDues: ") + memberStateText(memberBalanceDues) +
           QStringLiteral(", status: ") + memberTabStatusName(status) +
           QStringLiteral(", redeemRecordList: ") + memberStateText(redeemRecordList) +
           QStringLiteral(", redeemRecordTotal: ") + memberStateText(redeemRecordTotal) +
           QStringLiteral(", redeemRecordPage: ") + memberStateText(redeemRecordPage) +
           QStringLiteral(", showMemberPoint: ") + memberStateText(showMemberPoint) + QStringLiteral(")");
}

}  // namespace pos_module
