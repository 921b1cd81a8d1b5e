/*
 * Persists checkouts as checksummed JSON files and reads them back after a restart. A write turns
 * the record into JSON on the calling thread, then a pool task seals the text, writes it to a
 * temporary file, keeps the old file as the previous copy and renames the new one into place.
 * Reading runs the other way on the caller's thread, through checksum, parse and shape check, and
 * falls back to the previous copy and then to a record of stage `unknown`. Pool tasks share only
 * the two `Order` objects, whose mutexes keep file changes apart and whose step numbers follow the
 * order of the calls.
 */
#include "pos_module/src/screen/settlement/checkout_record.h"

#include "zq_json_kit/src/json_depth.h"
#include "zq_storage_kit/src/private_files.h"

#include <nlohmann/json.hpp>

#include "core_base/src/base/app_log.h"

#include <QCoro/QCoroFuture>
#include <QCryptographicHash>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

namespace pos_module {

namespace {

using Json = nlohmann::ordered_json;

// A kept value and the text the record file writes for it, one row a value; a value of no row is
// written as the first row's text.
template <class E>
struct CheckoutWord {
    E value;
    const char* text;
};

// `unknown` has no row on purpose: its text is refused on reading, while checkoutTextOf would
// write it as "paying". A record of that stage must therefore not be passed to `write`, or it
// would come back as a sale of which nothing was sent.
constexpr CheckoutWord<CheckoutRecord::Stage> kCheckoutStageWords[] = {
    {CheckoutRecord::Stage::paying, "paying"},
    {CheckoutRecord::Stage::sending, "sending"},
    {CheckoutRecord::Stage::sent, "sent"},
    {CheckoutRecord::Stage::done, "done"},
};
constexpr CheckoutWord<CheckoutRecord::Delivery> kCheckoutDeliveryWords[] = {
    {CheckoutRecord::Delivery::store, "store"},
    {CheckoutRecord::Delivery::send, "send"},
    {CheckoutRecord::Delivery::subsequent, "subsequent"},
};
constexpr CheckoutWord<CheckoutOnlinePayment::Outcome> kCheckoutOutcomeWords[] = {
    {CheckoutOnlinePayment::Outcome::open, "open"},
    {CheckoutOnlinePayment::Outcome::paid, "paid"},
    {CheckoutOnlinePayment::Outcome::unpaid, "unpaid"},
};

template <class E, std::size_t N>
const char* checkoutTextOf(const CheckoutWord<E> (&words)[N], E value) {
    for (const auto& word : words)
        if (word.value == value) return word.text;
    return words[0].text;
}

// An unlisted text gives none instead of a default, so the caller decides: fromJson refuses a
// record whose stage is not listed, but falls back to `store` for a delivery and to `open` for an
// outcome.
template <class E, std::size_t N>
std::optional<E> checkoutValueOf(const CheckoutWord<E> (&words)[N], const std::string& text) {
    for (const auto& word : words)
        if (text == word.text) return word.value;
    return std::nullopt;
}

// Empty values are written as null, not left out; checkoutRead takes null and a missing key alike,
// so both forms come back as none.
template <class T>
Json checkoutOptional(const std::optional<T>& value) {
    return value ? Json(*value) : Json(nullptr);
}

template <class T>
std::optional<T> checkoutRead(const Json& map, const char* key) {
    const auto found = map.find(key);
    if (found == map.end() || found->is_null()) return std::nullopt;
    // A value of the wrong type throws here. CheckoutRecord::fromJson catches it and refuses the
    // whole record.
    return found->get<T>();
}

Json checkoutOnlineJson(const CheckoutOnlinePayment& p) {
    return Json{{"methodId", p.methodId},
                {"methodName", p.methodName},
                {"paymentType", p.paymentType},
                {"platformId", checkoutOptional(p.platformId)},
                {"platformName", checkoutOptional(p.platformName)},
                {"accountType", p.accountType},
                {"valueVal", p.valueVal},
                {"amount", p.amount},
                {"customerNumber", p.customerNumber},
                {"countryCode", p.countryCode},
                {"paymentId", checkoutOptional(p.paymentId)},
                {"outcome", checkoutTextOf(kCheckoutOutcomeWords, p.outcome)},
                {"paymentIdentifier", checkoutOptional(p.paymentIdentifier)},
                {"tradeNo", checkoutOptional(p.tradeNo)}};
}

// Only methodId is required: `at` throws without it, and the record is refused. The other keys may
// be missing, but a key read with `value` that is present with null or a wrong type throws as
// well. The type of each default also sets the type read, which is why the numbers are spelled
// int64_t{0}: a plain 0 would read the value through int.
CheckoutOnlinePayment checkoutOnlineOf(const Json& map) {
    CheckoutOnlinePayment p;
    p.methodId = map.at("methodId").get<int64_t>();
    p.methodName = map.value("methodName", std::string());
    p.paymentType = map.value("paymentType", int64_t{1});
    p.platformId = checkoutRead<int64_t>(map, "platformId");
    p.platformName = checkoutRead<std::string>(map, "platformName");
    p.accountType = map.value("accountType", int64_t{0});
    p.valueVal = map.value("valueVal", int64_t{0});
    p.amount = map.value("amount", std::string("0"));
    p.customerNumber = map.value("customerNumber", std::string());
    p.countryCode = map.value("countryCode", std::string());
    p.paymentId = checkoutRead<int64_t>(map, "paymentId");
    p.outcome = checkoutValueOf(kCheckoutOutcomeWords, map.value("outcome", std::string("open")))
                    .value_or(CheckoutOnlinePayment::Outcome::open);
    p.paymentIdentifier = checkoutRead<std::string>(map, "paymentIdentifier");
    p.tradeNo = checkoutRead<std::string>(map, "tradeNo");
    return p;
}

}  // namespace

// Held by shared_ptr and copied into each pool task, so a task still running when the store is
// destroyed keeps a valid mutex and counters.
struct CheckoutRecordStore::Order {
    std::mutex mutex;
    // Raised without the mutex, so `write`, `remove` and `keepNumber` must all be called from one
    // thread. The number is taken at the call, before the task is queued, and so records call
    // order and not pool order.
    uint64_t issued = 0;  // on the owner's thread
    // The step of the last write or removal that went through. With steps 4 and 5 queued and 5
    // finishing first, this is 5; step 4 then finds 4 <= 5 and answers done without touching a
    // file.
    uint64_t done = 0;    // under the mutex
};

namespace {

// Splits errors into two kinds for the caller: no space, a file size limit or an exhausted quota
// count as a full disk, everything else as `other`.
CheckoutStepResult checkoutFileFailure(int error) {
    const bool full = error == ENOSPC || error == EFBIG || error == EDQUOT;
    return CheckoutStepResult::failed(full ? data_module::LocalSaveFailure::diskFull
                                           : data_module::LocalSaveFailure::other);
}

// A rename or an unlink lasts only once the folder's entry is on the disk.
CheckoutStepResult checkoutSyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return checkoutFileFailure(errno);
    const bool synced = ::fsync(fd) == 0;
    // Taken before close, which may overwrite errno. The value is meaningful only when the fsync
    // failed, and is used only then.
    const int error = errno;
    ::close(fd);
    return synced ? CheckoutStepResult::done() : checkoutFileFailure(error);
}

// The suffix is added to the full name, so "12_ab.json" becomes "12_ab.json.tmp". It stays in the
// same folder, as rename cannot cross file systems, and its extension is no longer ".json", so
// `keys` does not list it.
std::filesystem::path checkoutTemporaryPath(const std::filesystem::path& path) {
    return std::filesystem::path(path.string() + ".tmp");
}

// The record before the last write, kept until the next one is safe: a damaged record then still
// leaves the sale's numbers and request ids readable.
std::filesystem::path checkoutPreviousPath(const std::filesystem::path& path) {
    return std::filesystem::path(path.string() + ".prev");
}

// The previous copy's second name while it is made; a kill can leave it behind.
std::filesystem::path checkoutPreviousLinkingPath(const std::filesystem::path& path) {
    return checkoutTemporaryPath(checkoutPreviousPath(path));
}

// SHA-256 in hex is exactly 64 characters; checkoutUnsealed finds the checksum by that length, so
// another hash would need its constants changed too.
std::string checkoutChecksum(std::string_view text) {
    return QCryptographicHash::hash(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())),
                                    QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

// The record's text, a line break and the checksum of the text: a record damaged on the disk is
// told from one that reads.
std::string checkoutSealed(const std::string& text) {
    return text + "\n" + checkoutChecksum(text) + "\n";
}

// The record's text when its checksum holds; a file of an earlier build has none and is its text.
std::optional<std::string> checkoutUnsealed(const std::string& file) {
    // Counts the 64 hex digits and the closing line break. A text of 10 bytes is sealed as 10 + 1
    // + 64 + 1 = 76 bytes; breakAt is then 76 - 65 - 1 = 10, the break after the text, and the
    // checksum starts at 11.
    constexpr std::size_t kChecksumLine = 64 + 1;
    // The size test comes first because breakAt is unsigned: the smallest file let through has 66
    // bytes and gives breakAt 0, while a shorter one would wrap around.
    if (file.size() > kChecksumLine && file.back() == '\n') {
        const std::size_t breakAt = file.size() - kChecksumLine - 1;
        if (file[breakAt] == '\n') {
            const std::string text = file.substr(0, breakAt);
            const std::string checksum = file.substr(breakAt + 1, 64);
            if (checksum == checkoutChecksum(text)) return text;
            return std::nullopt;
        }
    }
    // no checksum line: a record of an earlier build, or one cut short
    if (file.find('\n') != std::string::npos) return std::nullopt;
    // JSON dumped without an indent holds no raw line break, since breaks inside strings are
    // escaped. A file with none is therefore passed on as plain text, and it is left to the JSON
    // parse to turn down one that was cut within its text.
    return file;
}

// The whole text in a new file, on the disk, of the right size; the file is gone on any failure.
// A sale is the owner's alone: the file is new (a leftover could be open elsewhere) and 0600 from
// its creation.
CheckoutStepResult checkoutWriteWhole(const std::filesystem::path& path, const std::string& text) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return checkoutFileFailure(errno);
    // O_EXCL makes creation fail if the name exists again after the unlink, so the text never goes
    // into a file somebody else made or holds open.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return checkoutFileFailure(errno);
    // Callers hand errno over as an argument, so it is read before the close and unlink here can
    // change it.
    const auto fail = [&](int error) {
        ::close(fd);
        ::unlink(path.c_str());
        return checkoutFileFailure(error);
    };
    std::size_t written = 0;
    // write may take less than it was given: of 1000 bytes it may take 600, and the next round
    // offers the remaining 400 from offset 600. An interrupted call wrote nothing and is simply
    // repeated.
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(errno);
        // Zero bytes taken sets no errno and would repeat forever, so it is treated as a full
        // disk.
        if (n == 0) return fail(ENOSPC);
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) return fail(errno);
    // a flush that failed quietly leaves a short file: it must not replace a whole record
    struct stat status {};
    if (::fstat(fd, &status) != 0) return fail(errno);
    if (status.st_size != static_cast<off_t>(text.size())) return fail(ENOSPC);
    // Does not go through `fail`, which would close the descriptor a second time; by then the
    // number could belong to a file opened by another thread.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(path.c_str());
        return checkoutFileFailure(error);
    }
    return CheckoutStepResult::done();
}

// The current record keeps its name until the new one replaces it; the previous copy is a second
// name of the current file, made before the rename.
CheckoutStepResult checkoutKeepPrevious(const std::filesystem::path& path) {
    const auto previous = checkoutPreviousPath(path);
    // link refuses a name that exists, so the second name is made under a spare name and then
    // renamed over the old previous copy, leaving no moment without one. A leftover spare name is
    // removed first. It can also come from the rename below: when both names already belong to the
    // same file, POSIX rename does nothing and keeps both.
    const auto linking = checkoutPreviousLinkingPath(path);
    ::unlink(linking.c_str());
    if (::link(path.c_str(), linking.c_str()) != 0) {
        if (errno == ENOENT) return CheckoutStepResult::done();  // the first write
        // a file system without hard links keeps a copy
        std::ifstream in(path, std::ios::binary);
        std::stringstream current;
        current << in.rdbuf();
        // Also covers a file that could not be opened, since the failed open leaves the stream in
        // a failed state. Without this check an empty copy could replace the good previous one.
        if (!in) return checkoutFileFailure(EIO);
        if (auto copied = checkoutWriteWhole(linking, current.str()); !copied) return copied;
    }
    if (::rename(linking.c_str(), previous.c_str()) != 0) {
        const int failure = errno;
        ::unlink(linking.c_str());
        return checkoutFileFailure(failure);
    }
    return CheckoutStepResult::done();
}

// Runs on the pool: the path and the text are copies. Skipped when a later step is done already.
// With `withPrevious`, the file replaced stays as the previous copy.
CheckoutStepResult checkoutWriteFile(std::shared_ptr<CheckoutRecordStore::Order> order, uint64_t step,
                                     std::filesystem::path path, std::string text, bool withPrevious) {
    std::lock_guard lock(order->mutex);
    if (step <= order->done) return CheckoutStepResult::done();
    zq_storage_kit::makePrivateFolder(path.parent_path());
    const auto temporary = checkoutTemporaryPath(path);
    // The new text is complete and flushed before the previous copy is touched, so a full disk at
    // this point leaves both the record and its previous copy as they were.
    if (auto whole = checkoutWriteWhole(temporary, checkoutSealed(text)); !whole) return whole;
    // The kept numbers pass false: their file is replaced with nothing kept behind.
    if (auto kept = withPrevious ? checkoutKeepPrevious(path) : CheckoutStepResult::done(); !kept) {
        ::unlink(temporary.c_str());
        return kept;
    }
    // The rename swaps the file in one step, so a reader, which takes no lock, opens either the
    // whole old record or the whole new one.
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int failure = errno;
        ::unlink(temporary.c_str());
        return checkoutFileFailure(failure);
    }
    auto synced = checkoutSyncFolder(path.parent_path());
    // Moves only after the folder is flushed: a step that failed does not count as finished.
    if (synced) order->done = step;
    return synced;
}

// Serves the record and the kept number alike. A number has no previous copy, so that unlink meets
// ENOENT, which is accepted.
CheckoutStepResult checkoutRemoveFile(std::shared_ptr<CheckoutRecordStore::Order> order, uint64_t step,
                                      std::filesystem::path path) {
    std::lock_guard lock(order->mutex);
    if (step <= order->done) return CheckoutStepResult::done();
    ::unlink(checkoutTemporaryPath(path).c_str());
    ::unlink(checkoutPreviousLinkingPath(path).c_str());
    // the previous copy goes first: a kill in between leaves the current record, never an old one
    if (::unlink(checkoutPreviousPath(path).c_str()) != 0 && errno != ENOENT)
        return checkoutFileFailure(errno);
    if (::unlink(path.c_str()) != 0) {
        // A file that is already gone counts as removed, so repeating a removal answers done
        // instead of failing.
        if (errno != ENOENT) return checkoutFileFailure(errno);
        order->done = step;
        return CheckoutStepResult::done();
    }
    auto synced = checkoutSyncFolder(path.parent_path());
    if (synced) order->done = step;
    return synced;
}

// Keeps path separators and dots out of the file name: "a/b.c" becomes "a_b_c". A uuid of hex
// digits and dashes passes unchanged. The test is by byte, so a character of three UTF-8 bytes
// becomes three underscores.
std::string checkoutSafeKey(const std::string& key) {
    std::string safe;
    for (const char c : key) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_';
        safe.push_back(plain ? c : '_');
    }
    return safe;
}

Json checkoutReceiptJson(const CheckoutReceiptFields& f) {
    return Json{{"gmtCreateSecStr", checkoutOptional(f.gmtCreateSecStr)},
                {"actualAmount", checkoutOptional(f.actualAmount)},
                {"peopleName", checkoutOptional(f.peopleName)}};
}

// A record written before the receipt's fields were kept has none: its receipt lacks them.
CheckoutReceiptFields checkoutReceiptOf(const Json& map) {
    // Softer than checkoutRead: a value of the wrong type counts as missing here instead of
    // throwing, so a bad receipt field does not cost the whole record.
    const auto read = [&](const char* key) -> std::optional<std::string> {
        const auto found = map.find(key);
        if (found == map.end() || !found->is_string()) return std::nullopt;
        return found->get<std::string>();
    };
    return {.gmtCreateSecStr = read("gmtCreateSecStr"),
            .actualAmount = read("actualAmount"),
            .peopleName = read("peopleName")};
}

}  // namespace

CheckoutReceiptFields CheckoutReceiptFields::of(const data_module::OrdersVo& order) {
    if (!order.form) return {};
    const auto& form = *order.form;
    return {.gmtCreateSecStr = form.gmtCreateSecStr,
            .actualAmount = form.actualAmount,
            .peopleName = form.peopleName};
}

void CheckoutReceiptFields::applyTo(data_module::OrdersVo& order) const {
    if (!order.form) return;
    auto& form = *order.form;
    if (gmtCreateSecStr) form.gmtCreateSecStr = gmtCreateSecStr;
    if (actualAmount) form.actualAmount = actualAmount;
    if (peopleName) form.peopleName = peopleName;
}

// The body is kept as text in memory but nested as an object in the file; fromJson dumps it back
// to text. Lists and optional parts are written even when empty, as [] or null.
Json CheckoutRecord::toJson() const {
    Json failed = Json::array();
    for (const auto& line : failedLines) failed.push_back(line.toJson());
    return Json{{"orderNumber", orderNumber},
                {"subNumber", subNumber},
                {"paymentRequestId", paymentRequestId},
                {"subsequentRequestId", checkoutOptional(subsequentRequestId)},
                {"online", online ? checkoutOnlineJson(*online) : Json(nullptr)},
                {"failedLines", std::move(failed)},
                {"stage", checkoutTextOf(kCheckoutStageWords, stage)},
                {"delivery", checkoutTextOf(kCheckoutDeliveryWords, delivery)},
                {"order", order ? zq_json_kit::parseJsonText(*order) : Json(nullptr)},
                {"change", checkoutOptional(change)},
                {"paidAmount", paidAmount},
                {"receipt", checkoutReceiptJson(receipt)}};
}

// Every failure ends as none, which checkoutReadFile passes on so that `read` tries the previous
// copy. orderNumber and paymentRequestId are required; the rest have defaults for records that
// lack them.
std::optional<CheckoutRecord> CheckoutRecord::fromJson(const Json& map) {
    if (!map.is_object()) return std::nullopt;
    try {
        CheckoutRecord record;
        record.orderNumber = map.at("orderNumber").get<std::string>();
        record.subNumber = map.value("subNumber", std::string());
        record.paymentRequestId = map.at("paymentRequestId").get<std::string>();
        record.subsequentRequestId = checkoutRead<std::string>(map, "subsequentRequestId");
        if (const auto online = map.find("online"); online != map.end() && online->is_object())
            record.online = checkoutOnlineOf(*online);
        if (const auto failed = map.find("failedLines"); failed != map.end() && failed->is_array()) {
            for (const auto& line : *failed) {
                auto read = data_module::SettlementVo::fromJson(line);
                // A line that does not parse is left out and the others are kept.
                if (read.isRight()) record.failedLines.push_back(read.right());
            }
        }
        const auto stage = checkoutValueOf(kCheckoutStageWords, map.value("stage", std::string("paying")));
        // The stage says whether the sale may already exist, so an unlisted one is refused and not
        // guessed. A missing key is different and reads as "paying".
        if (!stage) return std::nullopt;
        record.stage = *stage;
        record.delivery = checkoutValueOf(kCheckoutDeliveryWords, map.value("delivery", std::string("store")))
                              .value_or(CheckoutRecord::Delivery::store);
        if (const auto order = map.find("order"); order != map.end() && order->is_object())
            record.order = order->dump();
        record.change = checkoutRead<std::string>(map, "change");
        record.paidAmount = map.value("paidAmount", std::string("0"));
        if (const auto receipt = map.find("receipt"); receipt != map.end() && receipt->is_object())
            record.receipt = checkoutReceiptOf(*receipt);
        // From `sending` on, a resumed checkout has to deliver the stored body again; without it
        // the record cannot be acted on and counts as damaged.
        if (record.isCommitted() && !record.order) return std::nullopt;
        return record;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Records and numbers get separate counters because their steps must not be compared: with a
// shared one, a record write finishing as step 2 would make the number's write, step 1, be
// skipped.
CheckoutRecordStore::CheckoutRecordStore(std::filesystem::path folder)
    : folder_(std::move(folder)),
      order_(std::make_shared<Order>()),
      numberOrder_(std::make_shared<Order>()) {}

std::filesystem::path CheckoutRecordStore::defaultFolder() {
    return std::filesystem::path(
               QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString()) /
           "checkout";
}

std::filesystem::path CheckoutRecordStore::pathOf(int64_t storeId, const std::string& key) const {
    return folder_ / (std::to_string(storeId) + "_" + checkoutSafeKey(key) + ".json");
}

QCoro::Task<CheckoutStepResult> CheckoutRecordStore::write(int64_t storeId, std::string key,
                                                           CheckoutRecord record) const {
    // The step, path and text are all worked out here, before the task is queued, and copied into
    // it. The pool never reads the store or the caller's record.
    auto writing = QtConcurrent::run(&checkoutWriteFile, order_, ++order_->issued, pathOf(storeId, key),
                                     record.toJson().dump(), true);
    co_return co_await writing;
}

namespace {

// One answer for all the ways a file can fail: it does not open, its checksum differs, it is no
// JSON, or it is no record.
std::optional<CheckoutRecord> checkoutReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream file;
    file << in.rdbuf();
    if (in.bad()) return std::nullopt;
    const auto text = checkoutUnsealed(file.str());
    if (!text) return std::nullopt;
    const auto map = zq_json_kit::parseJsonText(*text);
    if (map.is_discarded()) return std::nullopt;
    return CheckoutRecord::fromJson(map);
}

}  // namespace

std::optional<CheckoutRecord> CheckoutRecordStore::read(int64_t storeId, const std::string& key) const {
    // Only a record known to be absent gives none. If the file cannot even be looked at, isOpen
    // answers true, reading goes on and ends at `unknown` at worst. A previous copy without its
    // record is not consulted.
    if (!isOpen(storeId, key)) return std::nullopt;
    const auto path = pathOf(storeId, key);
    if (auto record = checkoutReadFile(path)) return record;
    // the earlier state carries the same numbers and request ids: going on from it sells nothing twice
    if (auto previous = checkoutReadFile(checkoutPreviousPath(path))) {
        core_module::app_log::warn(QStringLiteral("结算记录损坏 使用上一份 ") + QString::fromStdString(key));
        return previous;
    }
    core_module::app_log::error(QStringLiteral("结算记录损坏 无法读取 ") + QString::fromStdString(key));
    // Carries nothing but its stage; the numbers and request ids are empty, and the caller can ask
    // keptNumber for the sale's number.
    CheckoutRecord unknown;
    unknown.stage = CheckoutRecord::Stage::unknown;
    return unknown;
}

bool CheckoutRecordStore::isOpen(int64_t storeId, const std::string& key) const {
    std::error_code error;
    const bool exists = std::filesystem::exists(pathOf(storeId, key), error);
    // a file that cannot even be looked at may hold a sale: the cart stays locked
    return exists || error;
}

QCoro::Task<CheckoutStepResult> CheckoutRecordStore::remove(int64_t storeId, std::string key) const {
    // the number goes after the record: a kill in between leaves a number no record refers to, which
    // the sale's next checkout writes anew before its record
    auto removing = QtConcurrent::run(
        [](std::shared_ptr<Order> order, uint64_t step, std::filesystem::path path,
           std::shared_ptr<Order> numberOrder, uint64_t numberStep, std::filesystem::path numberPath) {
            // If the record cannot be removed, the number stays with it and its step does not
            // count as done. Each call takes and releases its own mutex, so the two are never held
            // together here.
            if (auto removed = checkoutRemoveFile(order, step, path); !removed) return removed;
            return checkoutRemoveFile(numberOrder, numberStep, numberPath);
        },
        order_, ++order_->issued, pathOf(storeId, key), numberOrder_, ++numberOrder_->issued,
        numberPathOf(storeId, key));
    co_return co_await removing;
}

std::filesystem::path CheckoutRecordStore::numberPathOf(int64_t storeId, const std::string& key) const {
    return folder_ / (std::to_string(storeId) + "_" + checkoutSafeKey(key) + ".number");
}

QCoro::Task<CheckoutStepResult> CheckoutRecordStore::keepNumber(int64_t storeId, std::string key,
                                                                std::string number) const {
    // no previous copy: a number drawn again replaced one that another sale holds
    auto writing = QtConcurrent::run(&checkoutWriteFile, numberOrder_, ++numberOrder_->issued,
                                     numberPathOf(storeId, key), Json{{"orderNumber", number}}.dump(), false);
    co_return co_await writing;
}

std::optional<std::string> CheckoutRecordStore::keptNumber(int64_t storeId, const std::string& key) const {
    std::ifstream in(numberPathOf(storeId, key), std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    const auto unsealed = checkoutUnsealed(text.str());
    if (!unsealed) return std::nullopt;
    const auto map = zq_json_kit::parseJsonText(*unsealed);
    // A failed parse is not an object either, so it takes the end() side and the check below
    // answers none. That check also turns down an empty number, so a caller never gets an empty
    // string.
    const auto number = map.is_object() ? map.find("orderNumber") : map.end();
    if (number == map.end() || !number->is_string() || number->get<std::string>().empty())
        return std::nullopt;
    return number->get<std::string>();
}

std::vector<std::string> CheckoutRecordStore::keys(int64_t storeId) const {
    std::vector<std::string> keys;
    std::error_code error;
    // The underscore belongs to the prefix: without it, store 1 would also match the files of
    // store 12.
    const std::string prefix = std::to_string(storeId) + "_";
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        const std::string name = entry.path().filename().string();
        // Previous and temporary copies end in ".prev" and ".tmp", so each record is listed once.
        if (!name.starts_with(prefix) || entry.path().extension() != ".json") continue;
        // The 5 is the length of ".json". For store 12, "12_ab-1.json" has 12 characters, and 12 -
        // 3 - 5 leaves the 4 of "ab-1".
        keys.push_back(name.substr(prefix.size(), name.size() - prefix.size() - 5));
    }
    return keys;
}

namespace {

// The record a side file of the folder belongs to ("<name>.json" for "<name>.number",
// "<name>.number.tmp" and "<name>.json.tmp"); none for a record or its previous copy.
std::optional<std::filesystem::path> checkoutRecordOfSideFile(const std::filesystem::path& path) {
    std::string name = path.filename().string();
    // No ending here is the tail of another, so their order does not matter. "12_ab.number.tmp"
    // loses 11 characters and leads to "12_ab.json".
    for (const std::string_view ending : {".json.tmp", ".number.tmp", ".number"}) {
        if (!name.ends_with(ending)) continue;
        name.resize(name.size() - ending.size());
        return path.parent_path() / (name + ".json");
    }
    return std::nullopt;
}

CheckoutStepResult checkoutRemoveLeftovers(std::shared_ptr<CheckoutRecordStore::Order> order,
                                           std::shared_ptr<CheckoutRecordStore::Order> numberOrder,
                                           std::filesystem::path folder, std::string prefix) {
    // Both mutexes are held for the whole sweep, so a ".tmp" file met here is not one that a task
    // of this store is still writing. scoped_lock takes the two without risk of deadlock.
    std::scoped_lock lock(order->mutex, numberOrder->mutex);
    std::error_code error;
    bool removed = false;
    // A folder that does not exist yet sets `error` and yields no entries, so the sweep answers
    // done.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (!entry.path().filename().string().starts_with(prefix)) continue;
        const auto record = checkoutRecordOfSideFile(entry.path());
        std::error_code missing;
        // Deletes only when the record is certainly absent: if the look-up itself fails, the side
        // file stays, since its sale may still be open.
        if (!record || std::filesystem::exists(*record, missing) || missing) continue;
        if (::unlink(entry.path().c_str()) != 0 && errno != ENOENT) return checkoutFileFailure(errno);
        removed = true;
    }
    // One flush of the folder covers all the unlinks, and none is needed when nothing was removed.
    return removed ? checkoutSyncFolder(folder) : CheckoutStepResult::done();
}

}  // namespace

QCoro::Task<CheckoutStepResult> CheckoutRecordStore::removeLeftovers(int64_t storeId) const {
    auto removing = QtConcurrent::run(&checkoutRemoveLeftovers, order_, numberOrder_, folder_,
                                      std::to_string(storeId) + "_");
    co_return co_await removing;
}

}  // namespace pos_module
