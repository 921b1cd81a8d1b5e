#pragma once

#include <QByteArray>

namespace user_module {

// The page the browser shows after a desktop sign-in handed its result to the application.
QByteArray signInCompletePage();

}  // namespace user_module
