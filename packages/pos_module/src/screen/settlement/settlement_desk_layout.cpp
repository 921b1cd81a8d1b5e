/*
 * Passes the parent to QWidget, keeps the given bloc and sets the object name.
 */
#include "pos_module/src/screen/settlement/settlement_desk_layout.h"

namespace pos_module {

SettlementDeskLayout::SettlementDeskLayout(SettlementPayBloc& bloc, QWidget* parent)
    : QWidget(parent), bloc_(bloc) {
    setObjectName(QStringLiteral("SettlementDeskLayout"));
}

}  // namespace pos_module
