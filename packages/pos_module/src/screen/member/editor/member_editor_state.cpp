/*
 * Renders the member editor's state as text, handing the shared state writer one converter for
 * each record type the state's fields hold.
 */
#include "pos_module/src/screen/member/editor/member_editor_state.h"

#include "core_base/src/bloc/state_text.h"

#include <nlohmann/json.hpp>

namespace pos_module {

namespace {

// The three texts go into one arg() call, which fills %2 to %4 in a single pass, so a percent
// sequence inside a name is not taken for a placeholder.
QString memberEditorCountryText(const service_module::OpenCountry& country) {
    return QStringLiteral("OpenCountry(id: %1, name: %2, countryCode: %3, mobileCode: %4)")
        .arg(country.id)
        .arg(country.name, country.countryCode, country.mobileCode);
}

}  // namespace

QString MemberEditorState::toString() const {
    return core_module::stateText(
        *this,
        core_module::StateWords{
            [](const data_module::MemberEntity& m) { return QString::fromStdString(m.toJson().dump()); },
            [](const data_module::LevelEntity& l) { return QString::fromStdString(l.toJson().dump()); },
            [](const service_module::OpenCountry& country) { return memberEditorCountryText(country); }});
}

}  // namespace pos_module
