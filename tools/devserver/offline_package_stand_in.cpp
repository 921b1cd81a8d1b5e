/*
 * Plays the server side of offline packages: a create request builds SQLite databases, zips them
 * and registers the file, a query hands out its link and digest, and a download streams it whole
 * or by range. The script set beforehand decides which faults and delays a package gets, and is
 * copied when the package is created. One mutex guards script, counts, tasks and files, but
 * building and streaming run outside it. load fills the store map without that mutex, so it must
 * be done before requests are served.
 */
#include "tools/devserver/offline_package_stand_in.h"
#include "tools/devserver/seed_file.h"

#include "data_module/src/db/enterprise_database.h"
#include "data_module/src/db/store_database.h"
#include "zq_database_kit/src/database/database.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <zip.h>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace devserver {

namespace {

namespace fs = std::filesystem;
using OfflinePackageJson = nlohmann::ordered_json;

constexpr const char* kOfflineCreatePath = "/api/pos/posOfflineSyncTask/createTask";
constexpr const char* kOfflineQueryPath = "/api/pos/posOfflineSyncTask/queryByPackageId";
constexpr const char* kOfflineFilePrefix = "/offline/";
constexpr const char* kOfflineJsonType = "application/json;charset=UTF-8";

std::string offlinePackageEnvelope(const std::string& code, const std::string& message,
                                   OfflinePackageJson info) {
    OfflinePackageJson body = OfflinePackageJson::object();
    body["code"] = code;
    body["message"] = message;
    body["info"] = std::move(info);
    return body.dump();
}

std::string offlinePackageReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// The digest of the file's bytes followed by `suffix`, read in blocks.
std::string offlinePackageMd5(const fs::path& path, const std::string& suffix = {}) {
    // The smart pointer frees the digest context on every way out, including an exception while
    // reading.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr);
    std::ifstream in(path, std::ios::binary);
    std::vector<char> block(1 << 16);
    // The last read usually comes up short and puts the stream into a failed state, yet its bytes
    // count: they are hashed by gcount before the loop looks at the stream again.
    while (in) {
        in.read(block.data(), std::streamsize(block.size()));
        if (in.gcount() > 0) EVP_DigestUpdate(context.get(), block.data(), std::size_t(in.gcount()));
    }
    // An empty suffix adds nothing. Any other suffix yields a well-formed digest that does not
    // match the file, which is how create makes a package with a wrong MD5.
    EVP_DigestUpdate(context.get(), suffix.data(), suffix.size());
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_DigestFinal_ex(context.get(), digest.data(), &length);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, so the byte 0x3a becomes "3a"; the 16 bytes of an MD5 give 32
        // characters.
        text += kHex[digest[i] >> 4];
        text += kHex[digest[i] & 0xf];
    }
    return text;
}

// A folder of its own under the system's temporary folder, removed with the object.
struct OfflinePackageScratch {
    fs::path path;
    OfflinePackageScratch() {
        // The process id keeps servers running side by side apart, and the atomic counter does the
        // same for folders made by several threads of one process.
        static std::atomic<int> made{0};
        path = fs::temp_directory_path() /
               ("pavu-devserver-offline-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
        fs::create_directories(path);
    }
    ~OfflinePackageScratch() {
        // With an error code remove_all reports a failure instead of throwing, which a destructor
        // must not do.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// The file the program would get from the server: the data module's own tables, no rows. The
// store file can be grown with pages of a dropped table (random bytes, so the zip stays large).
std::string makeOfflineDatabase(bool enterprise, int64_t id, std::size_t minimumBytes) {
    // Lives until the return, so the folder goes away only after the file's bytes have been read
    // into the result. A database that cannot be opened gives an empty result, and its zip entry
    // then holds no data.
    OfflinePackageScratch scratch;
    const fs::path file =
        scratch.path / ((enterprise ? "enterprise_" : "store_") + std::to_string(id) + ".db");
    if (enterprise) {
        data_module::EnterpriseDatabase db;
        if (!db.openAt(file)) return {};
        // Closed before the file is opened a second time below or read as plain bytes.
        db.close();
    } else {
        data_module::StoreDatabase db;
        if (!db.openAt(file)) return {};
        db.close();
    }
    if (minimumBytes > 0) {
        const auto db = zq_database_kit::Database::open(file);
        // freed pages keep their bytes (this SQLite zeroes them by default)
        db->execute("PRAGMA secure_delete = OFF");
        db->execute("CREATE TABLE devserver_padding (b BLOB)");
        while (fs::file_size(file) < minimumBytes)
            db->execute("INSERT INTO devserver_padding VALUES (randomblob(65536))");
        // SQLite puts the pages of a dropped table on its free list and, without auto-vacuum, does
        // not shrink the file. So the schema is the data module's own again while the size stays
        // at or above minimumBytes.
        db->execute("DROP TABLE devserver_padding");
        db->close();
    }
    return offlinePackageReadFile(file);
}

// Made once per process and kind: every server of a test run serves the same bytes.
const std::string& offlineDatabase(bool enterprise, int64_t id, std::size_t minimumBytes) {
    // Held during the build too, so a second request for the same key waits for the first result
    // instead of building its own. Entries are not erased, and a std::map does not move them, so
    // the returned reference stays valid while others are added; create keeps pointers to these
    // texts.
    static std::mutex mutex;
    static std::map<std::tuple<bool, int64_t, std::size_t>, std::string> made;
    std::lock_guard lock(mutex);
    const auto key = std::make_tuple(enterprise, id, minimumBytes);
    auto found = made.find(key);
    if (found == made.end())
        found = made.emplace(key, makeOfflineDatabase(enterprise, id, minimumBytes)).first;
    return found->second;
}

// Writes the zip of the entries (name, bytes) to the file.
void makeOfflineZip(const std::vector<std::pair<std::string, const std::string*>>& entries,
                    const fs::path& file) {
    zipFile zip = zipOpen64(file.c_str(), APPEND_STATUS_CREATE);
    if (!zip) return;
    for (const auto& [name, content] : entries) {
        // Zeroed file info puts no current time into the entry.
        zip_fileinfo info{};
        zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                              Z_DEFAULT_COMPRESSION, 1);
        if (!content->empty()) zipWriteInFileInZip(zip, content->data(), unsigned(content->size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
}

// Zip headers store numbers low byte first: 0x2c 0x01 is 300. The cast to uint8_t keeps a byte
// above 0x7f from being widened as a negative number.
uint16_t offlineZipWord(const std::string& bytes, std::size_t at) {
    return uint16_t(uint8_t(bytes[at]) | (uint8_t(bytes[at + 1]) << 8));
}

// Flips bytes inside the first entry's data: the archive still opens, the entry fails.
void damageOfflineZip(const fs::path& file) {
    constexpr std::size_t kLocalHeader = 30;
    std::fstream zip(file, std::ios::binary | std::ios::in | std::ios::out);
    std::string header(kLocalHeader, '\0');
    if (!zip.read(header.data(), std::streamsize(header.size()))) return;
    // The entry's data follows the fixed header, the name and the extra field, whose lengths stand
    // at offsets 26 and 28. With a name of 10 bytes and 20 bytes of extra field the data starts at
    // 60, and the flipped bytes are 68 to 99.
    const std::size_t data = kLocalHeader + offlineZipWord(header, 26) + offlineZipWord(header, 28);
    std::string bytes(32, '\0');
    zip.seekg(std::streamoff(data + 8));
    zip.read(bytes.data(), std::streamsize(bytes.size()));
    bytes.resize(std::size_t(zip.gcount()));
    for (auto& byte : bytes) byte = char(byte ^ 0x5a);
    // A read that hit the end of the file leaves error flags set, and with them the write would do
    // nothing. Only the bytes really read are written back, so the file keeps its length.
    zip.clear();
    zip.seekp(std::streamoff(data + 8));
    zip.write(bytes.data(), std::streamsize(bytes.size()));
}

// A package as a server keeps it: on disk, in a folder removed with it once no download holds it.
struct OfflinePackageFile {
    // Owns the folder that path lies in. A copy would have two destructors removing one folder, so
    // a package is passed around by shared_ptr only.
    OfflinePackageScratch scratch;
    fs::path path;
    std::size_t size = 0;
    std::string md5;  // what the query states
    int chunkDelayMs = 0;
};

// What a query needs to know of a package; file is the key of its entry in Impl::files.
struct OfflinePackageTask {
    int64_t id = 0;
    int64_t storeId = 0;
    bool withEnterprise = false;
    std::string file;
    // Queries answered so far; the link is held back until this reaches emptyUrlQueries.
    int queries = 0;
    int emptyUrlQueries = 0;
};

}  // namespace

struct OfflinePackageStandIn::Impl {
    // Filled by load and only read afterwards, hence used without the mutex.
    std::map<int64_t, int64_t> enterpriseOfStore;
    mutable std::mutex mutex;
    Script script;
    Counts counts;
    int64_t taskIds = 0;
    std::map<std::string, OfflinePackageTask> tasks;  // by package id
    // By file name. Each task has its file here: create adds the two under one lock and
    // dropOlderPackages removes them together, and query follows the pointer relying on that.
    std::map<std::string, std::shared_ptr<const OfflinePackageFile>> files;

    bool create(const httplib::Request& req, httplib::Response& res);
    void dropOlderPackages(const OfflinePackageTask& task);
    bool query(const httplib::Request& req, httplib::Response& res);
    bool download(const httplib::Request& req, httplib::Response& res);
};

OfflinePackageStandIn::OfflinePackageStandIn() : d(std::make_unique<Impl>()) {}
OfflinePackageStandIn::~OfflinePackageStandIn() = default;

// Walks enterprises, their companyList and the stores in it, keeping just which enterprise a store
// belongs to. Parts of another shape are skipped; only a file that is no JSON list fails, and a
// missing one leaves the map empty, so that no create is answered here.
bool OfflinePackageStandIn::load(const fs::path& companiesFile) {
    const auto in = readSeedBytes(companiesFile);
    if (!in) return true;
    const auto enterprises = OfflinePackageJson::parse(*in, nullptr, false);
    if (!enterprises.is_array()) return false;
    for (const auto& enterprise : enterprises) {
        if (!enterprise.is_object() || !enterprise.value("id", OfflinePackageJson()).is_number_integer())
            continue;
        const int64_t enterpriseId = enterprise["id"].get<int64_t>();
        const auto companies = enterprise.value("companyList", OfflinePackageJson());
        if (!companies.is_array()) continue;
        for (const auto& company : companies) {
            const auto stores =
                company.is_object() ? company.value("stores", OfflinePackageJson()) : OfflinePackageJson();
            if (!stores.is_array()) continue;
            for (const auto& store : stores) {
                if (store.is_object() && store.value("id", OfflinePackageJson()).is_number_integer())
                    d->enterpriseOfStore[store["id"].get<int64_t>()] = enterpriseId;
            }
        }
    }
    return true;
}

// False leaves the request to other routes. The handlers return it too, for an unknown store,
// package or file name.
bool OfflinePackageStandIn::serve(const httplib::Request& req, httplib::Response& res) {
    if (req.method == "POST" && req.path == kOfflineCreatePath) return d->create(req, res);
    if (req.method == "POST" && req.path == kOfflineQueryPath) return d->query(req, res);
    if ((req.method == "GET" || req.method == "HEAD") && req.path.rfind(kOfflineFilePrefix, 0) == 0)
        return d->download(req, res);
    return false;
}

// Applies from the next create on; packages already made keep the delay and the number of empty
// links they were given.
void OfflinePackageStandIn::setScript(Script script) {
    std::lock_guard lock(d->mutex);
    d->script = std::move(script);
}

OfflinePackageStandIn::Counts OfflinePackageStandIn::counts() const {
    std::lock_guard lock(d->mutex);
    return d->counts;
}

bool OfflinePackageStandIn::Impl::create(const httplib::Request& req, httplib::Response& res) {
    const auto body = OfflinePackageJson::parse(req.body, nullptr, false);
    if (!body.is_object() || !body.value("storeId", OfflinePackageJson()).is_number_integer()) return false;
    const int64_t storeId = body["storeId"].get<int64_t>();
    const auto enterprise = enterpriseOfStore.find(storeId);
    if (enterprise == enterpriseOfStore.end()) return false;
    bool withEnterprise = false;
    // Without a dbType list, or with one that does not name "enterprise", the package holds the
    // store database alone.
    const auto types = body.value("dbType", OfflinePackageJson());
    if (types.is_array()) {
        for (const auto& type : types) withEnterprise = withEnterprise || type == "enterprise";
    }

    // A copy, because the build below runs without the lock and the script may be replaced
    // meanwhile.
    Script now;
    OfflinePackageTask task;
    {
        std::lock_guard lock(mutex);
        ++counts.creates;
        // A positive number refuses that many creates and counts down: 2 refuses two and lets the
        // third through. A negative number is left as it is and refuses until a new script is set.
        // Refused creates are counted too.
        if (script.failedCreates != 0) {
            if (script.failedCreates > 0) --script.failedCreates;
            res.set_content(offlinePackageEnvelope("500", "the package could not be prepared", nullptr),
                            kOfflineJsonType);
            return true;
        }
        now = script;
        task.id = ++taskIds;
    }
    task.storeId = storeId;
    task.withEnterprise = withEnterprise;
    task.emptyUrlQueries = now.emptyUrlQueries;
    task.file = "package-" + std::to_string(task.id) + ".zip";
    // With no prefix, store 7 and task 3 give the package id "PK-7-3" and the file
    // "package-3.zip".
    const std::string packageId =
        now.packageIdPrefix + "PK-" + std::to_string(storeId) + "-" + std::to_string(task.id);

    static const std::string kOutside = "outside";
    // Holds pointers to the contents, so that large databases are not copied; the texts must
    // outlive makeOfflineZip. The enterprise database, when asked for, comes first and is
    // therefore the entry that damageOfflineZip hits.
    std::vector<std::pair<std::string, const std::string*>> entries;
    if (withEnterprise) {
        entries.emplace_back("enterprise_" + std::to_string(enterprise->second) + ".db",
                             &offlineDatabase(true, enterprise->second, 0));
    }
    entries.emplace_back("store_" + std::to_string(storeId) + ".db",
                         &offlineDatabase(false, storeId, now.minimumStoreBytes));
    // The entry's name points out of the folder the package is unpacked into.
    if (now.package == Package::escapingEntry) entries.emplace_back("../x", &kOutside);
    auto file = std::make_shared<OfflinePackageFile>();
    file->path = file->scratch.path / "package.zip";
    makeOfflineZip(entries, file->path);
    if (now.package == Package::damaged) damageOfflineZip(file->path);
    std::error_code sized;
    file->size = std::size_t(fs::file_size(file->path, sized));
    // Taken after the damage, so a damaged package still matches its digest and fails only on
    // unpacking. The wrong digest is the opposite case: an intact zip that does not match.
    file->md5 = offlinePackageMd5(file->path, now.package == Package::wrongMd5 ? "other" : "");
    file->chunkDelayMs = now.chunkDelayMs;

    OfflinePackageJson info = OfflinePackageJson::object();
    info["id"] = task.id;
    info["packageId"] = packageId;
    info["packageStatus"] = "1";
    info["enterpriseId"] = enterprise->second;
    info["storeId"] = storeId;
    {
        std::lock_guard lock(mutex);
        // Has to come before the new task is stored, since that one has the same store and kind
        // and would be dropped as well.
        dropOlderPackages(task);
        files[task.file] = std::move(file);
        tasks[packageId] = task;
    }
    res.set_content(offlinePackageEnvelope("1", "success", std::move(info)), kOfflineJsonType);
    return true;
}

// A store's new package replaces its older ones of the same databases, as on a real server: a long
// run of tasks keeps one package per store and kind. A download under way keeps its bytes until it
// ends.
void OfflinePackageStandIn::Impl::dropOlderPackages(const OfflinePackageTask& task) {
    for (auto it = tasks.begin(); it != tasks.end();) {
        if (it->second.storeId != task.storeId || it->second.withEnterprise != task.withEnterprise) {
            ++it;
            continue;
        }
        files.erase(it->second.file);
        // erase returns the next element; the erased iterator may not be advanced.
        it = tasks.erase(it);
    }
}

bool OfflinePackageStandIn::Impl::query(const httplib::Request& req, httplib::Response& res) {
    const auto body = OfflinePackageJson::parse(req.body, nullptr, false);
    if (!body.is_object() || !body.value("packageId", OfflinePackageJson()).is_string()) return false;
    const std::string packageId = body["packageId"].get<std::string>();
    OfflinePackageTask task;
    std::string md5;
    {
        std::lock_guard lock(mutex);
        const auto found = tasks.find(packageId);
        if (found == tasks.end()) return false;
        ++counts.queries;
        // Copied before the count goes up, so it holds the number of earlier queries. With
        // emptyUrlQueries at 2, the first two queries see 0 and 1 and get no link, and the third
        // sees 2 and gets it; at 0 the first one does.
        task = found->second;
        ++found->second.queries;
        md5 = files[task.file]->md5;
    }
    const bool ready = task.queries >= task.emptyUrlQueries;
    OfflinePackageJson info = OfflinePackageJson::object();
    info["id"] = task.id;
    info["packageId"] = packageId;
    info["packageStatus"] = ready ? "2" : "1";
    // Built from the request's Host header, so the link leads back to the address the caller used.
    info["downloadUrl"] =
        ready ? "http://" + req.get_header_value("Host") + kOfflineFilePrefix + task.file : "";
    info["storeId"] = task.storeId;
    if (ready) info["fileMd5"] = md5;
    res.set_content(offlinePackageEnvelope("1", "success", std::move(info)), kOfflineJsonType);
    return true;
}

bool OfflinePackageStandIn::Impl::download(const httplib::Request& req, httplib::Response& res) {
    std::shared_ptr<const OfflinePackageFile> file;
    {
        std::lock_guard lock(mutex);
        // What follows the prefix is looked up as a key and not opened as a path:
        // "/offline/package-3.zip" finds "package-3.zip".
        const auto found = files.find(req.path.substr(std::string(kOfflineFilePrefix).size()));
        if (found == files.end()) return false;
        // Counts requests rather than complete files, so a package fetched in four ranges adds
        // four.
        ++counts.downloads;
        file = found->second;
    }
    // The library would answer ranges by itself without clamping the last one to the file's end.
    const std::string range = req.get_header_value("Range");
    // With the parsed ranges gone, the library does not cut the part selected below a second time.
    const_cast<httplib::Request&>(req).ranges.clear();
    res.set_header("Accept-Ranges", "bytes");
    const std::size_t size = file->size;
    std::size_t first = 0;
    std::size_t length = size;
    if (!range.empty()) {
        // one range "bytes=first-" or "bytes=first-last"
        const auto dash = range.find('-');
        // The last byte's position, inclusive, and the upper limit for the one asked for. With
        // 1000 bytes, "bytes=900-4999" and "bytes=900-" both give 900 to 999, a length of 100 and
        // the header "bytes 900-999/1000".
        std::size_t last = size == 0 ? 0 : size - 1;
        try {
            if (range.rfind("bytes=", 0) != 0 || dash == std::string::npos)
                throw std::invalid_argument(range);
            // stoull throws when there are no digits, so "bytes=-500" is answered with 416 by the
            // handler below, like a header of another form.
            first = std::stoull(range.substr(6, dash - 6));
            if (dash + 1 < range.size())
                last = std::min<std::size_t>(last, std::stoull(range.substr(dash + 1)));
        } catch (const std::exception&) {
            res.status = 416;
            return true;
        }
        // Asking to go on from the very end lands here: with 1000 bytes, "bytes=1000-" gets 416
        // and the size. An empty file has no range to give at all.
        if (first >= size || first > last) {
            res.status = 416;
            res.set_header("Content-Range", "bytes */" + std::to_string(size));
            return true;
        }
        length = last - first + 1;
        res.status = 206;
        res.set_header("Content-Range", "bytes " + std::to_string(first) + "-" + std::to_string(last) + "/" +
                                            std::to_string(size));
    }
    // The library calls the provider after this method has returned, so it captures the package by
    // shared_ptr, which keeps the folder on disk even if a newer package replaces it. Stream and
    // buffer are behind shared_ptr as well, because the closure must be copyable and an ifstream
    // is not.
    res.set_content_provider(
        length, "application/zip",
        [file, first, in = std::make_shared<std::ifstream>(file->path, std::ios::binary),
         block = std::make_shared<std::string>()](std::size_t offset, std::size_t left,
                                                  httplib::DataSink& sink) {
            // Waits before each block of at most 64 KiB: a part of 1 MiB takes at least 16 waits.
            if (file->chunkDelayMs > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(file->chunkDelayMs));
            block->resize(std::min<std::size_t>(64 * 1024, left));
            // offset counts from the start of the answer, not of the file: for a range from 900,
            // offset 0 reads at 900.
            in->seekg(std::streamoff(first + offset));
            // The block is never larger than what is left, so a short read means the file could
            // not be read; false breaks off the transfer.
            if (!in->read(block->data(), std::streamsize(block->size()))) return false;
            return sink.write(block->data(), block->size());
        });
    return true;
}

}  // namespace devserver
