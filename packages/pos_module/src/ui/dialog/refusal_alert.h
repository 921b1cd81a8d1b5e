#pragma once

#include <QString>

namespace pos_module {

// A refusal the cashier must act on (a tender a method can't take, a missing customer): a dialog
// with the message and "Got it" that stays until dismissed, the message read out as an alert when
// it opens; the focus goes back where it was after. An empty message shows nothing.
void showRefusalAlert(const QString& message);

}  // namespace pos_module
