#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace devserver {

// The points mall of the stores listed in <seed>/point_mall_goods.json ({"storeIds": [...],
// "goods": [...], "serials": {"<goodsId>": [...]}}):
// - POST /api/base/storeGoods/pointMallGoodPage pages the goods; "keyword" matches names, SKU
//   codes and SPU ids (ignoring case), "spuId" keeps that goods only;
// - POST /api/inventory/goodSerial/listSerialByStoreAndGoodsId lists the goods' serial numbers
//   (its "spuId" is the goods id);
// - POST /api/inventory/goodSerial/serialPageByStoreAndGoods pages the in-stock ones (state 1) of
//   the goods the mall holds numbers of, by "page" and "size", of the "skuId" when one is sent,
//   holding the "keyword" (ignoring case) and outside the "filterSet".
// Requests for other stores are left to the seed routes.
class PointMallStandIn {
public:
    PointMallStandIn();
    ~PointMallStandIn();
    PointMallStandIn(const PointMallStandIn&) = delete;
    PointMallStandIn& operator=(const PointMallStandIn&) = delete;

    // A missing file means no points mall. The file is parsed when the mall is first used; one that
    // does not parse leaves it empty.
    bool load(const std::filesystem::path& file);
    bool serve(const httplib::Request& req, httplib::Response& res) const;
    // The SKU's price from the next read on (a price changed while a cashier redeems).
    void setSkuPrice(int64_t skuId, const std::string& price);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace devserver
