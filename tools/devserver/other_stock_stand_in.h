#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace devserver {

// POST /api/business/otherInboundOrder/record and /otherOutboundOrder/record over the rows of
// <seed>/other_inbound_order_record.json and other_outbound_order_record.json (pages with "data"),
// and "getTotalAmount" of both over the same rows. The body narrows the rows: "type" (0 or 1; a row
// without one counts 0), "examine" (true: rows with examine 1; false: the others), "appKeyWord"
// (in the number or the party's name, any case), "supplierId"/"customerId" and "warehouseList"
// (ids; empty: any), "startTime"/"endTime" (against "time"; empty: open). "page" and "size" cut the
// page; the totals sum "total" and "cost" of every row kept (unreadable: 0), as texts.
// POST ".../save" keeps the document it is sent and answers its id: the form's "id" when it has
// one, else the next of the kind (9151, 9152 ... for stock-in, 9251 ... for stock-out); a kept
// document answers GET ".../info" for its id and heads the kind's list. A row of the seed lists is
// kept as <seed>/other_inbound_order_info.json (other_outbound_order_info.json), another row's with
// the row's id, number and approval. A saved document's lines are answered as the server answers
// them, with their goods ("goodsData") and warehouse ("warehouseData") named, and its list row
// names its party (suppliers: <seed>/supplier_elect.json); its "timeStr" is the day of its "time" as
// dd/MM/yyyy. POST ".../examine" sets the approval of the body's ids ("changeStatus" 1
// approves, anything else revokes) in the kept documents and their rows; ".../destroy" removes
// them, and "info" of a removed id is refused. Other ids fall through to the seed routes; a fault
// of the path (POST /__dev/faults) makes any of them fail. What was saved, approved and removed goes
// with state()/restore() across a restart, so a kept number is not given out again.
class OtherStockStandIn {
public:
    OtherStockStandIn();
    ~OtherStockStandIn();
    OtherStockStandIn(const OtherStockStandIn&) = delete;
    OtherStockStandIn& operator=(const OtherStockStandIn&) = delete;

    // A missing file means no rows; false only for a file without a "data" list.
    bool load(const std::filesystem::path& seedDir);
    // Where a saved document's goods and warehouses are named from ("goods", "warehouse" and the id;
    // null when unknown).
    using Namer = std::function<nlohmann::ordered_json(const std::string& what, int64_t id)>;
    void setNamer(Namer namer);
    // True when the request was one of those above (and is answered).
    bool serve(const httplib::Request& req, httplib::Response& res);
    // Whether a document saved here carries this number.
    bool carriesNumber(const std::string& number) const;
    // Called after every change (to write the state file).
    void setChanged(std::function<void()> changed);

    nlohmann::ordered_json state() const;
    void restore(const nlohmann::ordered_json& state);

private:
    bool answer(const httplib::Request& req, httplib::Response& res, bool& changed);

    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace devserver
