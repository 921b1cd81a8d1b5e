#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <string>

#include "zq_database_kit/src/database/database.h"
#include "zq_database_kit/src/database/fx_db.h"
#include "zq_database_kit/test/kit_fixture.h"

namespace data_module::testing {

using zq_database_kit::Database;
using zq_database_kit::DbRow;

// A temporary application support folder (through XDG_DATA_HOME) and a reporter that records
// what the databases log.
class DbTest : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        savedDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dir.path().toUtf8());
        reporter = zq_database_kit::testing::installRecordingReporter();
    }
    void TearDown() override {
        zq_database_kit::testing::removeReporter();
        if (savedDataHome.isEmpty()) {
            qunsetenv("XDG_DATA_HOME");
        } else {
            qputenv("XDG_DATA_HOME", savedDataHome);
        }
    }

    std::filesystem::path root() const { return std::filesystem::path(dir.path().toStdString()); }

    // The file as an older build left it: the statements run, then the version stored.
    static void seed(const std::filesystem::path& path, const std::vector<std::string>& statements,
                     int version) {
        std::filesystem::create_directories(path.parent_path());
        auto db = Database::open(path);
        for (const auto& sql : statements) db->execute(sql);
        db->setUserVersion(version);
    }

    static int storedVersion(const std::filesystem::path& path) {
        return Database::open(path)->userVersion();
    }

    struct Column {
        std::string type;
        bool notNull = false;
        std::string defaultValue;  // as SQLite keeps it; empty when none
        bool operator==(const Column&) const = default;
        friend void PrintTo(const Column& c, std::ostream* os) {
            *os << c.type << (c.notNull ? " NOT NULL" : "") << " DEFAULT " << c.defaultValue;
        }
    };
    // The column as the file declares it (SQLite reports the type in capitals); nullopt when the table lacks
    // it.
    static std::optional<Column> column(Database& db, const std::string& table, const std::string& name) {
        auto rows =
            db.rawQuery("SELECT type, \"notnull\" AS nn, dflt_value FROM pragma_table_info(?) WHERE name = ?",
                        {table, name});
        if (rows.empty()) return std::nullopt;
        return Column{rows[0].value("type").toText().value_or(""), rows[0].value("nn").toInt() == 1,
                      rows[0].value("dflt_value").toText().value_or("")};
    }
    static int columnCount(Database& db, const std::string& table) {
        return static_cast<int>(db.rawQuery("SELECT name FROM pragma_table_info(?)", {table}).size());
    }
    static bool hasTable(Database& db, const std::string& table) {
        return !db.rawQuery("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?", {table})
                    .empty();
    }

    // A create statement of today without some of its columns: the table as an older build made it.
    // (The statements hold one column per line.)
    static std::string withoutColumns(std::string_view createSql,
                                      const std::vector<std::string_view>& columns) {
        std::string result;
        std::size_t start = 0;
        while (start < createSql.size()) {
            auto end = createSql.find('\n', start);
            if (end == std::string_view::npos) end = createSql.size() - 1;
            const auto line = createSql.substr(start, end - start + 1);
            bool drop = false;
            for (auto column : columns) {
                for (const char* quote : {"`", "\""}) {
                    if (line.starts_with("  " + std::string(quote) + std::string(column) + quote + " "))
                        drop = true;
                }
            }
            if (!drop) result += line;
            start = end + 1;
        }
        return result;
    }

    // What the sqlite3 shell prints for ".schema".
    static std::string shellSchema(const std::filesystem::path& path) {
        QProcess shell;
        shell.start(QStringLiteral("sqlite3"),
                    {QString::fromStdString(path.string()), QStringLiteral(".schema")});
        if (!shell.waitForFinished(20000) || shell.exitCode() != 0) {
            ADD_FAILURE() << "sqlite3 shell failed: " << shell.readAllStandardError().toStdString();
            return {};
        }
        return shell.readAllStandardOutput().toStdString();
    }

    // The ".schema" text of a file made by the database's create statements, in registry order,
    // followed by the extra statements (indexes).
    static std::string expectedSchema(const zq_database_kit::FxDb& db,
                                      const std::vector<std::string_view>& extra) {
        auto stored = [](std::string_view sql) {
            // SQLite keeps the statement without its IF NOT EXISTS
            std::string text(sql);
            const auto at = text.find(" IF NOT EXISTS");
            if (at != std::string::npos) text.erase(at, 14);
            return text + ";\n";
        };
        std::string schema;
        bool sequence = false;
        for (const auto& table : db.registeredTables()) {
            schema += stored(table->createSql());
            if (!sequence && table->createSql().find("AUTOINCREMENT") != std::string_view::npos) {
                schema += "CREATE TABLE sqlite_sequence(name,seq);\n";
                sequence = true;
            }
        }
        for (auto sql : extra) schema += stored(sql);
        return schema;
    }

protected:
    QTemporaryDir dir;
    QByteArray savedDataHome;
    std::shared_ptr<zq_database_kit::testing::RecordingReporter> reporter;
};

}  // namespace data_module::testing
