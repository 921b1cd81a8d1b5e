#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace devserver {

// The goods editor's server side (<seed>/goods_wizard_stand_in.json: "relatedSkuIds", the SKUs
// documents use; "nextId", the id the first new goods gets):
//   POST /api/base/goods/generateSkuData   one SKU per combination of the posted values, groups in
//        the order they first come; a kept goods' SKUs of the same values keep their id and code.
//        A number starting with "TEXT" answers without "attributeList" (the values only as text).
//   POST /api/base/goods/existRelationData  true when one of the "ids" is a related SKU
//   POST /api/base/goods/save   keeps the goods under its "form" "id" (a new one gets the next id)
//        and answers the id; a name starting with "NO-ID" answers no id, "TEXT-ID" a text, and
//        "REFUSE" the server's refusal. The saved SKUs get ids of their own.
//   GET  /api/base/goods/crmAppGoodsInfoV3  a kept goods as saved; other ids go on to the seed.
// The saved goods join the goods lists and pickers through ErpDocumentStore.
// Delays and HTTP failures are the server's faults.
class GoodsWizardStandIn {
public:
    GoodsWizardStandIn();
    ~GoodsWizardStandIn();
    GoodsWizardStandIn(const GoodsWizardStandIn&) = delete;
    GoodsWizardStandIn& operator=(const GoodsWizardStandIn&) = delete;

    // False for a seed that does not read; a missing file means no related SKUs.
    bool load(const std::filesystem::path& file);
    // True when the request was one of its own (and is answered).
    bool serve(const httplib::Request& req, httplib::Response& res);
    // A kept goods as crmAppGoodsInfoV3 answers it (its SKUs with their ids); null when not kept.
    nlohmann::ordered_json kept(int64_t id) const;
    // The goods of an earlier run (kept() records, as the state file holds them) kept again: they
    // answer as before, and new goods and SKUs take ids past theirs.
    void restore(const std::vector<nlohmann::ordered_json>& records);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace devserver
