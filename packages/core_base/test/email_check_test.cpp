#include "core_base/src/helper/email_check.h"

#include <gtest/gtest.h>

namespace core_module {
namespace {

TEST(EmailCheck, OnlyThePrefixUpToTheFirstLetterLabelIsExamined) {
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"a@b.co", true},
        {"John.Doe+tag@Mail.COM", true},      // letters of either case
        {"a,b/c-d@host9.io", true},           // "+" to "/" is a range: "," and "/" belong to it
        {"o'neil!#$%&*=?^_`{|}~@x.y", true},  // every listed sign of the local part
        {"a@b.co.uk", true},                  // further labels follow the prefix
        {"a@b.c0m", true},                    // "b.c" already matched
        {"a@b.com and then some", true},
        {"a@b.com;", true},
        {"", false},
        {"a@bcom", false},         // no dot after the first domain label
        {"a@my-host.com", false},  // a hyphen inside the first domain label
        {"a@host.123", false},     // only digits after the dot
        {" a@b.co", false},        // a leading blank
        {"@b.co", false},          // an empty local part
        {"a b@c.de", false},       // the blank is not in the local part's set
        {"a;b@c.de", false},
        {"ü@b.co", false},  // ASCII letters only
        {"a@b_c.com", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(isValidEmail(QString::fromUtf8(c.text)), c.valid);
    }
}

}  // namespace
}  // namespace core_module
