// The country menu of the phone fields offscreen: search by name and by dialling code, the rows,
// the closed menu, a choice reported to the owner and the redraw when the owner sets it.
#include "user_module/src/presentation/widget/country_picker.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_module/src/ui/input/pavu_input_drop_menu.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace user_module {
namespace {

using data_module::CountryEntity;

// What was queued so far has run.
void pickerSettle() {
    pavu_test::drainPostedEvents();
}

// The country is built through fromJson, so a key left out of the literal leaves that field unset,
// which is how the tests get countries without a name or code.
CountryEntity pickerCountry(nlohmann::ordered_json json) {
    return CountryEntity::fromJson(json);
}

// Tests refer to these by position, so the order is part of the contract: index 1 is found by its
// code 44, index 4 has no codes and index 5 has a dialling code but no name. Append new countries
// at the end and adjust the expected counts of six.
std::vector<CountryEntity> pickerCountries() {
    return {
        pickerCountry({{"id", 1}, {"name", "Kenya"}, {"countryCode", "KE"}, {"mobileCode", "+254"}}),
        pickerCountry({{"id", 2}, {"name", "United Kingdom"}, {"countryCode", "GB"}, {"mobileCode", "+44"}}),
        pickerCountry({{"id", 3}, {"name", "Uganda"}, {"countryCode", "UG"}, {"mobileCode", "+256"}}),
        pickerCountry({{"id", 4}, {"name", "Turkmenistan"}, {"countryCode", "TM"}, {"mobileCode", "+993"}}),
        pickerCountry({{"id", 5}, {"name", "Nowhere"}}),
        pickerCountry({{"id", 6}, {"mobileCode", "+999"}}),
    };
}

class CountryPickerTest : public ::testing::Test {
protected:
    // Awaited so that the English texts are in place before a test builds a widget.
    void SetUp() override { pavu_test::await(core_module::S::load(core_module::intl::Locale("en"))); }
    // Deleting the window also deletes the picker, its child. The queue is drained afterwards,
    // while the fixture is still alive, because the picker's callback writes to the fixture
    // through the captured this.
    void TearDown() override {
        delete window;
        pickerSettle();
    }

    // The picker belongs to the window, so the returned pointer is valid until TearDown. Call it
    // once per test: a second call would replace the one window pointer that TearDown deletes.
    CountryPicker* place(std::optional<CountryEntity> chosen) {
        window = new QWidget;
        window->resize(480, 640);
        auto* picker =
            new CountryPicker({.countries = pickerCountries(),
                               .country = std::move(chosen),
                               .onChanged = [this](const CountryEntity& c) { reported.push_back(c); }},
                              window);
        picker->setGeometry(20, 20, 160, 40);
        window->show();
        pickerSettle();
        return picker;
    }

    // The menu view appears some event loop turns after show(), hence the wait. A timeout is
    // recorded as a non-fatal failure and null is returned, so callers assert on the result before
    // using it.
    core_module::DropMenuView* open(CountryPicker* picker) {
        picker->menu()->popup()->state()->show();
        EXPECT_TRUE(pavu_test::spinUntil([&] { return picker->menu()->menuView() != nullptr; }));
        return picker->menu()->menuView();
    }

    QPointer<QWidget> window;
    std::vector<CountryEntity> reported;
};

// Labels in menu order; a country without a name contributes an empty string, not a gap.
QStringList pickerShown(const core_module::DropMenuView& menu) {
    QStringList names;
    for (const auto& option : menu.menus()) names << option.label;
    return names;
}

// One menu stays open for all cases, so each search has to start from the full list and not from
// the previous result.
TEST_F(CountryPickerTest, SearchKeepsCountriesWhoseNameOrDiallingCodeContainsTheText) {
    auto* picker = place(std::nullopt);
    auto* menu = open(picker);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->searchBar(), nullptr);
    EXPECT_EQ(menu->menus().size(), 6);
    struct Case {
        const char* typed;
        QStringList names;
    };
    // The typed text is trimmed and matched without regard to case: "  +25 " becomes "+25" and
    // finds +254 and +256, while " AN" finds the "an" in Uganda and Turkmenistan. "99" matches
    // +993 and +999, the latter listed with an empty name. The empty text brings back all six.
    for (const auto& c : {
             Case{"25", {"Kenya", "Uganda"}},
             Case{"  +25 ", {"Kenya", "Uganda"}},
             Case{"ken", {"Kenya"}},
             Case{" AN", {"Uganda", "Turkmenistan"}},
             Case{"KINGDOM", {"United Kingdom"}},
             Case{"99", {"Turkmenistan", ""}},
             Case{"", {"Kenya", "United Kingdom", "Uganda", "Turkmenistan", "Nowhere", ""}},
             Case{"7", {}},
         }) {
        SCOPED_TRACE(c.typed);
        menu->search(QString::fromLatin1(c.typed));
        EXPECT_EQ(pickerShown(*menu), c.names);
    }
}

TEST_F(CountryPickerTest, RowsShowFlagNameAndCodeWithTwoBlanksForAMissingCode) {
    const auto countries = pickerCountries();
    auto* picker = place(countries[0]);
    auto* menu = open(picker);
    ASSERT_NE(menu, nullptr);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        auto* row = menu->row(i)->findChild<QWidget*>(QStringLiteral("countryPickerRow"));
        ASSERT_NE(row, nullptr);
        // Kenya was handed in as the chosen country, so just its row, the first, may carry the
        // mark.
        EXPECT_EQ(row->property("chosen").toBool(), i == 0);
        EXPECT_EQ(row->findChild<QLabel*>(QStringLiteral("countryPickerName"))->text(),
                  QString::fromStdString(countries[i].name.value_or("")));
    }
    EXPECT_EQ(menu->row(0)->findChild<QLabel*>(QStringLiteral("countryPickerRowCode"))->text(), "+254");
    // Index 4 has no dialling code, and the label then holds two blanks instead of being empty.
    EXPECT_EQ(menu->row(4)->findChild<QLabel*>(QStringLiteral("countryPickerRowCode"))->text(), "  ");

    // Just the end of the address is compared, which keeps the test independent of the configured
    // host. KE is lower-cased to ke; without a country code the file name shrinks to ".svg".
    EXPECT_TRUE(CountryPicker::flagUrl(countries[0]).endsWith("/common/flags/1x1/ke.svg"));
    EXPECT_TRUE(CountryPicker::flagUrl(countries[5]).endsWith("/common/flags/1x1/.svg"));
    EXPECT_EQ(CountryPicker::label(countries[5]), "");
}

// The picker doesn't adopt a choice by itself: it reports the country and goes on showing the old
// value until setCountry is called.
TEST_F(CountryPickerTest, ChoiceIsReportedAndShownOnlyOnceTheOwnerSetsIt) {
    const auto countries = pickerCountries();
    auto* picker = place(std::nullopt);
    EXPECT_EQ(picker->shownCode(), "");
    EXPECT_EQ(picker->shownFlagUrl(), "");

    auto* menu = open(picker);
    ASSERT_NE(menu, nullptr);
    // "44" leaves the United Kingdom as the first row, so row 0 is countries[1] here.
    menu->search(QStringLiteral("44"));
    QTest::mouseClick(menu->row(0), Qt::LeftButton);
    // The report may arrive after the click has returned, so the event loop runs until it does.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reported.empty(); }));
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], countries[1]);
    EXPECT_EQ(picker->shownCode(), "");

    picker->setCountry(reported[0]);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return picker->shownCode() == "+44"; }));
    EXPECT_TRUE(picker->shownFlagUrl().endsWith("/common/flags/1x1/gb.svg"));

    picker->setCountry(countries[4]);  // no dialling code
    // Read with no event loop turn in between, so the old +44 has to be gone when setCountry
    // returns.
    EXPECT_EQ(picker->shownCode(), "");
    // Still one report: setting the country from outside must not call onChanged, or an owner that
    // sets the value in its handler would be called again.
    EXPECT_EQ(reported.size(), 1u);

    // A shorter list given later must reach the menu when it is opened again, taking it from six
    // options to two.
    auto shorter = countries;
    shorter.resize(2);
    picker->setCountries(shorter);
    menu = open(picker);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->menus().size(), 2);
}

}  // namespace
}  // namespace user_module
