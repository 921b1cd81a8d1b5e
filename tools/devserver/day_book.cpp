/*
 * Keeps the sales and returns of the run as they were posted and works their figures out anew for
 * each answer: refund status, returned quantities, points, shift takings. `addSale` and
 * `addReturn` append documents; a return finds its sale by the form's "number", so saving one is
 * enough to change what `detail`, `salesByNumber` and `amend` show of that sale. `withFigures`
 * instead sums up the documents booked under one shift. One mutex guards the lists and the names
 * read from seed files on first use. `setOpenShift` has to come before serving, since that
 * callback runs outside the mutex.
 */
#include "tools/devserver/day_book.h"
#include "tools/devserver/seed_file.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace devserver {

namespace {

using Json = DayBook::Json;

constexpr const char* kOrderRecordPath = "/api/pos/posOrder/order/record";
constexpr const char* kReturnSavePath = "/api/pos/posOrder/return/save";
constexpr const char* kPointAccountPath = "/api/user/pointAccount/batchGetByPosMemberIds";
constexpr int64_t kFirstReturnId = 71001;  // as the refund records number the saved returns

// Lets the text "12" and the number 12 compare equal. A fraction, a boolean or null gives an empty
// text, as a missing field does in `dayField`.
std::string dayText(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return std::to_string(value.get<int64_t>());
    return {};
}

std::string dayField(const Json& object, const char* key) {
    return object.is_object() && object.contains(key) ? dayText(object[key]) : std::string();
}

// Amounts come as texts or numbers with at most two decimals, quantities with at most three: both
// are summed as whole hundredths / thousandths.
int64_t dayScaled(const Json& value, double scale) {
    double number = 0;
    if (value.is_number())
        number = value.get<double>();
    else if (value.is_string())
        number = std::strtod(value.get<std::string>().c_str(), nullptr);
    // Rounded, not cut: 19.99 * 100 comes out a hair under 1999 in binary floating point and would
    // lose a cent. Text without a leading number gives 0, and so do infinity and NaN, which strtod
    // accepts as words.
    return std::isfinite(number) ? std::llround(number * scale) : 0;
}

int64_t cents(const Json& object, const char* key) {
    return object.is_object() && object.contains(key) ? dayScaled(object[key], 100) : 0;
}

int64_t thousandths(const Json& value) {
    return dayScaled(value, 1000);
}

// The sign is put in apart from the digits because -50 / 100 is 0 and would drop it: -50 gives
// "-0.50", 1234 gives "12.34".
std::string centsText(int64_t amount) {
    char text[32];
    const int64_t whole = std::llabs(amount);
    std::snprintf(text, sizeof text, "%s%lld.%02lld", amount < 0 ? "-" : "",
                  static_cast<long long>(whole / 100), static_cast<long long>(whole % 100));
    return text;
}

std::string quantityText(int64_t quantity) {
    std::string text = std::to_string(quantity / 1000);
    // Whole amounts leave here, so the trimming below meets a digit other than 0 and stops: 2000
    // gives "2", 1500 gives "1.5", 1050 gives "1.05".
    if (quantity % 1000 == 0) return text;
    char part[8];
    std::snprintf(part, sizeof part, ".%03lld", static_cast<long long>(std::llabs(quantity % 1000)));
    std::string decimals = part;
    while (decimals.back() == '0') decimals.pop_back();
    return text + decimals;
}

// Text is read as far as it is a whole number, so "12.5" gives 12, while a JSON number with a
// fraction gives 0, as does anything missing.
int64_t dayInteger(const Json& object, const char* key) {
    if (!object.is_object() || !object.contains(key)) return 0;
    const Json& value = object[key];
    if (value.is_number_integer()) return value.get<int64_t>();
    if (value.is_string()) return std::strtoll(value.get<std::string>().c_str(), nullptr, 10);
    return 0;
}

// A settlement line paid in cash: by the method's name, or by its type where no name came.
bool isCash(const Json& payment) {
    std::string name = dayField(payment, "paymentTypeDesc");
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (!name.empty()) return name == "cash";
    // A missing type compares as null, which is not 0, so a line with neither name nor type is not
    // cash.
    return payment.is_object() && payment.value("paymentType", Json()) == 0;
}

// Returns a copy, so a loop over the result does not touch the document, and a missing or
// misshapen list loops zero times.
Json listOf(const Json& body, const char* key) {
    return body.is_object() && body.contains(key) && body[key].is_array() ? body[key] : Json::array();
}

// The member a document is for: the form's "customerId", else its customer's "id".
std::string memberOf(const Json& form) {
    std::string id = dayField(form, "customerId");
    if (id.empty() && form.contains("customer")) id = dayField(form["customer"], "id");
    return id;
}

struct Sale {
    int64_t id = 0;
    // As posted; `addSale` admits no body without a "form" object, which the const indexing
    // elsewhere relies on.
    Json body;
    std::string shift;
};

struct Return {
    int64_t id = 0;
    Json body;
    // The shift that took the return, which need not be the sale's.
    std::string shift;
};

}  // namespace

// Apart from `shiftFor`, which runs before the lock is taken, the methods that read the lists or
// names expect the caller to hold `mutex`.
struct DayBook::Impl {
    mutable std::mutex mutex;
    OpenShift openShift;
    std::vector<Sale> sales;  // oldest first
    std::vector<Return> returns;
    mutable std::map<std::string, std::string> goodsNames;  // by goods id
    mutable std::map<std::string, std::string> skuNames;    // the specification's attributes, by SKU id
    std::filesystem::path goodsFile;
    mutable bool goodsRead = true;
    mutable std::map<std::string, std::string> salespeople;  // names by id
    std::filesystem::path salespeopleFile;
    mutable bool salespeopleRead = true;

    void readSalespeople() const {
        if (salespeopleRead) return;
        // Set before reading, so a missing or broken file is tried once and not on each sale.
        salespeopleRead = true;
        const auto bytes = readSeedBytes(salespeopleFile);
        const Json page = bytes ? Json::parse(*bytes, nullptr, false) : Json();
        for (const auto& person : listOf(page, "data"))
            if (!dayField(person, "id").empty())
                salespeople[dayField(person, "id")] = dayField(person, "name");
    }

    void readGoods() const {
        if (goodsRead) return;
        goodsRead = true;
        const auto bytes = readSeedBytes(goodsFile);
        const Json page = bytes ? Json::parse(*bytes, nullptr, false) : Json();
        for (const auto& goods : listOf(page, "offlineData")) {
            const Json spu = goods.value("spuData", Json());
            if (spu.is_object() && !dayField(spu, "goodsId").empty())
                goodsNames[dayField(spu, "goodsId")] = dayField(spu, "name");
            for (const auto& sku : listOf(goods, "skuData")) {
                // Attribute names are joined by blanks, "Red" and "XL" giving "Red XL"; a SKU
                // without any is left out, so looking it up finds nothing.
                std::string names;
                for (const auto& attribute : listOf(sku, "attributeList"))
                    names += (names.empty() ? "" : " ") + dayField(attribute, "name");
                if (!names.empty()) skuNames[dayField(sku, "skuId")] = names;
            }
        }
    }

    // Tries the kept shift, then the form's two shift fields, then the shift open at the form's
    // retailer. A kept shift counts even when empty: a restored sale that had none must not land
    // in the shift open now.
    std::string shiftFor(const Json& form, const std::optional<std::string>& kept) const {
        if (kept) return *kept;
        for (const char* key : {"shiftId", "shiftHandoverId"})
            if (const auto named = dayField(form, key); !named.empty()) return named;
        return openShift ? openShift(dayField(form, "retailerId")) : std::string();
    }

    const Sale* saleByNumber(const std::string& number) const {
        for (const auto& sale : sales)
            if (dayField(sale.body["form"], "number") == number) return &sale;
        return nullptr;
    }

    // A sale can have several returns, found in the order they were saved. The pointers hold while
    // the mutex is held; a later `addReturn` may move the vector's elements.
    std::vector<const Return*> returnsOf(const Sale& sale) const {
        std::vector<const Return*> found;
        const std::string number = dayField(sale.body["form"], "number");
        for (const auto& back : returns)
            if (dayField(back.body["form"], "number") == number) found.push_back(&back);
        return found;
    }

    // The refund amount counts wherever the key is present, even at 0; "actual" is read where it
    // is absent.
    static int64_t refunded(const Return& back) {
        const Json& form = back.body["form"];
        return form.contains("actualRefundAmount") ? cents(form, "actualRefundAmount")
                                                   : cents(form, "actual");
    }

    // What the returns of a sale took back of its line `index` (line id `lineId`).
    int64_t returnedOfLine(const Sale& sale, std::size_t index, int64_t lineId) const {
        const Json& line = sale.body["posInfoList"][index];
        int64_t returned = 0;
        for (const auto* back : returnsOf(sale))
            for (const auto& item : listOf(back->body, "posInfoList")) {
                // A returned item names its line by "info", such as 1201 for the first line of
                // sale 12. An item without that key is matched by goods and specification
                // together; one that names another line does not fall back to the goods.
                const Json relation = item.value("relation", Json());
                const bool byRelation = relation.is_object() && dayInteger(relation, "info") == lineId;
                const bool byGoods =
                    !(relation.is_object() && relation.contains("info")) &&
                    dayField(item, "goodsId") == dayField(line, "goodsId") &&
                    dayField(item, "goodSpecificsInfoId") == dayField(line, "goodSpecificsInfoId");
                // The item's own "returnNums" goes before "nums"; both are summed in thousandths,
                // so 0.1 and 0.2 make exactly 0.3.
                if (byRelation || byGoods)
                    returned += thousandths(item.contains("returnNums") ? item["returnNums"]
                                                                        : item.value("nums", Json()));
            }
        return returned;
    }

    // The points a sale earned and spent, and the share of them its returns reversed.
    struct Points {
        int64_t earned = 0, spent = 0, earnedBack = 0, spentBack = 0;
    };
    Points pointsOf(const Sale& sale) const {
        const Json& form = sale.body["form"];
        Points points{dayInteger(form, "pointEarnPoints") + dayInteger(form, "profitMarginEarnPoints"),
                      dayInteger(form, "pointDeductPoints"), 0, 0};
        const int64_t paid = cents(form, "actual");
        int64_t back = 0;
        for (const auto* item : returnsOf(sale)) back += refunded(*item);
        // a return reverses the points in the share of the sale's amount it refunds, in whole points
        if (paid > 0) {
            // Capped at the amount paid, so no more than all points are reversed. Multiplying
            // before dividing matters in whole numbers: 10 points with 30.00 of 90.00 refunded
            // give 10 * 3000 / 9000 = 3, where 3000 / 9000 first would give 0. A sale paid at 0
            // reverses nothing.
            back = std::min(back, paid);
            points.earnedBack = points.earned * back / paid;
            points.spentBack = points.spent * back / paid;
        }
        return points;
    }

    Json line(const Sale& sale, std::size_t index) const {
        Json line = sale.body["posInfoList"][index];
        // The id follows from the sale's id and the line's place, so it is the same at each call
        // and a later return can name it: the second line of sale 12 is 1202. The ids stay apart
        // for up to 100 lines a sale.
        const int64_t lineId = sale.id * 100 + static_cast<int64_t>(index) + 1;
        if (!line.is_object()) line = Json::object();
        line["id"] = lineId;
        line["saleOrderId"] = sale.id;
        line["returnNums"] = quantityText(returnedOfLine(sale, index, lineId));
        readGoods();
        // A name sent with the line wins; the goods file fills the gap, and an unknown id leaves
        // it empty.
        if (dayField(line, "goodsName").empty()) {
            const auto named = goodsNames.find(dayField(line, "goodsId"));
            if (named != goodsNames.end()) line["goodsName"] = named->second;
        }
        if (dayField(line, "goodSpecificsInfo").empty()) {
            const auto sku = skuNames.find(dayField(line, "goodSpecificsInfoId"));
            if (dayField(line, "specificationAttribute").empty() && sku != skuNames.end())
                line["goodSpecificsInfo"] = sku->second;
            else if (line.contains("specificationAttribute"))
                line["goodSpecificsInfo"] = line["specificationAttribute"];
        }
        // the unit price the sale was rung up at, before the order's discounts
        if (dayField(line, "frontPriceIncludingTax").empty() && line.contains("priceIncludingTax"))
            line["frontPriceIncludingTax"] = line["priceIncludingTax"];
        if (!line.contains("baseUnitName") && line.contains("multiUnitName"))
            line["baseUnitName"] = line["multiUnitName"];
        const Json serial = line.value("serial", Json());
        line["isSerial"] = serial.is_array() && !serial.empty();
        // the line's tax type as sold goes back under the detail's name for it
        if (line.value("goodsTaxType", Json()).is_null() && line.value("taxType", Json()).is_object())
            line["goodsTaxType"] = line["taxType"];
        return line;
    }

    Json lines(const Sale& sale) const {
        Json found = Json::array();
        // The place in "posInfoList" is handed on because the line id is built from it, so nothing
        // may be skipped or sorted here.
        for (std::size_t i = 0; i < listOf(sale.body, "posInfoList").size(); ++i)
            found.push_back(line(sale, i));
        return found;
    }

    // The sale's header as the order list and detail read it: the form as sent, under its server id.
    Json header(const Sale& sale) const {
        // Works on a copy: the stored form keeps what was posted, and the fields below are worked
        // out again at the next call.
        Json form = sale.body["form"];
        form["id"] = sale.id;
        const Json customer = form.value("customer", Json());
        if (customer.is_object()) {
            form["customerName"] = customer.value("name", Json());
            form["customerPhone"] = customer.value("phone", Json());
            if (!form.contains("customerNumber")) form["customerNumber"] = customer.value("number", Json());
        }
        const std::string created = dayField(form, "gmtCreate");
        form["timeStr"] = created;
        form["gmtCreateSecStr"] = created;
        if (!form.contains("userName") && form.contains("cashierName"))
            form["userName"] = form["cashierName"];
        // the counter sends the salesperson's id; the server answers the name with it
        if (dayField(form, "peopleName").empty() && !dayField(form, "peopleId").empty()) {
            readSalespeople();
            const auto named = salespeople.find(dayField(form, "peopleId"));
            if (named != salespeople.end()) form["peopleName"] = named->second;
        }
        if (!form.contains("orderStatus") || form["orderStatus"].is_null()) form["orderStatus"] = 2;
        if (!form.contains("paymentStatus") || form["paymentStatus"].is_null()) form["paymentStatus"] = 2;
        int64_t back = 0;
        for (const auto* item : returnsOf(sale)) back += refunded(*item);
        form["actualRefundAmount"] = centsText(back);
        form["returnTotal"] = centsText(back);
        // 0 nothing refunded, 1 a part, 2 every line whole
        bool whole = true, any = false;
        const Json saleLines = lines(sale);
        for (const auto& item : saleLines) {
            const int64_t returned = thousandths(item["returnNums"]);
            any = any || returned > 0;
            whole = whole && returned >= thousandths(item.value("nums", Json("0")));
        }
        // `any` is asked first, since `whole` stays true for a sale without lines. With 2 and 1
        // bought and 2 and 0 returned, `any` is true and `whole` false, which gives 1.
        const int status = !any ? 0 : whole ? 2 : 1;
        form["refundStatus"] = status;
        // the list reads the status and the type as the server words them, not by their codes
        static const char* const kStatusWords[] = {"Not refunded", "Partly refunded", "Refunded"};
        form["refundStatusDesc"] = kStatusWords[status];
        const auto kept = returnsOf(sale);
        form["refundType"] = kept.empty() ? Json() : Json(dayField(kept.back()->body["form"], "refundType"));
        const Points points = pointsOf(sale);
        form["refundEarnPoints"] = points.earnedBack;
        form["refundDeductPoints"] = points.spentBack;
        return form;
    }

    Json row(const Sale& sale) const {
        Json row = header(sale);
        row["infoList"] = lines(sale);
        row["settlementList"] = settlements(sale);
        return row;
    }

    static Json settlements(const Sale& sale) {
        Json found = Json::array();
        int n = 0;
        for (auto payment : listOf(sale.body, "settlementList")) {
            if (!payment.is_object()) continue;
            // The counter moves for kept payments alone, so ids run without gaps: 1201, 1202 for
            // sale 12. A line may have the same number, as payments and lines are counted apart.
            payment["id"] = sale.id * 100 + ++n;
            payment["orderId"] = sale.id;
            found.push_back(std::move(payment));
        }
        return found;
    }

    // A filter that is absent or null lets the row through; those given must all agree. Codes are
    // compared as text, so 1 and "1" are the same.
    bool selected(const Json& query, const Json& row) const {
        if (query.contains("orderType") && !query["orderType"].is_null() &&
            dayText(query["orderType"]) != dayText(row.value("orderType", Json())))
            return false;
        if (query.contains("refundStatusList") && query["refundStatusList"].is_array() &&
            !query["refundStatusList"].empty()) {
            const std::string status = std::to_string(row["refundStatus"].get<int>());
            const auto& wanted = query["refundStatusList"];
            if (std::none_of(wanted.begin(), wanted.end(),
                             [&](const Json& s) { return dayText(s) == status; }))
                return false;
        }
        const std::string keyword = dayField(query, "appSearchKeyword");
        if (!keyword.empty() && dayField(row, "number").find(keyword) == std::string::npos &&
            dayField(row, "customerName").find(keyword) == std::string::npos)
            return false;
        return true;
    }

    void amendRecords(const Json& query, Json& info) const {
        Json found = Json::array();
        for (auto sale = sales.rbegin(); sale != sales.rend(); ++sale) {
            Json row = this->row(*sale);
            if (selected(query, row)) found.push_back(std::move(row));
        }
        if (found.empty()) return;
        // The total grows on each page, though the rows go onto the first alone: with 40 seeded
        // and 3 matching, page 1 and page 2 both say 43, and page 1 has 3 rows more than the seed
        // gave it.
        if (info.contains("total") && info["total"].is_number_integer())
            info["total"] = info["total"].get<int64_t>() + static_cast<int64_t>(found.size());
        const bool firstPage = !query.contains("page") || dayInteger(query, "page") <= 1;
        if (!firstPage) return;
        for (const auto& seeded : listOf(info, "data")) found.push_back(seeded);
        info["data"] = std::move(found);
    }

    void amendReturnSave(const Json& body, Json& info) const {
        if (!info.is_object() || !body.is_object() || !body.contains("form")) return;
        const Json& form = body["form"];
        // the seed's id and number stay: callers pin them
        for (const char* key : {"customerId", "retailerId", "time", "total", "discount", "taxAmount",
                                "actual", "actualRefundAmount", "userId", "data", "gmtCreate"})
            if (form.contains(key)) info[key] = form[key];
        // Chosen as in `refunded`, and written with two decimals however the form gave it.
        info["amount"] = centsText(form.contains("actualRefundAmount") ? cents(form, "actualRefundAmount")
                                                                       : cents(form, "actual"));
    }

    void amendPoints(Json& info) const {
        if (!info.is_array()) return;
        std::map<std::string, Points> byMember;
        for (const auto& sale : sales) {
            const std::string member = memberOf(sale.body["form"]);
            if (member.empty()) continue;
            const Points points = pointsOf(sale);
            auto& sum = byMember[member];
            sum.earned += points.earned - points.earnedBack;
            sum.spent += points.spent - points.spentBack;
        }
        for (auto& entry : info) {
            if (!entry.is_object() || !entry.contains("pointAccount") || !entry["pointAccount"].is_object())
                continue;
            const auto found = byMember.find(dayField(entry, "memberId"));
            if (found == byMember.end()) continue;
            auto& account = entry["pointAccount"];
            // Available points move by both sides, the total by earnings alone: from 100 and 500,
            // a sale that earned 20 and spent 50 gives 70 and 520. The account passed in is the
            // base, so `info` must not hold the day's points already.
            account["availablePoints"] =
                dayInteger(account, "availablePoints") + found->second.earned - found->second.spent;
            account["totalPoints"] = dayInteger(account, "totalPoints") + found->second.earned;
        }
    }
};

DayBook::DayBook() : d(std::make_unique<Impl>()) {}
DayBook::~DayBook() = default;

void DayBook::setOpenShift(OpenShift openShift) {
    d->openShift = std::move(openShift);  // set before serving, read unlocked
}

// Notes the path and returns true without opening the file; a missing one shows later as lines
// without added names.
bool DayBook::loadGoods(const std::filesystem::path& file) {
    std::lock_guard lock(d->mutex);
    d->goodsFile = file;  // read when a line first needs a name: most servers never list a sale
    d->goodsRead = false;
    return true;
}

// Read by `header` when a sale has a salesperson's id but no name.
bool DayBook::loadSalespeople(const std::filesystem::path& file) {
    std::lock_guard lock(d->mutex);
    d->salespeopleFile = file;
    d->salespeopleRead = false;
    return true;
}

void DayBook::addSale(int64_t id, const Json& body, std::optional<std::string> shift) {
    // A body without a form object is dropped without a word to the caller.
    if (!body.is_object() || !body.contains("form") || !body["form"].is_object()) return;
    // the shift is asked for outside the lock: the shifts read the day under theirs
    std::string of = d->shiftFor(body["form"], shift);
    std::lock_guard lock(d->mutex);
    d->sales.push_back({id, body, std::move(of)});
}

bool DayBook::addReturn(const Json& body, std::optional<std::string> shift) {
    if (!body.is_object() || !body.contains("form") || !body["form"].is_object()) return false;
    std::string of = d->shiftFor(body["form"], shift);
    std::lock_guard lock(d->mutex);
    // Counted from the returns held, so restoring them in order gives the same ids again, and
    // `state` need not write them.
    const int64_t id = kFirstReturnId + static_cast<int64_t>(d->returns.size());
    d->returns.push_back({id, body, std::move(of)});
    return true;
}

Json DayBook::state() const {
    std::lock_guard lock(d->mutex);
    Json sales = Json::array();
    for (const auto& sale : d->sales)
        sales.push_back({{"id", sale.id}, {"shift", sale.shift}, {"body", sale.body}});
    Json returns = Json::array();
    for (const auto& back : d->returns) returns.push_back({{"shift", back.shift}, {"body", back.body}});
    return {{"sales", std::move(sales)}, {"returns", std::move(returns)}};
}

void DayBook::restore(const Json& state) {
    {
        // Scoped so the mutex is free again when `addSale` and `addReturn` take it; held across
        // them it would deadlock.
        std::lock_guard lock(d->mutex);
        d->sales.clear();
        d->returns.clear();
    }
    for (const auto& sale : listOf(state, "sales"))
        addSale(dayInteger(sale, "id"), sale.value("body", Json()), dayField(sale, "shift"));
    for (const auto& back : listOf(state, "returns"))
        addReturn(back.value("body", Json()), dayField(back, "shift"));
}

Json DayBook::salesByNumber(const Json& numbers) const {
    std::lock_guard lock(d->mutex);
    Json found = Json::array();
    // Looped by sale, so the result is in the order sold, a number asked for twice gives one row,
    // and an unknown one gives none.
    for (const auto& sale : d->sales) {
        const std::string number = dayField(sale.body["form"], "number");
        if (std::any_of(numbers.begin(), numbers.end(), [&](const Json& n) { return dayText(n) == number; }))
            found.push_back(d->row(sale));
    }
    return found;
}

void DayBook::amend(const httplib::Request& req, Json& info) const {
    const Json body = Json::parse(req.body, nullptr, false);
    std::lock_guard lock(d->mutex);
    // An unparsable body is a discarded value: the list needs an object to read its filters from,
    // the return checks for itself, and the points do not use the body.
    if (req.path == kOrderRecordPath && body.is_object())
        d->amendRecords(body, info);
    else if (req.path == kReturnSavePath)
        d->amendReturnSave(body, info);
    else if (req.path == kPointAccountPath)
        d->amendPoints(info);
}

std::optional<Json> DayBook::detail(int64_t id) const {
    std::lock_guard lock(d->mutex);
    for (const auto& sale : d->sales)
        if (sale.id == id)
            return Json{{"form", d->header(sale)},
                        {"infoList", d->lines(sale)},
                        {"settlementList", d->settlements(sale)}};
    return std::nullopt;
}

// The figures given are the base, so `shift` must be the stored one: passing in an earlier result
// would count the day's sales twice.
Json DayBook::withFigures(const Json& shift) const {
    if (!shift.is_object()) return shift;
    const std::string id = dayField(shift, "id");
    // what the shift holds already (the seed's shift was sold in before) is the base the day adds to
    int64_t orders = dayInteger(shift, "orderCount"), returnsCounted = dayInteger(shift, "returnCount");
    int64_t sold = cents(shift, "totalSalesAmount"), refunded = cents(shift, "refundAmount");
    int64_t cashIn = cents(shift, "cashSales"), cashOut = cents(shift, "cashRefund");
    Json methods = listOf(shift, "paymentList");
    const auto book = [&](const char* type, const Json& payment, int64_t amount) {
        const std::string name = dayField(payment, "paymentTypeDesc");
        // Rows are told apart by order type and method name together, so cash sales and cash
        // refunds stay separate; a seeded 60.00 and a payment of 25.00 make 85.00 in one row, and
        // a new pair gets its own row.
        for (auto& method : methods) {
            const std::string known = dayField(method, "paymentTypeName").empty()
                                          ? dayField(method, "paymentValue")
                                          : dayField(method, "paymentTypeName");
            if (dayField(method, "orderType") == type && known == name) {
                method["amount"] = centsText(cents(method, "amount") + amount);
                return;
            }
        }
        methods.push_back({{"orderType", type},
                           {"paymentTypeName", name},
                           {"paymentValue", name},
                           {"amount", centsText(amount)}});
    };
    {
        std::lock_guard lock(d->mutex);
        for (const auto& sale : d->sales) {
            if (sale.shift != id) continue;
            ++orders;
            const Json& form = sale.body["form"];
            sold += cents(form, "actual");
            // Keeps the change from being taken off more than once when a sale has two cash lines:
            // 10.00 and 10.00 in cash with 2.00 change leave 18.00.
            bool paidCash = false;
            for (const auto& payment : listOf(sale.body, "settlementList")) {
                const int64_t amount = cents(payment, "amount");
                book("POS_SALE_ORDER", payment, amount);
                if (isCash(payment)) {
                    cashIn += amount;
                    paidCash = true;
                }
            }
            // the change is given back from the drawer
            if (paidCash) cashIn -= cents(form, "changeAmount");
        }
        // A return counts in the shift that took it, even if its sale belongs to another; its
        // amounts are booked as sent and told from sales by the order type.
        for (const auto& back : d->returns) {
            if (back.shift != id) continue;
            ++returnsCounted;
            refunded += Impl::refunded(back);
            for (const auto& payment : listOf(back.body, "settlementList")) {
                const int64_t amount = cents(payment, "amount");
                book("POS_SALE_ORDER_RETURN", payment, amount);
                if (isCash(payment)) cashOut += amount;
            }
        }
    }
    Json figured = shift;
    figured["orderCount"] = orders;
    figured["returnCount"] = returnsCounted;
    figured["totalSalesAmount"] = centsText(sold);
    figured["refundAmount"] = centsText(refunded);
    figured["cashSales"] = centsText(cashIn);
    figured["cashRefund"] = centsText(cashOut);
    // Cash alone moves the drawer: 100.00 at opening, 18.00 taken and 5.00 given back make 113.00.
    figured["expectedCash"] = centsText(cents(shift, "openingCash") + cashIn - cashOut);
    figured["paymentList"] = std::move(methods);
    return figured;
}

}  // namespace devserver
