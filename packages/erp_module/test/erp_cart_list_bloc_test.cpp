// The ERP cart list's state holder: it edits its own copy of the lines, emits after every event
// (also when an index is out of range) and recomputes the totals.

#include "erp_module/src/goods_picking/bloc/cart_list_bloc.h"

#include "tests/support/event_wait.h"

#include <gtest/gtest.h>

#include <functional>

namespace erp_module::test {
namespace {

using core_module::QuantityElement;

SkuItem cartListLine(int64_t skuId, const char* price, const char* discount, int quantity) {
    SkuItem line;
    line.goodsId = skuId / 10;
    line.skuId = skuId;
    line.unitId = 1;
    line.price.price = price;
    line.price.discount.rate = discount;
    line.quantity = QuantityElement::from(quantity);
    return line;
}

TEST(ErpCartListBloc, EveryEventEmitsTheLinesAndTotalsOfItsOwnCopy) {
    const std::vector<SkuItem> callers = {cartListLine(5011, "100", "10", 2),
                                          cartListLine(5021, "3.5", "0", 4)};
    CartListBloc bloc;
    std::vector<CartListState> seen;
    auto listening = bloc.stream().listen([&](const CartListState& state) { seen.push_back(state); });

    struct Case {
        const char* name;
        CartListEvent event;
        std::vector<int64_t> skuIds;
        QuantityElement quantity;
        const char* total;
    };
    SkuItem reworked = cartListLine(5012, "50", "0", 1);
    const std::vector<Case> cases = {
        {"the caller's lines", CartListInitialEvent{callers}, {5011, 5021}, QuantityElement::from(6), "194"},
        {"a new quantity",
         CartListUpdateSkuQuantity{1, QuantityElement::from(2)},
         {5011, 5021},
         QuantityElement::from(4),
         "187"},
        {"an index past the end", CartListRemoveIndexItem{2}, {5011, 5021}, QuantityElement::from(4), "187"},
        {"a quantity past the end",
         CartListUpdateSkuQuantity{5, QuantityElement::from(2)},
         {5011, 5021},
         QuantityElement::from(4),
         "187"},
        {"a reworked line",
         CartListUpdateIndexSkuItem{0, reworked},
         {5012, 5021},
         QuantityElement::from(3),
         "57"},
        {"a line past the end",
         CartListUpdateIndexSkuItem{2, reworked},
         {5012, 5021},
         QuantityElement::from(3),
         "57"},
        {"quantity 0 removes",
         CartListUpdateSkuQuantity{1, QuantityElement::from(0)},
         {5012},
         QuantityElement::from(1),
         "50"},
        {"deleting the only line", CartListRemoveIndexItem{0}, {}, QuantityElement::from(0), "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = seen.size();
        bloc.add(c.event);
        ASSERT_TRUE(pavu_test::spinUntil([&] { return seen.size() == before + 1; }));
        const CartListState& state = seen.back();
        std::vector<int64_t> ids;
        for (const SkuItem& line : state.items) ids.push_back(line.skuId);
        EXPECT_EQ(ids, c.skuIds);
        EXPECT_EQ(state.itemCount, int64_t(c.skuIds.size()));
        EXPECT_EQ(state.totalQuantity, c.quantity);
        EXPECT_EQ(QuantityElement::from(state.totalPrice), QuantityElement::from(c.total));
    }
    // the caller's list was copied, never edited
    ASSERT_EQ(callers.size(), 2u);
    EXPECT_EQ(callers[1].quantity, QuantityElement::from(4));
    listening.cancel();
    bloc.close();
}

}  // namespace
}  // namespace erp_module::test
