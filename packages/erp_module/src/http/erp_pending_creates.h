#pragma once

// The creates of ERP documents sent but not answered: kept on disk until the server's answer is
// known, so that a program ended between a save and its answer finds out at its next start what
// was booked instead of offering the document again.

#include <nlohmann/json.hpp>

#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace erp_module {

// One create sent with its request id: the body exactly as it went out, without the id.
struct ErpPendingCreate {
    std::string requestId;
    std::string path;
    nlohmann::ordered_json body;
    std::string savedAt;  // ISO time of the save, for the notice
};

// Pending creates by key (the document kind and the company it was saved in). The file holds the
// whole map and is written whole (beside it, then moved over it) at each change; a file that
// can't be read counts as empty.
class ErpPendingCreates {
public:
    // An empty path keeps them in memory only.
    explicit ErpPendingCreates(QString file = {});

    std::optional<ErpPendingCreate> find(const std::string& key) const;
    // Every one whose key starts with `prefix`, by key.
    std::vector<std::pair<std::string, ErpPendingCreate>> startingWith(const std::string& prefix) const;
    // False when the file could not be written (the create is still kept in memory).
    bool keep(const std::string& key, ErpPendingCreate create);
    void drop(const std::string& key);

    // The one in DI (the program registers one over programFile()), else a new one in memory.
    static std::shared_ptr<ErpPendingCreates> current();
    // "erp_pending_creates.json" in the program's data folder.
    static QString programFile();

private:
    bool write() const;

    QString file_;
    std::map<std::string, ErpPendingCreate> creates_;
};

}  // namespace erp_module
