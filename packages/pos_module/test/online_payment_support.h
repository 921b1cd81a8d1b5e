#pragma once

// What the online payment tests share: a clock that runs in test time, the dev server's payment
// ledger read back over HTTP, and a payment request for a scripted customer number.

#include "data_module/src/vo/pay_online_vo.h"
#include "pos_module/src/screen/online_payment/bloc/online_payment_clock.h"
#include "tests/support/event_wait.h"
#include "tools/devserver/dev_server.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QCoro/QCoroTimer>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace pos_module::testing {

// Time moves only when the bloc waits: each wait adds its duration at once. While `holding`, a
// wait stays pending until the test lets it go.
class OnlinePaymentTestClock {
public:
    OnlinePaymentClock clock() {
        return {[this] { return now; }, [this](std::chrono::milliseconds d) { return waitFor(this, d); }};
    }
    void advance(std::chrono::microseconds by) { now += by; }

    OnlinePaymentClock::TimePoint now{std::chrono::hours(1)};
    int waits = 0;
    bool holding = false;

private:
    static QCoro::Task<> waitFor(OnlinePaymentTestClock* clock, std::chrono::milliseconds duration) {
        clock->now += duration;
        ++clock->waits;
        do {
            co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        } while (clock->holding);
    }
};

// Runs the event loop until `done` or 15 s of real time have passed.
inline bool onlinePaymentSpinUntil(const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 15000) return false;
        pavu_test::awaitEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // closed dialogs go
    }
    return true;
}

// The ledger entry of one business number, read through the dev server's own endpoint; null when
// the server never heard of it.
inline nlohmann::ordered_json onlinePaymentLedgerOf(const devserver::DevServer& server,
                                                    const std::string& number) {
    httplib::Client client(server.origin());
    const auto answer = client.Get("/__dev/onlinePayments");
    if (!answer || answer->status != 200) {
        ADD_FAILURE() << "the ledger cannot be read";
        return nullptr;
    }
    const auto body = nlohmann::ordered_json::parse(answer->body);
    for (const auto& entry : body["info"])
        if (entry["businessNumber"] == number) return entry;
    return nullptr;
}

inline data_module::PayOnlineVo onlinePaymentRequest(std::string businessNumber, std::string payAccount) {
    return {.retailerId = 311,
            .businessNumber = std::move(businessNumber),
            .customerId = 4001,
            .payTypeId = 12,
            .payTypeValue = "M-Pesa",
            .payTypeChannelId = 1201,
            .payTypeChannelValue = "M-Pesa Till",
            .payAccountType = 1,
            .mobileCode = "254",
            .payAccount = std::move(payAccount),
            .accountName = std::nullopt,
            .payAmount = "150.5"};
}

}  // namespace pos_module::testing
