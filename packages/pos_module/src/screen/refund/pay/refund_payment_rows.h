#pragma once

#include "pos_module/src/screen/refund/view/refund_points_card.h"

namespace pos_module {

class DefaultPaymentView;
class RefundPayBloc;
struct RefundPayState;

// The rows both refund payment layouts show above the payment lines, each in its own place.

// The sale's own payments, when the refund goes back the way the sale was paid; null otherwise or
// when the sale has none.
DefaultPaymentView* refundOriginalPaymentsView(const RefundPayBloc& bloc);

// The points the refund moves; `mobile` for the narrow look.
RefundPointsCard::Params refundPointsOf(const RefundPayState& state, bool mobile);

}  // namespace pos_module
