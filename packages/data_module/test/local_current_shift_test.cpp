// The cashier's open shift read back through the real sync thread from a user database file.
#include "sync_handlers_fixture.h"

#include "data_module/src/domain/repository/local_current_shift.h"
#include "data_module/src/vo/orders_vo.h"

#include <nlohmann/json.hpp>

namespace data_module::testing {
namespace {

class LocalCurrentShiftTest : public SyncHandlersTest {
public:
    // The deleter does nothing because this handle doesn't own the worker. The default one would
    // delete an object that the fixture still uses.
    std::shared_ptr<AbsSyncWorker> workerHandle() {
        return std::shared_ptr<AbsSyncWorker>(&worker, [](AbsSyncWorker*) {});
    }
    // Waits for the asynchronous answer, so the tests can treat the lookup as a plain call.
    std::optional<JsonMap> currentShift(int64_t storeId, int64_t userId) {
        return pavu_test::await(localCurrentShift(workerHandle(), storeId, userId));
    }
    // Puts the row straight into the database file without going through a worker request. In the
    // tests, status 0 is an open shift and 1 a closed one.
    void insertShift(const char* shiftId, int64_t storeId, int64_t userId, int status) {
        appFile()->execute(
            "INSERT INTO cashier_shift (shift_id, store_id, user_id, status, open_time) VALUES ('" +
            std::string(shiftId) + "', " + std::to_string(storeId) + ", " + std::to_string(userId) + ", " +
            std::to_string(status) + ", '2024-03-05 08:00:00')");
    }
};

TEST_F(LocalCurrentShiftTest, TheOpenShiftOfTheStoreAndUserIsFound) {
    openAppDatabase();
    EXPECT_FALSE(currentShift(311, 7));

    // Each row misses in exactly one column: the first in status, the second in user, the third in
    // store. A lookup that ignored any one of these conditions would find a shift here.
    insertShift("S-closed", 311, 7, 1);
    insertShift("S-other-user", 311, 8, 0);
    insertShift("S-other-store", 312, 7, 0);
    EXPECT_FALSE(currentShift(311, 7)) << "no open shift of store 311 and user 7";

    insertShift("S-open", 311, 7, 0);
    const auto shift = currentShift(311, 7);
    ASSERT_TRUE(shift);
    EXPECT_EQ(shift->json()["shift_id"], "S-open");
    EXPECT_EQ(shift->json()["status"], 0);

    OrdersVo body;
    body.form = OrdersFormVo{};
    // Both ids of the form come from the row's single shift_id. The form is created first because
    // the ids are read through it.
    body.setShiftFrom(shift);
    EXPECT_EQ(body.form->shiftId, "S-open");
    EXPECT_EQ(body.form->shiftHandoverId, "S-open");
    ok<JsonValue>(CloseDbMessage{});
}

TEST_F(LocalCurrentShiftTest, NoWorkerOrNoDatabaseGivesNoShift) {
    // A missing worker gives an empty answer that can still be awaited.
    EXPECT_FALSE(pavu_test::await(localCurrentShift(nullptr, 311, 7)));
    // before the user database is open the sync thread answers a failure, taken as no shift
    EXPECT_FALSE(currentShift(311, 7));
}

}  // namespace
}  // namespace data_module::testing
