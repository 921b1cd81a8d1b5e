// The POS binding's service table: its repositories are factories, a new object at each look-up,
// and the screens that once made their own take them from the registry.
#include "core_base/src/di/di.h"
#include "data_module/src/domain/repository/cart_local_repository.h"
#include "pos_module/src/helper/pos_storage_provider.h"
#include "pos_module/src/repository/common_repository.h"
#include "pos_module/src/repository/goods_repository.h"
#include "pos_module/src/repository/member_repository.h"
#include "pos_module/src/repository/order_repository.h"
#include "pos_module/src/repository/registered_repositories.h"
#include "pos_module/src/services/pos_open_service_impl.h"
#include "service_module/src/pos/pos_service.h"

#include <gtest/gtest.h>

namespace pos_module {
namespace {

using core_module::DI;

// The registry is shared by the whole process, so the table is registered before each test and
// taken out afterwards. A service added to the table has to be added to TearDown too, or it stays
// behind for later tests.
class PosServicesBindingTest : public ::testing::Test {
protected:
    void SetUp() override { POSServicesBinding::dependencies(); }
    void TearDown() override {
        DI::unregister<service_module::POSOpenService>();
        DI::unregister<service_module::POSUIService>();
        DI::unregister<GoodsRepository>();
        DI::unregister<MemberRepository>();
        DI::unregister<OrderRepository>();
        DI::unregister<PosStorageProvider>();
        DI::unregister<CommonRepository>();
        DI::unregister<data_module::CartLocalRepository>();
    }
};

// Works for any registered type. The name is only for the failure trace, as the helper's own lines
// are the same for each type.
template <class T>
void expectNewAtEachLookUp(const char* name) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(DI::isRegistered<T>());
    // Both objects are held until the comparison. If the first were released before the second
    // look-up, its memory could be reused and two distinct objects might show the same address.
    const auto first = DI::get<T>();
    const auto second = DI::get<T>();
    // A missing object must fail as such, before the addresses are compared. The assertion leaves
    // only this helper, so the remaining types are still checked.
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_NE(first.get(), second.get());
}

TEST_F(PosServicesBindingTest, EachRepositoryOfTheTableIsANewObjectAtEachLookUp) {
    expectNewAtEachLookUp<GoodsRepository>("GoodsRepository");
    expectNewAtEachLookUp<MemberRepository>("MemberRepository");
    expectNewAtEachLookUp<OrderRepository>("OrderRepository");
    expectNewAtEachLookUp<PosStorageProvider>("PosStorageProvider");
    expectNewAtEachLookUp<CommonRepository>("CommonRepository");
    expectNewAtEachLookUp<data_module::CartLocalRepository>("CartLocalRepository");
    // the open services stay one each
    EXPECT_EQ(DI::get<service_module::POSOpenService>().get(),
              DI::get<service_module::POSOpenService>().get());
    // Compares the addresses of two look-ups, the opposite of the check on the repositories.
    EXPECT_EQ(DI::get<service_module::POSUIService>().get(), DI::get<service_module::POSUIService>().get());
}

// Covers both branches of the registered...Repository functions: with a registration they return
// that very object, and without one they still return a usable pointer.
TEST_F(PosServicesBindingTest, TheScreensTakeTheRegisteredRepositoryAndMakeOneWithoutIt) {
    auto goods = std::make_shared<GoodsRepository>();
    auto members = std::make_shared<MemberRepository>(nullptr);
    auto orders = std::make_shared<OrderRepository>(nullptr);
    // These registrations take the place of the factories set up by the fixture. With the
    // factories still in force, each look-up would give a new object and the equalities below
    // would fail.
    DI::registerSingleton<GoodsRepository>(goods);
    DI::registerSingleton<MemberRepository>(members);
    DI::registerSingleton<OrderRepository>(orders);
    EXPECT_EQ(registeredGoodsRepository(), goods);
    EXPECT_EQ(registeredMemberRepository(), members);
    EXPECT_EQ(registeredOrderRepository(), orders);

    // Taking the registrations out removes the type altogether and does not bring the factory
    // back, so the calls below have nothing to look up.
    DI::unregister<GoodsRepository>();
    DI::unregister<MemberRepository>();
    DI::unregister<OrderRepository>();
    EXPECT_TRUE(registeredGoodsRepository());
    EXPECT_TRUE(registeredMemberRepository());
    EXPECT_TRUE(registeredOrderRepository());
}

}  // namespace
}  // namespace pos_module
