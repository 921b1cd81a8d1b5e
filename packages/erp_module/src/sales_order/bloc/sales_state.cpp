#include "erp_module/src/sales_order/bloc/sales_state.h"

#include "erp_module/src/entity/list_vo_entity.h"

#include <QStringList>

#include <algorithm>

namespace erp_module {

namespace {

constexpr int64_t kSalesStatePageSize = 20;
constexpr const char* kSalesStateTimePattern = "yyyy-MM-dd HH:mm:ss";

std::optional<std::string> salesStateTime(const std::optional<QDateTime>& time) {
    if (!time) return std::nullopt;
    return time->toLocalTime().toString(QString::fromLatin1(kSalesStateTimePattern)).toStdString();
}

int64_t salesStateId(const CustomerEntity& customer) {
    return customer.id.value_or(0);
}

int64_t salesStateId(const EmployeeEntity& employee) {
    return employee.id;
}

template <class T>
std::optional<std::vector<int64_t>> salesStateIds(const std::optional<std::vector<T>>& records) {
    if (!records) return std::nullopt;
    std::vector<int64_t> ids;
    for (const auto& record : *records) ids.push_back(salesStateId(record));
    return ids;
}

std::vector<int64_t> salesStateStatusCodes(const std::optional<std::vector<SaleOrderStatus>>& statuses,
                                           bool once) {
    std::vector<int64_t> codes;
    for (SaleOrderStatus status : statuses.value_or(std::vector<SaleOrderStatus>{})) {
        const int64_t code = saleOrderStatusCode(status);
        if (once && std::find(codes.begin(), codes.end(), code) != codes.end()) continue;
        codes.push_back(code);
    }
    return codes;
}

SaleListVo salesStateQuery(const SalesState& state) {
    SaleListVo query;
    query.appSearchKeyword = state.searchContent;
    query.startTime = salesStateTime(state.startTime);
    query.endTime = salesStateTime(state.endTime);
    query.customerIdList = salesStateIds(state.customers);
    query.personIdList = salesStateIds(state.persons);
    query.invoice = state.invoices;
    query.nucleus = state.nucleus;
    query.mentList = state.ments;
    return query;
}

template <class T>
bool salesStateSomeOf(const std::optional<std::vector<T>>& list) {
    return list && !list->empty();
}

QString salesStateText(const std::optional<std::string>& value) {
    return value ? QString::fromStdString(*value) : QStringLiteral("null");
}

QString salesStateText(const std::optional<QDateTime>& value) {
    return value ? value->toString(Qt::ISODate) : QStringLiteral("null");
}

template <class T>
QString salesStateText(const std::optional<T>& value) {
    return value ? QString::number(*value) : QStringLiteral("null");
}

template <class T, class Text>
QString salesStateList(const std::optional<std::vector<T>>& list, Text text) {
    if (!list) return QStringLiteral("null");
    QStringList parts;
    for (const auto& entry : *list) parts << text(entry);
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString salesStateName(const std::optional<std::string>& name) {
    return QString::fromStdString(name.value_or(""));
}

}  // namespace

SalesRefreshEvent SalesState::refreshEvent() const {
    return SalesRefreshEvent{{static_cast<const SalesListFilter&>(*this)}};
}

bool SalesState::hasFilter() const {
    return startTime || endTime || salesStateSomeOf(customers) || salesStateSomeOf(persons) ||
           salesStateSomeOf(invoices) || salesStateSomeOf(nucleus) || salesStateSomeOf(statusList) ||
           salesStateSomeOf(ments);
}

SaleListVo SalesState::pageQuery(int64_t page) const {
    SaleListVo query = salesStateQuery(*this);
    query.page = page;
    query.size = kSalesStatePageSize;
    query.orderStatusList = salesStateStatusCodes(statusList, true);
    return query;
}

SaleListVo SalesState::statisticsQuery() const {
    SaleListVo query = salesStateQuery(*this);
    query.pageType = 1;
    query.orderStatusList = salesStateStatusCodes(statusList, false);
    return query;
}

QString SalesState::toString() const {
    const auto snapshot = pagingState.snapshot();
    const auto number = [](int64_t value) { return QString::number(value); };
    const auto status = [](SaleOrderStatus value) { return QString::number(saleOrderStatusCode(value)); };
    QStringList fields;
    fields << QStringLiteral("pagingState: PagingState(items: %1, keys: %2, hasNextPage: %3, isLoading: %4)")
                  .arg(snapshot.itemCount)
                  .arg(pagingState.keys.size())
                  .arg(pagingState.hasNextPage ? QStringLiteral("true") : QStringLiteral("false"),
                       pagingState.isLoading ? QStringLiteral("true") : QStringLiteral("false"))
           << QStringLiteral("total: ") + salesStateText(total)
           << QStringLiteral("totalAmount: ") + salesStateText(totalAmount)
           << QStringLiteral("searchContent: ") + salesStateText(searchContent)
           << QStringLiteral("startTime: ") + salesStateText(startTime)
           << QStringLiteral("endTime: ") + salesStateText(endTime)
           << QStringLiteral("customers: ") +
                  salesStateList(customers, [](const CustomerEntity& c) { return salesStateName(c.name); })
           << QStringLiteral("persons: ") +
                  salesStateList(persons,
                                 [](const EmployeeEntity& e) { return QString::fromStdString(e.name); })
           << QStringLiteral("invoices: ") + salesStateList(invoices, number)
           << QStringLiteral("nucleus: ") + salesStateList(nucleus, number)
           << QStringLiteral("statusList: ") + salesStateList(statusList, status)
           << QStringLiteral("ments: ") + salesStateList(ments, number);
    return QStringLiteral("SalesState(") + fields.join(QStringLiteral(", ")) + QLatin1Char(')');
}

bool SalesState::operator==(const SalesState& other) const {
    return pagingState.pages == other.pagingState.pages && pagingState.keys == other.pagingState.keys &&
           pagingState.error == other.pagingState.error &&
           pagingState.hasNextPage == other.pagingState.hasNextPage &&
           pagingState.isLoading == other.pagingState.isLoading && total == other.total &&
           totalAmount == other.totalAmount &&
           static_cast<const SalesListFilter&>(*this) == static_cast<const SalesListFilter&>(other);
}

}  // namespace erp_module
