#pragma once

namespace pos_module {

// On the event bus: the members in the local database or their balances may have changed, so
// member views reload. Fired when the store database is connected and after a balance payment.
struct MemberRefreshEvent {};

}  // namespace pos_module
