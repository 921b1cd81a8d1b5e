#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace httplib {
struct Request;
}  // namespace httplib

namespace devserver {

// The day the counter made on this server: the sales its order saves booked (online, uploaded,
// redemptions) and the return orders it saved, each with the shift open in its store at the time.
// From them it answers what a cashier reads back:
//   POST /api/pos/posOrder/order/record (no numbers)  the day's sales first, newest first, before the
//                            seed's (page 1; the total counts them); by "numberList" the found sales
//   GET  /api/pos/posOrder/order/info?id=N, return/info?id=N  a day sale's form, lines and payments,
//                            each line's "returnNums" what its returns took back
//   POST /api/pos/posOrder/return/save  the saved return's own figures instead of the seed's
//   POST /api/user/pointAccount/batchGetByPosMemberIds  the members' points less those spent, plus
//                            those earned, as the sales state them ("pointDeductPoints",
//                            "pointEarnPoints"); a return gives back and takes back its share
//   the shift's figures: its sales and returns counted, summed per payment method, and its
//                            expected cash = opening cash + cash sales - cash refunds (the seed's
//                            shift counts on from the figures it was seeded with)
// The server's own rules for these figures are not known here: every figure is the plain sum of
// what the counter sent.
class DayBook {
public:
    using Json = nlohmann::ordered_json;
    // The id of the shift open now in a store ("" when none).
    using OpenShift = std::function<std::string(const std::string& storeId)>;

    DayBook();
    ~DayBook();
    DayBook(const DayBook&) = delete;
    DayBook& operator=(const DayBook&) = delete;

    void setOpenShift(OpenShift openShift);
    // The goods' names and their specifications' from the goods pull's seed page, for the lines of
    // sales whose bodies name none (the counter sends ids); read when first needed.
    bool loadGoods(const std::filesystem::path& file);
    // The salespeople's names (the salesperson list's seed page), for the sales that name them by id.
    bool loadSalespeople(const std::filesystem::path& file);

    // A sale booked under the server id `id` (its first post). The shift is the one it names, or
    // else the one open in its store now; `shift` restores a sale of a kept day as it was.
    void addSale(int64_t id, const Json& body, std::optional<std::string> shift = std::nullopt);
    // A return order; false (and nothing kept) for a body without a "form".
    bool addReturn(const Json& body, std::optional<std::string> shift = std::nullopt);

    // The day as kept in a state file, and back (replacing what is held).
    Json state() const;
    void restore(const Json& state);

    // The record rows of the day's sales of those numbers, oldest first.
    Json salesByNumber(const Json& numbers) const;
    // A seed route's answer to `req` with the day in it (the record list, points, a return's save).
    void amend(const httplib::Request& req, Json& info) const;
    // The detail of a day sale ({"form","infoList","settlementList"}), none for another id.
    std::optional<Json> detail(int64_t id) const;
    // The shift's figures: those it has plus its sales and returns of the day.
    Json withFigures(const Json& shift) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace devserver
