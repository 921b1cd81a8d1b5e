#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the point-of-sale specification picker shows. Values: a change makes a copy.
namespace data_module {

struct GoodsUnit {
    int64_t id = 0;  // the unit's goodUnitId
    std::string name;
    bool selected = false;

    bool operator==(const GoodsUnit&) const = default;
};

struct GoodsAttribute {
    int64_t groupId = 0;
    int64_t id = 0;
    std::string name;
    bool selected = false;

    bool operator==(const GoodsAttribute&) const = default;
};

// One attribute group (colour, size) with at most one attribute selected.
struct GoodsGroupAttribute {
    int64_t id = 0;
    std::string name;
    std::vector<GoodsAttribute> attributes;

    bool operator==(const GoodsGroupAttribute&) const = default;
};

// The picker's header: the goods and the price and promotion flags of the resolved SKU.
struct GoodsSpecInfo {
    int64_t goodsId = 0;
    std::string mainImg;
    std::string name;
    std::optional<std::string> retailPrice;
    bool isAddOn = false;
    bool isBundle = false;
    bool isGiftPurchase = false;
    bool isPriceDrop = false;
    bool isPresale = false;
    std::optional<int64_t> priceDropDiscountRate;
    std::optional<std::string> unitName;

    bool operator==(const GoodsSpecInfo&) const = default;
};

}  // namespace data_module
