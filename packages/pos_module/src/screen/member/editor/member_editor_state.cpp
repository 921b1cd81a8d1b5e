#include "pos_module/src/screen/member/editor/member_editor_state.h"

#include <nlohmann/json.hpp>

#include <QStringList>

namespace pos_module {

namespace {

QString memberEditorCountryText(const service_module::OpenCountry& country) {
    return QStringLiteral("OpenCountry(id: %1, name: %2, countryCode: %3, mobileCode: %4)")
        .arg(country.id)
        .arg(country.name, country.countryCode, country.mobileCode);
}

}  // namespace

QString MemberEditorState::toString() const {
    QStringList levels;
    for (const auto& level : memberLevels) levels << QString::fromStdString(level.toJson().dump());
    QStringList countries;
    for (const auto& country : countryList) countries << memberEditorCountryText(country);
    const QString flag = showAllowPartPayment
                             ? (*showAllowPartPayment ? QStringLiteral("true") : QStringLiteral("false"))
                             : QStringLiteral("null");
    return QStringLiteral("MemberEditorState(member: ") + QString::fromStdString(member.toJson().dump()) +
           QStringLiteral(", memberLevels: [") + levels.join(QStringLiteral(", ")) +
           QStringLiteral("], countryList: [") + countries.join(QStringLiteral(", ")) +
           QStringLiteral("], showAllowPartPayment: ") + flag + QStringLiteral(")");
}

}  // namespace pos_module
