#include "erp_json_support.h"

#include "tools/devserver/dev_server.h"

#include <fstream>
#include <sstream>

namespace erp_module::test {

Json parseJson(const std::string& text) {
    return Json::parse(text);
}

Json seedJson(const std::string& file) {
    std::ifstream in(devserver::DevServer::defaultSeedDir() / file);
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str());
}

}  // namespace erp_module::test
