/*
 * Supplies the default clock: steady time, and a QCoro timer wait that suspends the calling
 * coroutine without blocking the event loop.
 */
#include "pos_module/src/screen/online_payment/bloc/online_payment_clock.h"

#include <QCoro/QCoroTimer>

namespace pos_module {

namespace {

QCoro::Task<> onlinePaymentSleep(std::chrono::milliseconds duration) {
    co_await QCoro::sleepFor(duration);
}

}  // namespace

OnlinePaymentClock OnlinePaymentClock::system() {
    return {[] { return std::chrono::steady_clock::now(); }, &onlinePaymentSleep};
}

}  // namespace pos_module
