#pragma once

// Whether a visit may be signed in or out from where the salesman stands: the visit rule's
// presence setting ("isWhetherStore": 1 required, 0 advised, else not judged), its limit in
// metres, the customer's and the salesman's coordinates and the measured distance in kilometres.
// Each check names the next step; the visit page carries it out.

#include <QString>

#include <optional>
#include <string>

namespace erp_module {

enum class VisitSignStepKind {
    proceed,             // punch at once
    measure,             // ask the distance, then judge it
    confirmThenProceed,  // "Tip" with `text`; Confirm punches
    anomalyThenNotes,    // the location-anomaly dialog; Confirm opens the notes page with `text`
    confirmThenAddress,  // "Tip" with `text`; Confirm opens the customer's address page
    refuse,              // toast `text`, send nothing
};

struct VisitSignStep {
    VisitSignStepKind kind = VisitSignStepKind::proceed;
    QString text;       // the dialog's message, the toast, or the notes page's warning
    QString firstLine;  // the anomaly dialog's first line (an address), may be empty
    bool showMap = false;
    QString confirmTitle;  // the anomaly dialog's Confirm caption; empty: "Confirm"

    bool operator==(const VisitSignStep&) const = default;
};

struct VisitSignRule {
    int64_t isWhetherStore = 0;
    std::string limit;  // metres as text
};

namespace VisitUtils {

// The limit as a number: anything that is no number counts as 0.
double visitLimitMetres(const std::string& limit);
// "Distance to customer location exceeds  0.5 km" for a limit of 500.
QString distanceWarning(const std::string& limit);

VisitSignStep checkBeforeSignIn(const VisitSignRule& rule, const std::string& customerLat,
                                const std::string& customerLng, const std::string& lat,
                                const std::string& lng);
// An absent distance is no measurement: with presence required it counts as a missing position.
VisitSignStep judgeSignInDistance(const VisitSignRule& rule, std::optional<double> distanceKm,
                                  const std::string& address);
VisitSignStep checkSignOutLocation(const VisitSignRule& rule, const std::string& lat, const std::string& lng);
VisitSignStep judgeSignOutDistance(const VisitSignRule& rule, std::optional<double> distanceKm);

}  // namespace VisitUtils

}  // namespace erp_module
