// The serial numbers a store holds of one goods, asked page by page: a store with more numbers
// than one answer may hold still lists them all in the redemption screens, and a failing page
// fails the whole. Against a loopback server that pages as the back end does.
#include "pos_module/src/api/pos_api.h"
#include "pos_module/src/screen/redemption/redeem_serial_bloc.h"
#include "pos_module/src/screen/redemption/redeem_serial_select_bloc.h"

#include "core_base/src/di/di.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/entity/serial_entity.h"
#include "pos_module/test/pos_fixture.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"
#include "zq_http_kit/src/api_service.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace pos_module {
namespace {

using StoreSerialJson = nlohmann::json;
using pavu_test::spinUntil;

// Sent as the requested goods and written into every row the server returns, so both sides of a
// test agree on it.
constexpr int64_t kStoreSerialGoodsId = 5077;
// More than one answer's list may hold (65,536 rows).
constexpr int kStoreUnits = 70000;

// The back end's serial pages of one goods: `units` numbers, every one in stock.
class SerialPageServer {
public:
    // The route is registered and the port bound before the thread starts, and the constructor
    // returns once the server is running. `baseUrl()` is therefore usable at once. The system
    // picks a free port, so test runs side by side do not collide.
    explicit SerialPageServer(int units) : units_(units) {
        server_.Post("/api/inventory/goodSerial/serialPageByStoreAndGoods",
                     [this](const httplib::Request& req, httplib::Response& res) { answer(req, res); });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    // `stop()` makes the listening call return, which lets the thread end. Joining first would
    // wait forever, and destroying a thread that was not joined would terminate the program.
    ~SerialPageServer() {
        server_.stop();
        thread_.join();
    }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/api"; }
    // Returns a copy taken under the lock, because the server's threads append to the list while a
    // test reads it.
    std::vector<StoreSerialJson> bodies() const {
        std::lock_guard lock(mutex_);
        return bodies_;
    }

    // Both switches are atomic because the test's thread sets them while the server's threads read
    // them.
    std::atomic<int> failPage = 0;        // the page answered 500, none when 0
    std::atomic<bool> withCounts = true;  // "total" and "pages" in each page

private:
    void answer(const httplib::Request& req, httplib::Response& res) {
        const StoreSerialJson body = StoreSerialJson::parse(req.body);
        {
            // The request is recorded before the failure check, so a failing page counts as asked.
            // The inner scope releases the lock before the rows are built.
            std::lock_guard lock(mutex_);
            bodies_.push_back(body);
        }
        const int64_t page = body.value("page", int64_t{1});
        const int64_t size = body.value("size", int64_t{20});
        // Pages are numbered from 1, so a `failPage` of 0 matches none of them.
        if (page == failPage) {
            res.status = 500;
            return;
        }
        StoreSerialJson data = StoreSerialJson::array();
        // Row numbers run from `(page - 1) * size` up to, not including, `page * size`, cut at the
        // total. With a size of 1000, page 2 gives rows 1000 to 1999. A page past the end gives an
        // empty array. Odd rows take the second specifics id.
        for (int64_t i = (page - 1) * size; i < std::min<int64_t>(units_, page * size); ++i)
            data.push_back({{"id", 880000 + i},
                            {"goodsId", kStoreSerialGoodsId},
                            {"goodSpecificsInfoId", i % 2 ? 60771 : 60770},
                            {"number", "SN" + std::to_string(100000 + i)},
                            {"state", 1}});
        StoreSerialJson info = {{"current", page}, {"size", size}, {"data", std::move(data)}};
        if (withCounts) {
            info["total"] = units_;
            // Rounds up: 70000 rows at 1000 a page give 70 pages, and 70001 rows would give 71.
            info["pages"] = (units_ + size - 1) / size;
        }
        res.set_content(
            StoreSerialJson{{"code", "1"}, {"message", "success"}, {"info", std::move(info)}}.dump(),
            "application/json;charset=UTF-8");
    }

    int units_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<StoreSerialJson> bodies_;
};

// The goods id matches the server's rows, while the SPU id is deliberately a different number
// here, so using one in place of the other would show up.
data_module::GoodsEntity storeSerialGoods() {
    data_module::GoodsEntity goods;
    data_module::GoodsSpuData spu;
    spu.id = 92077;
    spu.goodsId = kStoreSerialGoodsId;
    spu.name = "Phone Z";
    spu.serial = true;
    goods.spuData = std::move(spu);
    return goods;
}

class StoreSerialsTest : public ::testing::Test {
protected:
    // The server is a fixture member and already listening when this runs, so its address can go
    // into the API service. The service has no interceptors, and the blocs find it and the session
    // through DI.
    void SetUp() override {
        data_module::initDataJsonConvert();
        api = std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
        core_module::DI::registerSingleton<zq_http_kit::ApiService>(api);
        core_module::DI::registerSingleton<PosSession>(std::make_shared<testing::FixtureSession>());
    }
    void TearDown() override {
        core_module::DI::unregister<PosSession>();
        core_module::DI::unregister<zq_http_kit::ApiService>();
    }

    SerialPageServer server{kStoreUnits};
    std::shared_ptr<zq_http_kit::ApiService> api;
};

TEST_F(StoreSerialsTest, MoreNumbersThanOneAnswerHoldsAreAskedPageByPageAndAllKept) {
    auto serials = pavu_test::await(storeSerialsOfGoods(*api, kStoreSerialGoodsId, testing::kFixtureStoreId));
    ASSERT_TRUE(serials.isRight());
    // A successful answer may still carry no list, so that is checked before the dereference.
    ASSERT_TRUE(serials.right());
    const auto& all = *serials.right();
    ASSERT_EQ(all.size(), std::size_t(kStoreUnits));
    EXPECT_EQ(all.front().number, "SN100000");
    // The last row is 69999, so its number is SN169999; being odd, it carries specifics id 60771.
    EXPECT_EQ(all.back().number, "SN" + std::to_string(100000 + kStoreUnits - 1));
    EXPECT_EQ(all.back().goodSpecificsInfoId, 60771);
    EXPECT_EQ(all.back().goodsId, kStoreSerialGoodsId);

    const auto bodies = server.bodies();
    // With counts in the answer, the client asks for exactly the pages needed, rounded up, and no
    // further one.
    ASSERT_EQ(bodies.size(), std::size_t((kStoreUnits + kStoreSerialPageSize - 1) / kStoreSerialPageSize));
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bodies[i]["page"], i + 1);
        EXPECT_EQ(bodies[i]["size"], kStoreSerialPageSize);
        EXPECT_EQ(bodies[i]["storeId"], testing::kFixtureStoreId);
        EXPECT_EQ(bodies[i]["spuId"], kStoreSerialGoodsId);
        // The key is sent with a null value, which asks for the goods as a whole and not for one
        // SKU.
        EXPECT_TRUE(bodies[i]["skuId"].is_null());
    }

    // a server that tells no counts ends at its first short page: here the empty one after the last
    server.withCounts = false;
    // The server keeps the earlier requests, so the second pull is measured from here.
    const auto asked = server.bodies().size();
    serials = pavu_test::await(storeSerialsOfGoods(*api, kStoreSerialGoodsId, testing::kFixtureStoreId));
    ASSERT_TRUE(serials.isRight());
    EXPECT_EQ(serials.right()->size(), std::size_t(kStoreUnits));
    // The extra request happens because 70000 is a multiple of the page size, which makes the last
    // page a full one. If either number changed so that the last page came out short, that page
    // would end the pull and the counts would be equal.
    EXPECT_EQ(server.bodies().size() - asked, bodies.size() + 1);
}

TEST_F(StoreSerialsTest, BothRedemptionScreensListEveryNumberOfALargeStore) {
    RedeemSerialBloc dialog(RedeemSerialActions{});
    dialog.add(RedeemSerialInitEvent{.item = storeSerialGoods(), .serials = {"SN169999"}});
    dialog.add(RedeemSerialLoadSerialGoodsEvent{});
    ASSERT_TRUE(spinUntil([&] { return dialog.state().serialGoods.size() == std::size_t(kStoreUnits); }));
    // the last page's numbers are there to search and choose
    auto searched = dialog.state();
    searched.searchText = QStringLiteral("sn16999");
    // The lower-case text matches SN169990 to SN169999, ten numbers, so the search ignores case.
    // It runs on a copy of the state, and the bloc itself is not changed.
    EXPECT_EQ(RedeemSerialPager::filteredSerialGoods(searched).size(), 10u);

    RedeemSerialSelectBloc page;
    page.add(RedeemSerialSelectLoadEvent{.goodsId = kStoreSerialGoodsId, .serials = {"SN100001"}});
    // Waits for the full count as well as for `loading` to be false, since `loading` alone could
    // also be false before the work has begun.
    ASSERT_TRUE(spinUntil([&] {
        return !page.state().loading && page.state().serialGoods.size() == std::size_t(kStoreUnits);
    }));
    EXPECT_TRUE(page.state().error.isEmpty());
    EXPECT_TRUE(page.state().isChosen("SN100001"));
}

TEST_F(StoreSerialsTest, AFailingPageFailsTheWholeListAndTheScreenSaysSo) {
    // Pages 1 and 2 succeed and page 3 answers 500, so three requests are expected. The setting
    // stays in place, and the bloc below meets the same failure.
    server.failPage = 3;
    const auto serials =
        pavu_test::await(storeSerialsOfGoods(*api, kStoreSerialGoodsId, testing::kFixtureStoreId));
    ASSERT_TRUE(serials.isLeft());
    EXPECT_EQ(server.bodies().size(), 3u) << "no page after the failing one";

    RedeemSerialSelectBloc page;
    page.add(RedeemSerialSelectLoadEvent{.goodsId = kStoreSerialGoodsId});
    ASSERT_TRUE(spinUntil([&] { return !page.state().loading && !page.state().error.isEmpty(); }));
    EXPECT_TRUE(page.state().serialGoods.empty()) << "never the first pages alone";
}

}  // namespace
}  // namespace pos_module
