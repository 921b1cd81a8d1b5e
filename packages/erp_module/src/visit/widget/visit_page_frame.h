#pragma once

class QString;
class QVBoxLayout;
class QWidget;

namespace erp_module {

// The visit screens' frame on the page background: the app bar with the title, then the column
// the page fills (its body, its Submit bar).
QVBoxLayout* visitPageFrame(QWidget* page, const QString& title);
// A white card of a visit screen.
QWidget* visitPageCard(QWidget* content);

}  // namespace erp_module
