#pragma once

#include "service_module/src/user/open_user.h"

#include <QString>
#include <QWidget>

#include <optional>

class QLineEdit;

namespace pos_module {

// The square that shows a country's flag from the static host, the picture replaced only when
// the address changes (nothing without a host).
class CountryFlagBox : public QWidget {
public:
    CountryFlagBox(int side, QWidget* parent);

    void follow(const std::optional<service_module::OpenCountry>& country);
    // The shown picture, named "flag".
    QWidget* picture() const { return picture_; }

private:
    int side_;
    QWidget* picture_ = nullptr;
    QString shownUrl_;
};

// The customer's number for an online method: digits only, named by its placeholder.
QLineEdit* customerNumberField(const QString& method, QWidget* parent);

}  // namespace pos_module
