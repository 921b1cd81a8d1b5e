// The notice of a second start, as the user meets it: in the language of the system, one button
// that closes it by mouse, Enter, Space or the accessibility interface.
#include "runner/already_running_notice.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QDialog>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

QPushButton* okOf(QDialog& notice) {
    return notice.findChild<QPushButton*>(QStringLiteral("AlreadyRunningOkButton"));
}

void pressAccessibly(QWidget* control) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    ASSERT_TRUE(accessible && accessible->actionInterface());
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

TEST(AlreadyRunningNotice, SpeaksTheSystemsLanguageAndFallsBackToEnglish) {
    struct Case {
        QLocale locale;
        const char* begins;
        const char* ok;
        Qt::LayoutDirection direction;
    };
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::Kenya), "PavuPOS is already running", "OK", Qt::LeftToRight},
        {QLocale(QLocale::French), "PavuPOS est déjà ouvert", "OK", Qt::LeftToRight},
        {QLocale(QLocale::Portuguese, QLocale::Brazil), "O PavuPOS já está aberto", "OK", Qt::LeftToRight},
        {QLocale(QLocale::Chinese), "PavuPOS 已在本机", "确定", Qt::LeftToRight},
        {QLocale(QLocale::Arabic), "PavuPOS يعمل", "حسنًا", Qt::RightToLeft},
        {QLocale(QLocale::Swahili), "PavuPOS is already running", "OK", Qt::LeftToRight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        const auto notice = MakeAlreadyRunningNotice(c.locale);
        const auto* message = notice->findChild<QLabel*>(QStringLiteral("AlreadyRunningMessage"));
        ASSERT_NE(message, nullptr);
        EXPECT_TRUE(message->text().startsWith(QString::fromUtf8(c.begins))) << message->text().toStdString();
        ASSERT_NE(okOf(*notice), nullptr);
        EXPECT_EQ(okOf(*notice)->text(), QString::fromUtf8(c.ok));
        EXPECT_EQ(okOf(*notice)->accessibleName(), QString::fromUtf8(c.ok));
        EXPECT_EQ(notice->layoutDirection(), c.direction);
    }
}

TEST(AlreadyRunningNotice, ItsButtonClosesItByEveryWayAndKeepsItsSizeAtANarrowWidth) {
    const std::function<void(QDialog&)> ways[] = {
        [](QDialog& notice) { QTest::mouseClick(okOf(notice), Qt::LeftButton); },
        [](QDialog& notice) { QTest::keyClick(okOf(notice), Qt::Key_Return); },
        [](QDialog& notice) { QTest::keyClick(okOf(notice), Qt::Key_Space); },
        [](QDialog& notice) { pressAccessibly(okOf(notice)); },
    };
    for (const auto& way : ways) {
        const auto notice = MakeAlreadyRunningNotice(QLocale(QLocale::French));
        notice->resize(420, notice->heightForWidth(420) > 0 ? notice->heightForWidth(420) : 200);
        notice->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(notice.get()));
        QPushButton* ok = okOf(*notice);
        EXPECT_GE(ok->height(), 40);
        EXPECT_LE(notice->width(), 420);
        EXPECT_TRUE(ok->hasFocus()) << "the only control takes the focus";
        way(*notice);
        // the accessible press clicks as the button's animation ends
        EXPECT_TRUE(QTest::qWaitFor([&] { return !notice->isVisible(); }, 10000));
        EXPECT_EQ(notice->result(), QDialog::Accepted);
    }
}

}  // namespace
