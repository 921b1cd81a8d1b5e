#include "pos_module/src/screen/member/bloc/member_state.h"

#include "core_base/src/bloc/state_text.h"

#include <nlohmann/json.hpp>  // the records' JSON text

namespace pos_module {

QString memberTabStatusName(MemberTabStatus status) {
    switch (status) {
        case MemberTabStatus::info:
            return QStringLiteral("MemberTabStatus.info");
        case MemberTabStatus::record:
            return QStringLiteral("MemberTabStatus.record");
        case MemberTabStatus::pointRecord:
            return QStringLiteral("MemberTabStatus.pointRecord");
        case MemberTabStatus::coupon:
            return QStringLiteral("MemberTabStatus.coupon");
    }
    return {};
}

QString MemberState::toString() const {
    return core_module::stateText(
        *this, core_module::StateWords{core_module::StateMapsByEntry{}, core_module::StateRecordsAsJson{},
                                       [](MemberTabStatus tab) { return memberTabStatusName(tab); }});
}

}  // namespace pos_module
