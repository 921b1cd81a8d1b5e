#pragma once

#include "core_module/src/router/app_router.h"
#include "core_module/src/router/route_args.h"
#include "pos_module/src/screen/refund/mto/mto_refund_preparation.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

namespace pos_module {

class MtoRefundPreparationView;

// The arguments of "MtoRefundPreparationRoute": the draft to answer.
struct MtoRefundPreparationRouteArgs : core_module::NamedRouteArgs<"MtoRefundPreparationRouteArgs", false> {
    explicit MtoRefundPreparationRouteArgs(MtoRefundPreparationDraft preparation)
        : draft(std::move(preparation)) {}
    MtoRefundPreparationDraft draft;
    // "MtoRefundPreparationRouteArgs{key: null, draft: Instance of 'MtoRefundPreparationDraft'}"
    QString toString() const override;
};

inline constexpr const char* kMtoRefundPreparationRouteName = "MtoRefundPreparationRoute";

core_module::PageRouteInfo mtoRefundPreparationRoute(MtoRefundPreparationRouteArgs args);
// The "MtoRefundPreparationRoute" row of the POS route table.
core_module::RouteDeclaration mtoRefundPreparationRouteDeclaration();

// The full-page host of the preparation screen. It finishes exactly once: the first of Continue,
// Cancel, its back control or the back key decides the outcome, and the page pops with it right
// after the current update; later requests are ignored.
class MtoRefundPreparationPage : public QWidget {
    Q_OBJECT
public:
    struct Options {
        // Pops the page with the outcome; the navigator's pop when not given.
        std::function<void(MtoRefundPreparationOutcome)> pop;
    };

    explicit MtoRefundPreparationPage(MtoRefundPreparationDraft draft, Options options = {},
                                      QWidget* parent = nullptr);

    MtoRefundPreparationView* view() const { return view_; }
    const MtoRefundPreparationDraft& latestDraft() const { return latest_; }
    bool isClosing() const { return closing_; }

    void finish(MtoRefundPreparationOutcome outcome);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Options options_;
    MtoRefundPreparationDraft latest_;
    MtoRefundPreparationView* view_ = nullptr;
    bool closing_ = false;
};

}  // namespace pos_module
