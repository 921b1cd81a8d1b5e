/*
 * Keeps the ticks and the search text of the refund serial pickers; each change copies the state,
 * edits the copy and emits it, or emits one replaced field. The plain cubit stores a single list
 * and applies the search when the rows are read. The promotion cubit stores its groups plus a
 * filtered copy, which both search and toggle must rebuild. Its groups are seeded from the order
 * line, the refund quantity and earlier selections. Its checks and its confirmed result read the
 * full groups, so a search hides rows without dropping their ticks.
 */
#include "pos_module/src/screen/refund/refund_serial_cubits.h"

#include "core_base/src/base/type_text.h"
#include "core_base/src/bloc/state_text.h"

#include <QStringList>

#include <algorithm>

namespace pos_module {
namespace {

bool refundCubitsMatches(const std::string& serial, const QString& query) {
    // Matches any part of the number and ignores case, so "ab1" finds "XAB12". An empty query
    // matches everything.
    return query.isEmpty() || QString::fromStdString(serial).toLower().contains(query.toLower());
}

template <class T>
QString refundCubitsList(const std::vector<T>& values) {
    QStringList texts;
    for (const auto& value : values) texts << value.toString();
    return QLatin1Char('[') + texts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

std::vector<RefundPromotionSerialGroup> refundCubitsFiltered(
    const std::vector<RefundPromotionSerialGroup>& groups, const QString& query) {
    if (query.isEmpty()) return groups;
    std::vector<RefundPromotionSerialGroup> shown;
    for (const auto& group : groups) {
        // Rows are removed from a copy that keeps the item and requiredQty. selectedCount() on a
        // cut group sees the remaining rows only, so checks against requiredQty belong on the full
        // groups.
        auto cut = group;
        std::erase_if(cut.serials,
                      [&](const auto& entry) { return !refundCubitsMatches(entry.serial, query); });
        if (!cut.serials.empty()) shown.push_back(std::move(cut));
    }
    return shown;
}

}  // namespace

QString RefundSerialQtyState::toString() const {
    return core_module::stateText(*this);
}

int RefundSerialQtyState::selectedCount() const {
    return int(std::count_if(totalList.begin(), totalList.end(), [](const auto& s) { return s.isSelected; }));
}

bool RefundSerialQtyState::allSelected() const {
    // True for an empty list as well, since no entry is unticked.
    return std::all_of(totalList.begin(), totalList.end(), [](const auto& s) { return s.isSelected; });
}

std::vector<RefundSerial> RefundSerialQtyState::shownRows() const {
    std::vector<RefundSerial> rows;
    for (const auto& serial : totalList)
        if (refundCubitsMatches(serial.serialNo, query)) rows.push_back(serial);
    return rows;
}

RefundSerialQtyCubit::RefundSerialQtyCubit(std::optional<std::vector<RefundSerial>> serials)
    : BaseCubit(
          RefundSerialQtyState{.totalList = serials.value_or(std::vector<RefundSerial>{}), .query = {}}) {}

void RefundSerialQtyCubit::search(const QString& keyword) {
    emitWith(&RefundSerialQtyState::query, keyword);
}

void RefundSerialQtyCubit::toggle(const RefundSerial& entry) {
    auto next = state();
    // Equality covers number and tick, so `entry` must carry the tick the list holds now. With A
    // ticked in the list, passing A unticked matches nothing and the list stays as it was.
    for (auto& serial : next.totalList)
        if (serial == entry) serial = serial.copyWith(!entry.isSelected);
    emit(std::move(next));
}

void RefundSerialQtyCubit::toggleAll() {
    auto next = state();
    // Decided once before the loop, because the loop changes what allSelected() would answer. With
    // 2 of 3 ticked, `tick` is true and the third joins them; with 3 of 3 it is false and all are
    // cleared.
    const bool tick = !next.allSelected();
    for (auto& serial : next.totalList) serial = serial.copyWith(tick);
    emit(std::move(next));
}

QString RefundPromotionSerialItem::toString() const {
    return QStringLiteral("RefundPromotionSerialItem(serial: %1, isSelected: %2)")
        .arg(QString::fromStdString(serial), core_module::toText(isSelected));
}

// Two groups whose items differ only in a field not compared here count as equal.
bool RefundPromotionSerialGroup::operator==(const RefundPromotionSerialGroup& other) const {
    // the item is one sold item: its id and what the dialog shows of it
    return item.id == other.item.id && item.name == other.item.name &&
           item.attributeValue == other.item.attributeValue && item.qty == other.item.qty &&
           item.serial == other.item.serial && requiredQty == other.requiredQty && serials == other.serials;
}

QString RefundPromotionSerialGroup::toString() const {
    return QStringLiteral(
               "RefundPromotionSerialGroup(item: PromotionBundledItem(id: %1, name: %2), requiredQty: %3, "
               "serials: %4)")
        .arg(QString::number(item.id), QString::fromStdString(item.name), QString::number(requiredQty),
             refundCubitsList(serials));
}

int64_t RefundPromotionSerialGroup::selectedCount() const {
    return std::count_if(serials.begin(), serials.end(), [](const auto& s) { return s.isSelected; });
}

QString RefundPromotionSerialQtyState::toString() const {
    return core_module::stateText(*this);
}

namespace {

RefundPromotionSerialQtyState refundCubitsInitial(
    const data_module::OrderDetailInfoList& line, int64_t refundQty,
    const std::vector<data_module::RefundPromotionSerialSelection>& selections) {
    RefundPromotionSerialQtyState initial;
    for (const auto& item : refundPromotionSerialItems(line, refundQty)) {
        RefundPromotionSerialGroup group{
            .item = item, .requiredQty = refundPromotionRequiredQty(line, item, refundQty), .serials = {}};
        // The first selection with the item's id is used. When there is none, `start` is the end
        // iterator, which the tick test below checks before it reads through it.
        const auto start = std::find_if(selections.begin(), selections.end(),
                                        [&](const auto& selection) { return selection.id == item.id; });
        // Reading the optional directly relies on refundPromotionSerialItems, which returns only
        // items whose serial list is set and has a non-empty number.
        for (const auto& serial : *item.serial) {
            if (serial.empty()) continue;
            // Earlier ticks are not capped at requiredQty. If four numbers were ticked before and
            // two are needed now, all four start ticked and firstFailingGroup() returns the group
            // until two are unticked.
            const bool ticked =
                start != selections.end() &&
                std::find(start->serials.begin(), start->serials.end(), serial) != start->serials.end();
            group.serials.push_back({.serial = serial, .isSelected = ticked});
        }
        initial.groups.push_back(std::move(group));
    }
    // The query is empty at the start, so the shown groups equal the full ones.
    initial.filteredGroups = initial.groups;
    return initial;
}

}  // namespace

RefundPromotionSerialQtyCubit::RefundPromotionSerialQtyCubit(
    const data_module::OrderDetailInfoList& line, int64_t refundQty,
    const std::vector<data_module::RefundPromotionSerialSelection>& selections)
    : BaseCubit(refundCubitsInitial(line, refundQty, selections)) {}

void RefundPromotionSerialQtyCubit::search(const QString& keyword) {
    auto next = state();
    next.query = keyword;
    // Filters the full groups rather than the ones shown, so rows come back when the keyword is
    // shortened or cleared.
    next.filteredGroups = refundCubitsFiltered(next.groups, keyword);
    emit(std::move(next));
}

void RefundPromotionSerialQtyCubit::toggle(int64_t itemId, const std::string& serial) {
    auto next = state();
    for (auto& group : next.groups) {
        if (group.item.id != itemId) continue;
        // Taken from the full group, hidden rows included. With requiredQty 2 and two ticked, a
        // tap on a third number is skipped below, while a tap on a ticked one still clears it. A
        // group above its count is full too.
        const bool full = group.selectedCount() >= group.requiredQty;
        for (auto& entry : group.serials) {
            if (entry.serial != serial) continue;
            if (!entry.isSelected && full) continue;
            entry.isSelected = !entry.isSelected;
        }
    }
    // The filtered groups are copies, so without this the shown rows would keep their old ticks.
    next.filteredGroups = refundCubitsFiltered(next.groups, next.query);
    emit(std::move(next));
}

// Too many ticks fail just as too few do, and rows hidden by the search are counted. The result is
// a copy of the whole group; nullopt means every group has its exact count.
std::optional<RefundPromotionSerialGroup> RefundPromotionSerialQtyCubit::firstFailingGroup() const {
    for (const auto& group : state().groups)
        if (group.selectedCount() != group.requiredQty) return group;
    return std::nullopt;
}

std::vector<data_module::RefundPromotionSerialSelection> RefundPromotionSerialQtyCubit::confirmedSelections()
    const {
    std::vector<data_module::RefundPromotionSerialSelection> chosen;
    for (const auto& group : state().groups) {
        data_module::RefundPromotionSerialSelection selection{.id = group.item.id, .serials = {}};
        for (const auto& entry : group.serials)
            if (entry.isSelected) selection.serials.push_back(entry.serial);
        if (!selection.serials.empty()) chosen.push_back(std::move(selection));
    }
    return chosen;
}

bool PosRefundSerialSelectState::allSelected() const {
    // An unset list gives false, whereas a list that is set but empty gives true.
    return allSerials &&
           std::all_of(allSerials->begin(), allSerials->end(), [](const auto& s) { return s.isSelected; });
}

}  // namespace pos_module
