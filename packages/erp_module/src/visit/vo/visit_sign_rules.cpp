/*
 * Decides the next step of a visit's sign-in or sign-out in two stages: a check of the rule and
 * the coordinates, then, when that answers measure, a judgement of the distance the caller
 * obtained. The functions neither measure nor show anything; they return a step with its texts.
 * Distances come in kilometres and limits as text in metres, so both are brought to one unit here
 * before they are compared.
 */
#include "erp_module/src/visit/vo/visit_sign_rules.h"

#include "core_base/src/helper/string_ext.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/location/service/coordinate_text.h"

#include <algorithm>
#include <cmath>

namespace erp_module::VisitUtils {

namespace {

constexpr int64_t kVisitPresenceRequired = 1;
constexpr int64_t kVisitPresenceAdvised = 0;

VisitSignStep visitNoPosition() {
    const auto s = erp_module::ErpTexts::current();
    return {.kind = VisitSignStepKind::anomalyThenNotes,
            .text = s.cant_get_your_location(),
            .confirmTitle = s.additional_remarks()};
}

// A distance that is no number or infinite measures nothing: it counts as none. One of 0 or less
// is being at the customer.
std::optional<double> visitMeasured(std::optional<double> distanceKm) {
    // The finite test has to come first, because std::max(NaN, 0.0) would hand the NaN back.
    if (!distanceKm || !std::isfinite(*distanceKm)) return std::nullopt;
    return std::max(*distanceKm, 0.0);
}

// Farther than the limit, judged only for a positive distance and a given limit.
bool visitBeyond(const VisitSignRule& rule, double distanceKm) {
    // With a limit of "500", 0.5 km is 500 m and still within it, while 0.6 km is 600 m and
    // beyond. A limit that is no number counts as 0, which any positive distance exceeds; the
    // check stage answers refuse for such a rule before a distance is asked for.
    if (!(distanceKm > 0) || rule.limit.empty()) return false;
    return std::abs(distanceKm * 1000) > visitLimitMetres(rule.limit);
}

}  // namespace

double visitLimitMetres(const std::string& limit) {
    return toDoubleOrZero(std::optional<std::string>(limit));
}

QString distanceWarning(const std::string& limit) {
    const QString km = QString::fromStdString(coordinateText(visitLimitMetres(limit) / 1000));
    return core_module::StringExt::format(erp_module::ErpTexts::current().beyond_from_customer_location(),
                                          km);
}

VisitSignStep checkBeforeSignIn(const VisitSignRule& rule, const std::string& customerLat,
                                const std::string& customerLng, const std::string& lat,
                                const std::string& lng) {
    const auto s = erp_module::ErpTexts::current();
    const bool customerPlaced = !customerLat.empty() && !customerLng.empty();
    const bool positioned = !lat.empty() && !lng.empty();
    if (rule.isWhetherStore == kVisitPresenceRequired) {
        // The customer's address is tested before the salesman's position, so when both are
        // missing the step returned is the one about the address.
        if (!customerPlaced)
            return {.kind = VisitSignStepKind::confirmThenAddress,
                    .text = s.the_current_store_location_information_is_empty_cannt_sign_in()};
        if (!positioned) return visitNoPosition();
    } else {
        // Advised presence and any unknown setting come here, where a missing place only asks for
        // a confirmation.
        if (!customerPlaced)
            return {.kind = VisitSignStepKind::confirmThenProceed,
                    .text = s.the_current_store_location_information_is_empty()};
        if (!positioned)
            return {.kind = VisitSignStepKind::confirmThenProceed, .text = s.cant_get_your_location()};
    }
    // Reached only with both places known. An empty, zero, negative or non-numeric limit ends in
    // refuse, whatever the presence setting is.
    if (!rule.limit.empty() && visitLimitMetres(rule.limit) > 0) return {.kind = VisitSignStepKind::measure};
    return {.kind = VisitSignStepKind::refuse, .text = s.cant_sign_in()};
}

VisitSignStep judgeSignInDistance(const VisitSignRule& rule, std::optional<double> distanceKm,
                                  const std::string& address) {
    distanceKm = visitMeasured(distanceKm);
    if (!distanceKm) {
        if (rule.isWhetherStore == kVisitPresenceRequired) return visitNoPosition();
        // The default step is proceed, so a failed measurement holds the sign-in back only when
        // presence is required.
        return {};
    }
    if (!visitBeyond(rule, *distanceKm)) return {};
    if (rule.isWhetherStore == kVisitPresenceRequired)
        return {.kind = VisitSignStepKind::anomalyThenNotes,
                .text = distanceWarning(rule.limit),
                .firstLine = QString::fromStdString(address),
                .showMap = true};
    if (rule.isWhetherStore == kVisitPresenceAdvised)
        return {.kind = VisitSignStepKind::confirmThenProceed,
                .text = erp_module::ErpTexts::current().not_arrived_the_store()};
    // Too far, but the setting is neither required nor advised, so the distance has no effect.
    return {};
}

VisitSignStep checkSignOutLocation(const VisitSignRule& rule, const std::string& lat,
                                   const std::string& lng) {
    // Sign-out is laxer than sign-in: an advised rule, which may ask for a confirmation on
    // arrival, lets the visit close without looking at position or limit.
    if (rule.isWhetherStore != kVisitPresenceRequired) return {};
    if (lat.empty() || lng.empty()) return visitNoPosition();
    if (!rule.limit.empty() && visitLimitMetres(rule.limit) > 0) return {.kind = VisitSignStepKind::measure};
    // a rule without a usable limit would leave the visit impossible to close, silently
    return {.kind = VisitSignStepKind::refuse, .text = erp_module::ErpTexts::current().cant_sign_in()};
}

VisitSignStep judgeSignOutDistance(const VisitSignRule& rule, std::optional<double> distanceKm) {
    if (rule.isWhetherStore != kVisitPresenceRequired) return {};
    distanceKm = visitMeasured(distanceKm);
    if (!distanceKm) return visitNoPosition();
    if (!visitBeyond(rule, *distanceKm)) return {};
    // The same dialog as at sign-in, but no address is passed in, so firstLine stays empty.
    return {
        .kind = VisitSignStepKind::anomalyThenNotes, .text = distanceWarning(rule.limit), .showMap = true};
}

}  // namespace erp_module::VisitUtils
