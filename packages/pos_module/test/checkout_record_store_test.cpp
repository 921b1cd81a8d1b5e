// The checkout record files: a write replaces the record whole or not at all, and a record that
// exists but cannot be read stands for a sale to be confirmed, never for no sale.
#include "pos_module/src/screen/settlement/checkout_record.h"

#include "tests/support/await_task.h"
#include "tests/support/file_modes.h"

#include <nlohmann/json.hpp>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>

namespace pos_module {
namespace {

using data_module::LocalSaveFailure;

constexpr int64_t kRecordStore = 311;

CheckoutRecord recordStoreSample(const std::string& number) {
    CheckoutRecord record;
    record.orderNumber = number;
    record.subNumber = "311-2024030500001";
    record.paymentRequestId = "12-99";
    CheckoutOnlinePayment online;
    online.methodId = 21;
    online.amount = "100";
    online.paymentId = 4242;
    record.online = online;
    return record;
}

std::string recordStoreText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Files stop growing past `bytes` for the scope, as on a disk that is full.
class RecordStoreFullDisk {
public:
    explicit RecordStoreFullDisk(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~RecordStoreFullDisk() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

class CheckoutRecordStoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    std::filesystem::path folder() const {
        return std::filesystem::path(dir.path().toStdString()) / "checkout";
    }

    QTemporaryDir dir;
    CheckoutRecordStore store{folder()};
};

TEST_F(CheckoutRecordStoreTest, ARecordReadsBackAsWrittenAndLeavesNoTemporaryFileBehind) {
    auto record = recordStoreSample("PS-1");
    record.stage = CheckoutRecord::Stage::sending;
    record.delivery = CheckoutRecord::Delivery::subsequent;
    record.order = R"({"form":{"number":"PS-1"}})";
    record.change = "5";
    record.paidAmount = "100";
    ASSERT_TRUE(pavu_test::await(store.write(kRecordStore, "cart-a", record)));

    const auto read = store.read(kRecordStore, "cart-a");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->toJson(), record.toJson());
    EXPECT_TRUE(store.isOpen(kRecordStore, "cart-a"));
    EXPECT_FALSE(store.isOpen(kRecordStore, "cart-b"));
    EXPECT_FALSE(store.read(kRecordStore, "cart-b")) << "no file: no sale";
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"311_cart-a.json"});
    EXPECT_EQ(store.keys(kRecordStore), std::vector<std::string>{"cart-a"});
    EXPECT_TRUE(store.keys(7).empty());
}

// A sale is the owner's alone, whatever the umask, and a temporary file that a kill left open to
// others is not written into.
TEST_F(CheckoutRecordStoreTest, RecordsAndTheirFolderAreTheOwnersOnly) {
    pavu_test::ScopedUmask noUmask(0);
    ASSERT_TRUE(pavu_test::await(store.write(kRecordStore, "cart-a", recordStoreSample("PS-1"))));
    EXPECT_EQ(pavu_test::modeOf(folder()), 0700u);
    const auto path = folder() / "311_cart-a.json";
    EXPECT_EQ(pavu_test::modeOf(path), 0600u);

    const auto leftover = folder() / "311_cart-a.json.tmp";
    std::ofstream(leftover) << "left by a kill";
    std::filesystem::permissions(leftover, std::filesystem::perms::all);
    std::ifstream openedByAnother(leftover);  // opened while it was open to all
    ASSERT_TRUE(pavu_test::await(store.write(kRecordStore, "cart-a", recordStoreSample("PS-2"))));
    EXPECT_EQ(pavu_test::modeOf(path), 0600u);
    EXPECT_EQ(store.read(kRecordStore, "cart-a")->orderNumber, "PS-2");
    const std::string seen(std::istreambuf_iterator<char>(openedByAnother), {});
    EXPECT_EQ(seen, "left by a kill");
}

TEST_F(CheckoutRecordStoreTest, AFailedWriteAnswersWhyAndLeavesThePreviousRecordWhole) {
    const auto previous = recordStoreSample("PS-OLD");
    ASSERT_TRUE(pavu_test::await(store.write(kRecordStore, "cart-a", previous)));
    const std::string before = recordStoreText(store.pathOf(kRecordStore, "cart-a"));

    struct Case {
        const char* name;
        std::function<CheckoutStepResult()> write;
        LocalSaveFailure failure;
    };
    auto next = recordStoreSample("PS-NEW");
    next.paidAmount = std::string(400, '9');  // bigger than the old record: the file must grow
    const Case kCases[] = {
        {"a disk that fills up halfway through the record",
         [&] {
             RecordStoreFullDisk full(64);
             return pavu_test::await(store.write(kRecordStore, "cart-a", next));
         },
         LocalSaveFailure::diskFull},
        {"a disk with no room at all",
         [&] {
             RecordStoreFullDisk full(0);
             return pavu_test::await(store.write(kRecordStore, "cart-a", next));
         },
         LocalSaveFailure::diskFull},
        {"a folder that cannot be written",
         [&] {
             CheckoutRecordStore blocked(folder() / "311_cart-a.json");  // a file where a folder should be
             return pavu_test::await(blocked.write(kRecordStore, "cart-a", next));
         },
         LocalSaveFailure::other},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto written = c.write();
        ASSERT_FALSE(written);
        EXPECT_EQ(*written.failure, c.failure);
        EXPECT_EQ(recordStoreText(store.pathOf(kRecordStore, "cart-a")), before);
        EXPECT_FALSE(std::filesystem::exists(store.pathOf(kRecordStore, "cart-a").string() + ".tmp"));
        const auto read = store.read(kRecordStore, "cart-a");
        ASSERT_TRUE(read);
        EXPECT_EQ(read->orderNumber, "PS-OLD");
    }
    // with room again the same write goes through
    ASSERT_TRUE(pavu_test::await(store.write(kRecordStore, "cart-a", next)));
    EXPECT_EQ(store.read(kRecordStore, "cart-a")->orderNumber, "PS-NEW");
}

TEST_F(CheckoutRecordStoreTest, ARecordThatCannotBeReadIsASaleToBeConfirmed) {
    struct Case {
        const char* name;
        std::string text;
    };
    const Case kCases[] = {
        {"empty, as a flush that never reached the disk leaves it", ""},
        {"cut short", R"({"orderNumber": "PS-1", "paymentReq)"},
        {"not a record", R"(["PS-1"])"},
        {"a stage nobody writes", R"({"orderNumber":"PS-1","paymentRequestId":"12-1","stage":"lost"})"},
        {"a sent sale without its body",
         R"({"orderNumber":"PS-1","paymentRequestId":"12-1","stage":"sent"})"},
    };
    std::filesystem::create_directories(folder());
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::ofstream(store.pathOf(kRecordStore, "cart-a"), std::ios::binary | std::ios::trunc) << c.text;
        const auto read = store.read(kRecordStore, "cart-a");
        ASSERT_TRUE(read) << "never read as no sale";
        EXPECT_EQ(read->stage, CheckoutRecord::Stage::unknown);
        EXPECT_TRUE(store.isOpen(kRecordStore, "cart-a")) << "its cart stays locked";
        EXPECT_EQ(store.keys(kRecordStore), std::vector<std::string>{"cart-a"});
    }
}

// A record damaged on the disk after it was written (a changed byte that still reads as JSON, a
// file cut short or zeroed) is told by its checksum, and the previous copy gives the sale's earlier
// state with the same numbers; only when that too is damaged is the sale unknown.
TEST_F(CheckoutRecordStoreTest, ADamagedRecordIsReadFromItsPreviousCopy) {
    auto paying = recordStoreSample("PS-7");
    auto sending = paying;
    sending.stage = CheckoutRecord::Stage::sending;
    sending.order = R"({"form":{"number":"PS-7"}})";
    const auto path = store.pathOf(kRecordStore, "cart-a");
    const auto previous = std::filesystem::path(path.string() + ".prev");
    struct Case {
        const char* name;
        std::function<std::string(std::string)> damage;
    };
    const Case kCases[] = {
        {"a changed byte that still reads",
         [](std::string text) {
             text[text.find("12-99") + 4] = '8';
             return text;
         }},
        {"cut short", [](std::string text) { return text.substr(0, text.size() / 2); }},
        {"zeroed", [](std::string text) { return std::string(text.size(), '\0'); }},
        {"empty", [](std::string) { return std::string(); }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(pavu_test::await(store.write(kRecordStore, "cart-a", paying)));
        ASSERT_TRUE(pavu_test::await(store.write(kRecordStore, "cart-a", sending)));
        ASSERT_EQ(store.read(kRecordStore, "cart-a")->stage, CheckoutRecord::Stage::sending);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.damage(recordStoreText(path));
        auto read = store.read(kRecordStore, "cart-a");
        ASSERT_TRUE(read);
        EXPECT_EQ(read->toJson(), paying.toJson()) << "the earlier state, same numbers and request id";

        std::ofstream(previous, std::ios::binary | std::ios::trunc) << c.damage(recordStoreText(previous));
        read = store.read(kRecordStore, "cart-a");
        ASSERT_TRUE(read);
        EXPECT_EQ(read->stage, CheckoutRecord::Stage::unknown);
        EXPECT_EQ(store.keys(kRecordStore), std::vector<std::string>{"cart-a"}) << "the copy is no record";
        ASSERT_TRUE(pavu_test::await(store.remove(kRecordStore, "cart-a")));
        EXPECT_FALSE(std::filesystem::exists(previous)) << "the sale's copy goes with it";
    }

    // a record of an earlier build has no checksum and reads as it stands
    std::ofstream(path, std::ios::binary | std::ios::trunc) << paying.toJson().dump();
    const auto earlier = store.read(kRecordStore, "cart-a");
    ASSERT_TRUE(earlier);
    EXPECT_EQ(earlier->toJson(), paying.toJson());
}

// A kill can stop a write after the new text (".tmp") or after the previous copy's second name
// (".prev.tmp") is made: neither may outlive the sale.
TEST_F(CheckoutRecordStoreTest, ARemovalTakesTheRecordAndTheTemporaryFilesAKillLeftBehind) {
    ASSERT_TRUE(pavu_test::await(store.write(kRecordStore, "cart-a", recordStoreSample("PS-1"))));
    const auto path = store.pathOf(kRecordStore, "cart-a").string();
    const std::vector<std::string> temporaries{path + ".tmp", path + ".prev.tmp"};
    for (const auto& temporary : temporaries) std::ofstream(temporary) << "{";
    EXPECT_EQ(store.keys(kRecordStore), std::vector<std::string>{"cart-a"})
        << "a temporary file is no record";
    ASSERT_TRUE(pavu_test::await(store.remove(kRecordStore, "cart-a")));
    EXPECT_FALSE(store.isOpen(kRecordStore, "cart-a"));
    for (const auto& temporary : temporaries) EXPECT_FALSE(std::filesystem::exists(temporary)) << temporary;
    EXPECT_TRUE(pavu_test::await(store.remove(kRecordStore, "cart-a"))) << "nothing left to remove is done";
}

// The sale's number lies in a file of its own: a record damaged with its earlier copy still says
// which number the sale took; a number file that reads no more says none; the record's removal
// takes it too.
TEST_F(CheckoutRecordStoreTest, TheKeptNumberOutlastsADamagedRecordAndGoesWithItsRemoval) {
    EXPECT_EQ(store.keptNumber(kRecordStore, "cart-a"), std::nullopt);
    ASSERT_TRUE(pavu_test::await(store.keepNumber(kRecordStore, "cart-a", "PS-7")));
    ASSERT_TRUE(pavu_test::await(store.write(kRecordStore, "cart-a", recordStoreSample("PS-7"))));
    const auto path = store.pathOf(kRecordStore, "cart-a").string();
    std::ofstream(path) << "{\"orderNumber\": ";
    std::ofstream(path + ".prev") << "{";
    ASSERT_EQ(store.read(kRecordStore, "cart-a")->stage, CheckoutRecord::Stage::unknown);
    EXPECT_EQ(store.keptNumber(kRecordStore, "cart-a"), "PS-7");
    EXPECT_EQ(store.keys(kRecordStore), std::vector<std::string>{"cart-a"}) << "a kept number is no record";
    EXPECT_EQ(store.keptNumber(kRecordStore, "cart-b"), std::nullopt) << "each sale its own";

    ASSERT_TRUE(pavu_test::await(store.keepNumber(kRecordStore, "cart-a", "PS-8")));
    EXPECT_EQ(store.keptNumber(kRecordStore, "cart-a"), "PS-8") << "a number drawn again replaces it";
    const auto number = store.numberPathOf(kRecordStore, "cart-a");
    EXPECT_FALSE(std::filesystem::exists(number.string() + ".prev"))
        << "the number it replaced may be another sale's: it is not kept";
    {
        // one byte changed: the checksum no longer holds
        std::fstream file(number, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(3);
        file.put('X');
    }
    EXPECT_EQ(store.keptNumber(kRecordStore, "cart-a"), std::nullopt);

    ASSERT_TRUE(pavu_test::await(store.keepNumber(kRecordStore, "cart-a", "PS-9")));
    ASSERT_TRUE(pavu_test::await(store.remove(kRecordStore, "cart-a")));
    EXPECT_EQ(store.keptNumber(kRecordStore, "cart-a"), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_empty(store.folder())) << "nothing of the sale is left";
}

// A kill between a removal's two steps leaves the kept number without its record, and one before a
// record's first write leaves its half-written copy: a sale whose cart went never comes back for
// them, so the start takes them. What lies beside a record, and other stores' files, stay.
TEST_F(CheckoutRecordStoreTest, TheStartTakesTheNumbersAndCopiesWhoseRecordIsGone) {
    ASSERT_TRUE(pavu_test::await(store.keepNumber(kRecordStore, "cart-kept", "PS-1")));
    ASSERT_TRUE(pavu_test::await(store.write(kRecordStore, "cart-kept", recordStoreSample("PS-1"))));
    ASSERT_TRUE(pavu_test::await(store.keepNumber(kRecordStore, "cart-gone", "PS-2")));
    ASSERT_TRUE(pavu_test::await(store.keepNumber(kRecordStore + 1, "cart-other", "PS-3")));
    const auto gone = store.pathOf(kRecordStore, "cart-gone").string();
    std::ofstream(gone + ".tmp") << "{";
    std::ofstream(store.numberPathOf(kRecordStore, "cart-gone").string() + ".tmp") << "{";
    std::ofstream(store.pathOf(kRecordStore, "cart-kept").string() + ".tmp") << "{";

    ASSERT_TRUE(pavu_test::await(store.removeLeftovers(kRecordStore)));
    std::set<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(store.folder()))
        left.insert(entry.path().filename().string());
    const std::string kept = std::to_string(kRecordStore) + "_cart-kept";
    EXPECT_EQ(left, (std::set<std::string>{kept + ".json", kept + ".json.tmp", kept + ".number",
                                           std::to_string(kRecordStore + 1) + "_cart-other.number"}));
    EXPECT_EQ(store.keptNumber(kRecordStore, "cart-kept"), "PS-1");
    EXPECT_TRUE(pavu_test::await(store.removeLeftovers(kRecordStore))) << "nothing left to take is done";
}

}  // namespace
}  // namespace pos_module
