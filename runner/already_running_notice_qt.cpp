#include "runner/already_running_notice.h"

#include <QDialog>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct NoticeTexts {
    QLocale::Language language;
    const char* message;
    const char* ok;
};

// The languages the program speaks; the first is the fallback.
const NoticeTexts kNoticeTexts[] = {
    {QLocale::English,
     "PavuPOS is already running with the same data on this computer. Switch to its window.", "OK"},
    {QLocale::French,
     "PavuPOS est déjà ouvert avec les mêmes données sur cet ordinateur. Passez à sa fenêtre.", "OK"},
    {QLocale::Portuguese,
     "O PavuPOS já está aberto com os mesmos dados neste computador. Mude para a janela dele.", "OK"},
    {QLocale::Chinese, "PavuPOS 已在本机以相同的数据运行。请切换到它的窗口。", "确定"},
    {QLocale::Arabic, "PavuPOS يعمل بالفعل بالبيانات نفسها على هذا الجهاز. انتقل إلى نافذته.", "حسنًا"},
};

}  // namespace

AlreadyRunningTexts AlreadyRunningTextsFor(const QLocale& locale) {
    const NoticeTexts* chosen = &kNoticeTexts[0];
    for (const auto& texts : kNoticeTexts)
        if (texts.language == locale.language()) chosen = &texts;
    return {QString::fromUtf8(chosen->message), QString::fromUtf8(chosen->ok)};
}

std::unique_ptr<QDialog> MakeAlreadyRunningNotice(const QLocale& locale) {
    const AlreadyRunningTexts texts = AlreadyRunningTextsFor(locale);
    auto notice = std::make_unique<QDialog>();
    notice->setObjectName(QStringLiteral("AlreadyRunningNotice"));
    notice->setWindowTitle(QStringLiteral("PavuPOS"));
    notice->setLayoutDirection(locale.textDirection());
    notice->setMinimumWidth(360);
    auto* column = new QVBoxLayout(notice.get());
    auto* message = new QLabel(texts.message, notice.get());
    message->setObjectName(QStringLiteral("AlreadyRunningMessage"));
    message->setWordWrap(true);
    column->addWidget(message);
    auto* ok = new QPushButton(texts.ok, notice.get());
    ok->setObjectName(QStringLiteral("AlreadyRunningOkButton"));
    ok->setAccessibleName(texts.ok);
    ok->setMinimumSize(88, 40);
    ok->setDefault(true);
    ok->setAutoDefault(true);
    QObject::connect(ok, &QPushButton::clicked, notice.get(), &QDialog::accept);
    column->addWidget(ok, 0, Qt::AlignRight);
    ok->setFocus();
    return notice;
}

void ShowAlreadyRunningNotice() {
    const auto notice = MakeAlreadyRunningNotice(QLocale::system());
    notice->show();
    notice->raise();
    notice->activateWindow();
    notice->exec();
}

QString CannotLockMessage(const QString& folder) {
    return QStringLiteral(
               "PavuPOS cannot lock its data folder %1, so it does not open it: another PavuPOS "
               "might be using the same data. Check that the folder can be written and start "
               "PavuPOS again.")
        .arg(folder);
}

void ShowCannotLockNotice(const QString& folder) {
    const auto notice = MakeAlreadyRunningNotice(QLocale::system());
    if (auto* message = notice->findChild<QLabel*>(QStringLiteral("AlreadyRunningMessage")))
        message->setText(CannotLockMessage(folder));
    notice->setObjectName(QStringLiteral("CannotLockNotice"));
    notice->show();
    notice->raise();
    notice->activateWindow();
    notice->exec();
}
