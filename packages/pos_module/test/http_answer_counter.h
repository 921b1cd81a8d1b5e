#pragma once

#include "zq_http_kit/test/request_tally.h"

namespace pos_module::testing {

// Counts the requests an ApiService starts and the answers (or failures) it has taken in: the
// caller of a request gets its answer in the same turn as the count moves.
using HttpAnswerCounter = zq_http_kit::testing::RequestTally;

}  // namespace pos_module::testing
