// A priced line's tax snapshot and tax type are held apart from the line: each copy holds its own,
// compares by value and reads as std::optional reads.

#include "data_module/src/domain/value_object/kept_apart.h"
#include "data_module/src/domain/value_object/sku_vo_item.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace data_module {
namespace {

// Each field set here differs from its default, so a value that was emptied or newly made can't be
// mistaken for this one.
TaxTypeEntity vatType() {
    TaxTypeEntity type;
    type.id = 7;
    type.taxName = "VAT";
    type.taxRate = "16";
    return type;
}

TEST(KeptApartTest, ReadsAsAnOptional) {
    KeptApart<TaxTypeEntity> type;
    EXPECT_FALSE(type.has_value());
    EXPECT_FALSE(type);
    EXPECT_EQ(type, std::nullopt);
    EXPECT_EQ(type.value_or(vatType()).taxName, "VAT");
    // The cast discards the result on purpose; only the exception matters, and it is the same type
    // that std::optional throws.
    EXPECT_THROW((void)type.value(), std::bad_optional_access);

    type = vatType();
    ASSERT_TRUE(type);
    EXPECT_EQ(type->taxName, "VAT");
    EXPECT_EQ((*type).id, 7);
    EXPECT_EQ(type.value().taxRate, "16");
    EXPECT_EQ(type, vatType());

    type.emplace().taxName = "GST";
    EXPECT_EQ(type->taxName, "GST");
    EXPECT_EQ(type->id, 0);  // emplace makes a new value

    type = std::nullopt;
    EXPECT_FALSE(type);
    // Fills it again so that reset() has a value to drop. Assigning nullopt and calling reset()
    // must both leave it empty.
    type.emplace(vatType());
    type.reset();
    EXPECT_FALSE(type);
}

TEST(KeptApartTest, MovesToAndFromTheOptionalOfARecord) {
    const std::optional<TaxTypeEntity> none;
    const std::optional<TaxTypeEntity> vat = vatType();
    KeptApart<TaxTypeEntity> type(vat);
    EXPECT_EQ(type, vatType());
    // Assigning an empty optional over a held value clears it; the old VAT value must not survive.
    type = none;
    EXPECT_FALSE(type);
    type = vat;
    const std::optional<TaxTypeEntity> back = type;
    EXPECT_EQ(back, vat);
}

TEST(KeptApartTest, CopiesHoldTheirOwnValue) {
    SkuVoItem value;
    value.goodsTaxType = vatType();
    value.taxSnapshot.emplace().aggregateRate = "16";
    value.taxSnapshot->items.resize(2);

    SkuVoItem copy = value;
    EXPECT_EQ(copy, value);
    ASSERT_TRUE(copy.taxSnapshot);
    // Compares the addresses of the held values. Equal addresses would mean that both lines share
    // one snapshot, and the edits below would show in both.
    EXPECT_NE(&*copy.taxSnapshot, &*value.taxSnapshot);

    copy.taxSnapshot->aggregateRate = "18";
    copy.goodsTaxType->taxName = "GST";
    EXPECT_EQ(value.taxSnapshot->aggregateRate, "16");
    EXPECT_EQ(value.goodsTaxType->taxName, "VAT");
    EXPECT_NE(copy, value);

    SkuVoItem moved = std::move(copy);
    EXPECT_EQ(moved.taxSnapshot->aggregateRate, "18");
}

// A copy over a held value is written in that value's room, so a reused line keeps its snapshot's.
TEST(KeptApartTest, ACopyOverAHeldValueKeepsItsRoom) {
    // The address of the held snapshot and that of its item buffer are both remembered. Room for
    // four items is enough for the two copied in, so the vector can reuse its buffer, and a
    // changed address means that something was allocated anew.
    KeptApart<TaxSnapshot> kept;
    kept.emplace().items.resize(4);
    const TaxSnapshot* room = &*kept;
    const TaxSnapshotItem* items = kept->items.data();

    TaxSnapshot other;
    other.aggregateRate = "9";
    other.items.resize(2);
    kept = other;
    EXPECT_EQ(&*kept, room);
    EXPECT_EQ(kept->items.data(), items);
    EXPECT_EQ(kept, other);

    // Copying from another holder is a separate path from copying a plain snapshot, and it must
    // keep the room as well.
    KeptApart<TaxSnapshot> held(other);
    held->aggregateRate = "16";
    kept = held;
    EXPECT_EQ(&*kept, room);
    EXPECT_EQ(kept->aggregateRate, "16");
}

// An absent string stands for a holder with nothing in it, which is not the same as a held
// snapshot with an empty rate.
struct KeptApartEquality {
    std::optional<std::string> a;
    std::optional<std::string> b;
    bool equal;
};

class KeptApartEqualityTest : public ::testing::TestWithParam<KeptApartEquality> {};

TEST_P(KeptApartEqualityTest, ComparesByValue) {
    const auto kept = [](const std::optional<std::string>& rate) {
        KeptApart<TaxSnapshot> snapshot;
        if (rate) snapshot.emplace().aggregateRate = *rate;
        return snapshot;
    };
    const KeptApartEquality& c = GetParam();
    // Both orders are compared, because a check that looks only at the left side's state could
    // pass one way and fail the other.
    EXPECT_EQ(kept(c.a) == kept(c.b), c.equal);
    EXPECT_EQ(kept(c.b) == kept(c.a), c.equal);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeptApartEqualityTest,
                         ::testing::Values(KeptApartEquality{std::nullopt, std::nullopt, true},
                                           KeptApartEquality{"16", std::nullopt, false},
                                           KeptApartEquality{"16", "16", true},
                                           KeptApartEquality{"16", "18", false}));

}  // namespace
}  // namespace data_module
