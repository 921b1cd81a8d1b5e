#pragma once

#include <QString>

#include <memory>

class QDialog;
class QLocale;

// What a second start shows while another PavuPOS holds the same data folder: it stops before
// anything of that folder is opened, and the user learns why no new window came.
struct AlreadyRunningTexts {
    QString message;
    QString ok;
};

// In the user's language among the program's own (English when none of them).
AlreadyRunningTexts AlreadyRunningTextsFor(const QLocale& locale);

// The notice, not shown yet: the message and one "OK" button that closes it.
std::unique_ptr<QDialog> MakeAlreadyRunningNotice(const QLocale& locale);

// Shows the notice in front until the user closes it.
void ShowAlreadyRunningNotice();

// What a start shows when no lock can be taken on its data folder (`folder`): it stops before
// opening any of that folder's data, since another program might be using it unseen.
QString CannotLockMessage(const QString& folder);
void ShowCannotLockNotice(const QString& folder);
