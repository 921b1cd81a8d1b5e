/*
 * Loads JSON for the tests from text or from the dev server's seed directory and inspects the maps
 * that records write.
 */
#include "erp_json_support.h"

#include "tools/devserver/dev_server.h"

#include <fstream>
#include <sstream>

namespace erp_module::test {

Json parseJson(const std::string& text) {
    return Json::parse(text);
}

Json seedJson(const std::string& file) {
    // A file that cannot be opened leaves the text empty, and parsing then throws.
    std::ifstream in(devserver::DevServer::defaultSeedDir() / file);
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str());
}

std::vector<std::string> keysOf(const Json& map) {
    std::vector<std::string> keys;
    for (const auto& item : map.items()) keys.push_back(item.key());
    return keys;
}

bool allNull(const Json& map) {
    for (const auto& item : map.items())
        if (!item.value().is_null()) return false;
    return true;
}

}  // namespace erp_module::test
