#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace devserver {

class DevClock;

// The ERP documents the program sends, kept for the run (and with state()/restore() across a
// restart): one store of (kind, id, number, status, body) with a small rule per kind.
//   kinds: "saleOrder" (saveForApp, recordForApp), "saleOutboundOrder" (deliveries),
//   "fnSaleOrderInvoice", "transfersOrder" under /api/business/; "customer" under
//   /api/base/customer/ (app/save, app/record, info: the record itself, no "form"); "goods": the
//   goods editor's saves (answered by GoodsWizardStandIn, kept here through keepAnswered: the goods
//   list and pickers list them, "crmAppGoodsInfo" and "crmAppGoodsInfoV2" answer their units and prices);
//   receipts are kept by ReceiptOrderStandIn and only followed here, for the invoices' offsets.
//   save     a body without an id (or with a kept one) is kept and answered with its id (the sales
//            order save answers true); a new document gets the kind's next id and, without one, the
//            next number of its module (document_numbers.h) and the time of the server's clock; its party,
//            salesperson and goods are named from the seed and the kept customers and goods. A body that is
//            no object, or whose lines are no list of objects, is refused with HTTP 400 and changes nothing.
//   info     a kept document as saved, with its status.
//   lists    (and searches) the kept documents whose number, party or goods hold the keyword head
//            the seed's answer, newest first, and count in its total: a body's page of `size` of
//            them heads the seed's page (without a size all of them head page 1); with a keyword,
//            seed rows without it are left out.
//   build    {"id":[kept id],"type":...} answers the new document made from the kept one: its lines
//            with a relation to it, no id, number or status.
//   actions  examine (1 approves or ships, else revokes), submit, reject, invalid (void),
//            closeOrder, outWarehouse (ship), received, destroy move the status; an approved
//            receipt offsets the invoices of its lines (nucleus 0 unpaid, 1 partly, 2 paid).
//   related  "/business/billRelation/relationList" and the kinds' "relationList": the kept documents
//            linked to it by their lines' relations, on through the chain.
//   filters  each list reads its filter through ListFilter (list_filter.h): a key of another type
//            than the program sends is refused with HTTP 400 naming it; the transfer, invoice, sales
//            and delivery lists narrow the seed's rows and the kept ones by every key they send (days,
//            amounts, payment, shipping and overdue state, statuses, warehouses, customers,
//            salespeople); a date range reads the kept documents of its days alone (indexed by time).
//   totals   the lists' summaries (the transfer list's "recordCostSum" among them) sum the rows the
//            list keeps for the same body, the kept documents' figures as they are kept; the
//            customer list's receivables, its rows and each customer's detail add that
//            customer's kept invoices' balances.
//   home     the sales-order statistics of the home cards count the kept orders.
//   stock    each SKU's stock per warehouse moves with shipped deliveries, transfers (out as
//            shipped, in as received) and approved stock-in and stock-out: the stock answers
//            ("getGoodsStock", "crmAppGoodsWarehouse", the goods pages' rows, a page asked for one
//            warehouse with that one's stock, the goods reads' "stockData") are all made from one
//            seed stock per SKU and warehouse (seed/seed_stock.json) with the moves, and a transfer
//            that ships more than its source warehouse holds is refused.
//   credit   the credit check of a kept customer passes (no limit set, nothing owed).
// Other ids fall through to the seed routes and the other stand-ins.
class ErpDocumentStore {
public:
    using Json = nlohmann::ordered_json;

    ErpDocumentStore();
    ~ErpDocumentStore();
    ErpDocumentStore(const ErpDocumentStore&) = delete;
    ErpDocumentStore& operator=(const ErpDocumentStore&) = delete;

    // Reads the seed's customers, goods, salespeople and warehouses to name a document's parties.
    void load(const std::filesystem::path& seedDir);
    // True when the request was answered from the kept documents.
    bool serve(const httplib::Request& req, httplib::Response& res);
    // Keeps what another stand-in answered a save with (the goods editor's id).
    void keepAnswered(const httplib::Request& req, const httplib::Response& res);
    // The seed's answer ("info") to a list body, asked for another page of it.
    using SeedPage = std::function<Json(const Json& body, const std::string& path)>;
    // Adds the kept documents to a list, search or statistics answer made elsewhere: a page of the
    // size asked, the kept documents first and the seed's rows after them (read on from the seed's
    // other pages through `seedPage`).
    void amendAnswer(const httplib::Request& req, httplib::Response& res,
                     const SeedPage& seedPage = {}) const;
    // Called after every change (to write the state file).
    void setChanged(std::function<void()> changed);
    // The server's clock, which dates and numbers the documents saved without a time or number.
    void setClock(const DevClock* clock);
    // Whether a kept document (receipts and goods too) carries this number.
    bool carriesNumber(const std::string& number) const;
    // How many times a number stopped being carried (its document destroyed or renumbered, or the
    // documents restored): a counter of numbers (DocumentNumberCounter) starts over when it moves.
    std::uint64_t numbersLetGo() const;
    // Where the stock-in and stock-out documents are read from (OtherStockStandIn::state(): "in" and
    // "out", each "saved" as {id, document}); an approved one moves the stock of its lines.
    void setOtherStockSource(std::function<Json()> source);

    // Where a goods the editor saved is read from as kept (GoodsWizardStandIn: with its SKUs' ids).
    void setGoodsSource(std::function<Json(int64_t)> source);

    // The name record a document carries for one of its parties or goods ("customer", "goods",
    // "person", "warehouse"; "sku": a SKU as the goods reads answer it): a kept customer or goods
    // first, then the seed's; null for an id neither holds. The receipt and other stock stand-ins
    // name their documents with it.
    Json nameOf(const std::string& what, int64_t id) const;

    // A kept document (a customer: its record) as "info" answers it; null for one not kept.
    Json kept(const std::string& kind, int64_t id) const;

    // The ids of the documents of a kind saved new, in their order.
    std::vector<int64_t> createdIds(const std::string& kind) const;

    Json state() const;
    void restore(const Json& state);

private:
    void amendListed(const httplib::Request& req, httplib::Response& res, const SeedPage& seedPage) const;
    void amendStock(const httplib::Request& req, httplib::Response& res) const;
    void amendCustomerDetail(const httplib::Request& req, httplib::Response& res) const;
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace devserver
