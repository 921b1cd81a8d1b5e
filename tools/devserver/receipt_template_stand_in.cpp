#include "tools/devserver/receipt_template_stand_in.h"
#include "tools/devserver/seed_file.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

namespace devserver {

namespace {

using TemplateJson = nlohmann::ordered_json;

constexpr const char* kTemplatePath = "/api/base/printConfig/getConfigByType";
constexpr const char* kCompanyHeader = "company_id";
constexpr const char* kCompanyFields[] = {"companyName", "companyPhone", "companyEmail", "companyAddress"};

std::string templateText(const TemplateJson& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return std::to_string(value.get<int64_t>());
    return {};
}

}  // namespace

bool ReceiptTemplateStandIn::load(const std::filesystem::path& file) {
    const auto bytes = readSeedBytes(file);
    if (!bytes) return true;
    const auto enterprises = TemplateJson::parse(*bytes, nullptr, false);
    if (!enterprises.is_array()) return false;
    for (const auto& enterprise : enterprises) {
        if (!enterprise.is_object() || !enterprise.contains("companyList") ||
            !enterprise["companyList"].is_array())
            continue;
        for (const auto& company : enterprise["companyList"]) {
            if (!company.is_object()) continue;
            auto& fields =
                companies_[templateText(company.value("companyId", company.value("id", TemplateJson())))];
            for (const char* key : kCompanyFields)
                fields[key] = templateText(company.value(key, TemplateJson()));
        }
    }
    return true;
}

void ReceiptTemplateStandIn::amend(const httplib::Request& req, TemplateJson& info) const {
    if (req.path != kTemplatePath || !req.has_header(kCompanyHeader) || !info.is_object()) return;
    const auto company = companies_.find(req.get_header_value(kCompanyHeader));
    if (company == companies_.end() || !info.contains("templateValue") || !info["templateValue"].is_string())
        return;
    auto value = TemplateJson::parse(info["templateValue"].get<std::string>(), nullptr, false);
    if (!value.is_object() || !value.contains("company") || !value["company"].is_object()) return;
    for (const auto& [key, text] : company->second) {
        auto& field = value["company"][key];
        if (!field.is_object()) field = TemplateJson::object();
        field["value"] = text;
    }
    info["templateValue"] = value.dump(-1, ' ', false, TemplateJson::error_handler_t::replace);
}

}  // namespace devserver
