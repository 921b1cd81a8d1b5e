#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pos_module {

// What the serial-number selector is asked for: a whole product (SerialSelectorQuerySpu) or one of
// its SKUs (SerialSelectorQuerySku). Callers hold it as std::shared_ptr<const SerialSelectorQuery>.
struct SerialSelectorQuery {
    virtual ~SerialSelectorQuery() = default;

    std::vector<std::string> preselectedSerials;  // shown as already chosen
    int64_t goodsId = 0;
    std::vector<std::string> excludedSerials;  // already used elsewhere in the current cart
    // Also pre-choose what the current cart's lines of this product (and SKU) already carry.
    bool preselectCartSerials = false;
    std::vector<std::string> allowedSerials;  // held by other open carts, may still be offered
    int64_t requiredCount = 0;                // 0: any number
    bool requireOnSale = false;               // only serials of an SKU with publish status 1

    // The SKU of a SKU query; none for a product query.
    virtual std::optional<int64_t> querySkuId() const = 0;

protected:
    SerialSelectorQuery() = default;
    SerialSelectorQuery(const SerialSelectorQuery&) = default;
    SerialSelectorQuery& operator=(const SerialSelectorQuery&) = default;
};

struct SerialSelectorQuerySpu final : SerialSelectorQuery {
    std::optional<int64_t> querySkuId() const override { return std::nullopt; }
};

struct SerialSelectorQuerySku final : SerialSelectorQuery {
    int64_t skuId = 0;
    std::optional<int64_t> querySkuId() const override { return skuId; }
};

}  // namespace pos_module
