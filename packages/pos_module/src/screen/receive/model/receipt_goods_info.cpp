/*
 * Carries the lines of a transfer through receiving: entity lines become editable values, entered
 * serial numbers are spread over them, and the result is packed into the JSON body of a receipt.
 * The functions work on copies and return new values, so a caller must keep the result instead of
 * expecting its own list to change. Entering serials derives the received count from the serial
 * list, while other goods carry a free decimal quantity. Parsing and counting of serial text share
 * one line splitter, so they agree on what a line is.
 */
#include "pos_module/src/screen/receive/model/receipt_goods_info.h"

#include "data_module/src/entity/receipt_info_entity.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace pos_module {

namespace {

using core_module::QuantityElement;
using data_module::ReceiptStatus;

std::vector<std::string> listOr(const std::optional<std::vector<std::string>>& list) {
    return list.value_or(std::vector<std::string>());
}

std::string trimmed(std::string_view text) {
    // '\r' is in the set so that text with CRLF line ends gives the same numbers; '\n' is not,
    // because the splitter has already cut there.
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

template <class F>
void forEachTrimmedLine(const std::string& text, F&& visit) {
    size_t start = 0;
    // The bound is <= so that start may sit on the end of the text, where find() gives npos and
    // min() turns it into the size. For "A1\n\n B2 " (8 characters) start runs 0, 3, 4 and then 9,
    // which ends the loop, and visit gets "A1" and "B2".
    while (start <= text.size()) {
        const auto end = std::min(text.find('\n', start), text.size());
        auto part = trimmed(std::string_view(text).substr(start, end - start));
        if (!part.empty()) visit(std::move(part));
        start = end + 1;
    }
}

// Step order of a status in the progress row.
int stepOrder(ReceiptStatus status) {
    switch (status) {
        case ReceiptStatus::draft:
            return 0;
        case ReceiptStatus::submitted:
            return 1;
        case ReceiptStatus::rejected:
            return 2;
        case ReceiptStatus::approved:
            return 3;
        case ReceiptStatus::inTransit:
            return 4;
        case ReceiptStatus::completed:
            return 5;
    }
    return 0;
}

}  // namespace

ReceiptGoodsInfo ReceiptGoodsInfo::fromLine(const data_module::ReceiptInfoInfo& line,
                                            std::optional<ReceiptStatus> orderStatus) {
    ReceiptGoodsInfo info;
    info.id = line.id.value_or(0);
    info.goodsId = line.goodsId.value_or(0);
    info.goodsName = line.goodsName();
    info.skuCode = line.specificationCode();
    info.specText = line.specificationText();
    info.unitName = line.unitName();
    info.isSerial = line.isSerialGoods();
    info.isMultiUnit = line.goodsData && line.goodsData->unitType == 1;
    info.isBaseUnit = line.isGoodsUnit();
    info.unitFactor = line.unitConversion();
    info.requestedCount = line.requestedQuantity();
    info.shippedCount = line.shippedQuantity();
    info.receivedCount = line.startingReceivedQuantity(orderStatus == ReceiptStatus::inTransit);
    info.requestedSerials = listOr(line.serial);
    info.shippedSerials = listOr(line.outSerial);
    info.receivedSerials = listOr(line.receiptSerial);
    return info;
}

ReceiptGoodsInfo ReceiptGoodsInfo::copyWith(QuantityElement received,
                                            std::optional<std::vector<std::string>> serials) const {
    auto copy = *this;
    copy.receivedCount = received;
    // No serials given keeps the old list, while an empty vector clears it; a quantity edit relies
    // on the first, applySerialEntry on the second.
    if (serials) copy.receivedSerials = std::move(*serials);
    return copy;
}

bool ReceiptGoodsInfo::isInconsistent() const {
    if (isSerial) return shippedSerials.size() != receivedSerials.size();
    // value is a scaled integer, so the comparison is exact and needs no tolerance.
    return shippedCount.value != receivedCount.value;
}

std::string inconsistentGoodsNames(const std::vector<ReceiptGoodsInfo>& goods) {
    std::string names;
    for (const auto& line : goods) {
        if (!line.isInconsistent()) continue;
        if (!names.empty()) names += ",";
        names += line.goodsName;
    }
    return names;
}

SerialEntryResult applySerialEntry(const std::vector<ReceiptGoodsInfo>& goods, int64_t lineId,
                                   const std::vector<std::string>& serials) {
    SerialEntryResult result{goods};
    auto opened = std::find_if(result.goods.begin(), result.goods.end(),
                               [lineId](const ReceiptGoodsInfo& line) { return line.id == lineId; });
    if (opened == result.goods.end()) return result;
    *opened = opened->copyWith(QuantityElement(), std::vector<std::string>());
    // first line shipping each number, and what each line already received: lines hold thousands
    std::unordered_map<std::string, size_t> shipper;
    // emplace leaves an existing key alone, which is what makes the first shipping line win. The
    // indexes stay valid since goods is not resized below.
    for (size_t i = 0; i < result.goods.size(); ++i)
        for (const auto& number : result.goods[i].shippedSerials) shipper.emplace(number, i);
    std::unordered_map<size_t, std::unordered_set<std::string>> received;
    for (const auto& number : serials) {
        const auto found = shipper.find(number);
        if (found == shipper.end()) {
            ++result.failureCount;
            continue;
        }
        auto& line = result.goods[found->second];
        auto [kept, fresh] = received.try_emplace(found->second);
        // The set is filled on the first touch of a line, so numbers it held before the entry
        // count as duplicates and untouched lines cost nothing.
        if (fresh) kept->second.insert(line.receivedSerials.begin(), line.receivedSerials.end());
        // A repeated number is not stored twice but still counts as a success below.
        if (kept->second.insert(number).second) line.receivedSerials.push_back(number);
        line.receivedCount = QuantityElement::from(static_cast<int64_t>(line.receivedSerials.size()));
        ++result.successCount;
    }
    return result;
}

ReceivedVo ReceivedVo::of(int64_t transferOrderId, const std::vector<ReceiptGoodsInfo>& goods,
                          std::string remark, std::optional<int64_t> carrierId) {
    ReceivedVo vo{transferOrderId, {}, std::move(remark), carrierId};
    for (const auto& line : goods) vo.info.push_back({line.id, line.receivedCount, line.receivedSerials});
    return vo;
}

nlohmann::ordered_json ReceivedVo::toJson() const {
    nlohmann::ordered_json form = {{"id", transferOrderId},
                                   {"carrierId", carrierId ? nlohmann::ordered_json(*carrierId) : ""},
                                   {"data", remark}};
    auto lines = nlohmann::ordered_json::array();
    for (const auto& line : info) {
        lines.push_back({{"id", line.id},
                         {"receiptNums", quantityAsJsonNumber(line.receiptNums)},
                         {"serial", line.serial}});
    }
    return {{"form", form}, {"info", lines}};
}

nlohmann::ordered_json quantityAsJsonNumber(const QuantityElement& quantity) {
    // value counts ten-thousandths: 20000 is whole and becomes 2, while 25000 leaves 5000 and
    // takes the text path to 2.5.
    if (quantity.value % 10000 == 0) return quantity.toInt();
    // Shortest text with four places at most, read back as a number of that text.
    return nlohmann::ordered_json::parse(quantity.toJson());
}

std::vector<std::string> parseSerials(const std::string& text) {
    std::vector<std::string> serials;
    std::unordered_set<std::string> seen;
    forEachTrimmedLine(text, [&](std::string part) {
        if (seen.insert(part).second) serials.push_back(std::move(part));
    });
    return serials;
}

int countSerialLines(const std::string& text) {
    int count = 0;
    forEachTrimmedLine(text, [&count](const std::string&) { ++count; });
    return count;
}

std::vector<ReceiptStatusStep> receiptStatusSteps(ReceiptStatus status) {
    // Rejected orders get their own path, since approved and in transit do not belong to them;
    // completed is still listed but stays unreached, 2 against 5.
    const std::vector<ReceiptStatus> path =
        status == ReceiptStatus::rejected
            ? std::vector{ReceiptStatus::submitted, ReceiptStatus::rejected, ReceiptStatus::completed}
            : std::vector{ReceiptStatus::submitted, ReceiptStatus::approved, ReceiptStatus::inTransit,
                          ReceiptStatus::completed};
    std::vector<ReceiptStatusStep> steps;
    // An inTransit order (4) has reached submitted (1), approved (3) and inTransit (4) but not
    // completed (5); a draft (0) has reached none.
    for (const auto step : path) steps.push_back({step, stepOrder(status) >= stepOrder(step)});
    return steps;
}

}  // namespace pos_module
