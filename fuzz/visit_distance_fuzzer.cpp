// The visit's distance answer: read as JSON or as the text it holds, then judged by the sign-in
// and sign-out rules of each presence kind.
#include "core_base/generated/l10n/l10n.h"
#include "erp_module/src/visit/api/erp_visit_process_api.h"
#include "erp_module/src/visit/vo/visit_sign_rules.h"
#include "fuzz/fuzz_input.h"
#include "zq_json_kit/src/json_depth.h"

#include <nlohmann/json.hpp>

#include <QCoreApplication>

#include <memory>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // the judgements' texts come from the message tables
    static auto app = std::make_unique<QCoreApplication>(*argc, *argv);
    core_module::S::load(core_module::intl::Locale("en"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = pavu_fuzz::textOf(data, size);
    std::optional<double> distances[2];
    pavu_fuzz::tolerating([&] {
        const auto value = zq_json_kit::parseJsonText(text);
        if (!value.is_discarded()) distances[0] = erp_module::readVisitDistance(value);
        distances[1] = erp_module::readVisitDistance(zq_json_kit::Json(std::string(text)));
    });
    for (const auto& distance : distances)
        for (const int64_t presence : {0, 1, 2}) {
            const erp_module::VisitSignRule rule{presence, "500"};
            (void)erp_module::VisitUtils::judgeSignInDistance(rule, distance, "address");
            (void)erp_module::VisitUtils::judgeSignOutDistance(rule, distance);
        }
    return 0;
}
