/*
 * Checks Either mainly through parsePositive, which gives a Failure on the left for zero or less
 * and the number on the right otherwise. The tests read, fold and map both sides, expect a
 * logic_error when the absent side is read, and compare values whose sides share one type.
 */
#include "core_base/src/base/either.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using core_module::Either;
using core_module::Left;
using core_module::Right;

namespace {

struct Failure {
    std::string code;
    bool operator==(const Failure&) const = default;
};

Either<Failure, int> parsePositive(int v) {
    if (v <= 0) return Left(Failure{"bad"});
    return Right(v);
}

TEST(EitherTest, HoldsExactlyOneSide) {
    auto ok = parsePositive(5);
    ASSERT_TRUE(ok.isRight());
    EXPECT_FALSE(ok.isLeft());
    EXPECT_EQ(ok.right(), 5);
    // Only the function for the held side counts: 5 doubles to 10, while -1 would mean the left
    // one ran.
    EXPECT_EQ(ok.fold([](const Failure&) { return -1; }, [](int v) { return v * 2; }), 10);

    auto bad = parsePositive(0);
    ASSERT_TRUE(bad.isLeft());
    EXPECT_EQ(bad.left().code, "bad");
    EXPECT_EQ(bad.getOrElse(7), 7);
    // map changes the right type from int to string, yet a left value passes through with its
    // Failure intact.
    EXPECT_EQ(bad.map([](int v) { return std::to_string(v); }).left().code, "bad");
    EXPECT_EQ(ok.map([](int v) { return std::to_string(v); }).right(), "5");
}

TEST(EitherTest, ReadingTheMissingSideIsAProgrammingError) {
    auto ok = parsePositive(1);
    auto bad = parsePositive(-1);
    try {
        (void)ok.left();
        FAIL() << "left() of a right value must throw";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Illegal use. You should check isRight before calling");
    }
    EXPECT_THROW((void)bad.right(), std::logic_error);
}

TEST(EitherTest, SameTypeOnBothSidesKeepsTheSide) {
    // With equal types the value alone cannot pick a side; the Left and Right wrappers do.
    Either<std::string, std::string> l = Left(std::string("x"));
    Either<std::string, std::string> r = Right(std::string("x"));
    EXPECT_TRUE(l.isLeft());
    EXPECT_TRUE(r.isRight());
    // Both hold "x", so the side alone makes them differ.
    EXPECT_NE(l, r);
    EXPECT_EQ(r, (Either<std::string, std::string>(Right(std::string("x")))));
}

}  // namespace
