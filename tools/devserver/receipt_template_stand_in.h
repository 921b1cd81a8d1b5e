#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <map>
#include <string>

namespace httplib {
struct Request;
}  // namespace httplib

namespace devserver {

// The receipt templates (GET /api/base/printConfig/getConfigByType) name the company the request's
// "company_id" header chose: its name, phone, e-mail and address from <seed>/company_pos_store.json
// replace the template's. A company the seed does not hold keeps the template as it is.
class ReceiptTemplateStandIn {
public:
    // False for a file that is not a JSON list; a missing file means no companies.
    bool load(const std::filesystem::path& file);
    void amend(const httplib::Request& req, nlohmann::ordered_json& info) const;

private:
    std::map<std::string, std::map<std::string, std::string>> companies_;  // fields by company id
};

}  // namespace devserver
