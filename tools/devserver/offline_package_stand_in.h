#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace devserver {

// The offline package flow for the stores of <seed>/company_pos_store.json:
//   POST /api/pos/posOfflineSyncTask/createTask        {"storeId", "dbType"} of a seeded store:
//                                                      a new task {"packageId", "storeId", ...}
//   POST /api/pos/posOfflineSyncTask/queryByPackageId  {"packageId"} of a task made here: its
//                                                      "downloadUrl" and "fileMd5" once ready
//   GET  /offline/<file>                               the package, served in ranges
// A package is kept on disk, as a server keeps it, and read from there for each range asked.
// Only a store's latest task and package of each kind (with or without the enterprise file) are
// kept: a new task replaces the older ones.
// The package is a zip of "enterprise_<id>.db" (when "dbType" lists "enterprise") and
// "store_<id>.db", real SQLite files made with the data module's tables on first use. Requests
// for other stores or package ids are left to the seed routes.
class OfflinePackageStandIn {
public:
    enum class Package {
        good,
        wrongMd5,       // "fileMd5" is not the digest of the file served
        damaged,        // the digest matches, a stored entry's bytes do not match its CRC
        escapingEntry,  // an extra entry "../x"
    };

    // How the next tasks behave; tests change it between runs.
    struct Script {
        int emptyUrlQueries = 0;  // the first N queries of each task answer an empty URL
        int failedCreates = 0;    // the first N creations answer an error envelope; -1: every one
        Package package = Package::good;
        std::string packageIdPrefix;        // put before each new package id, e.g. "../"
        std::size_t minimumStoreBytes = 0;  // the store database grows to at least this size
        int chunkDelayMs = 0;               // pause before each 64 KiB of the package
    };

    struct Counts {
        int creates = 0;
        int queries = 0;
        int downloads = 0;  // requests of a package file, HEAD included
    };

    OfflinePackageStandIn();
    ~OfflinePackageStandIn();
    OfflinePackageStandIn(const OfflinePackageStandIn&) = delete;
    OfflinePackageStandIn& operator=(const OfflinePackageStandIn&) = delete;

    // Reads the seeded enterprises and stores; a missing file means none.
    bool load(const std::filesystem::path& companiesFile);
    // True when the request belonged to this flow (and is answered).
    bool serve(const httplib::Request& req, httplib::Response& res);

    void setScript(Script script);
    Counts counts() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace devserver
