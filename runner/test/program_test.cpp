// The real PavuPOS program in a temporary installed folder, with a stand-in app
// library (and a stand-in patch tool), under the offscreen platform.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> readLines(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class Install {
public:
    Install() : root_(dir_.path().toStdString()) {
        fs::copy_file(PAVU_TEST_RUNNER_PROGRAM, root_ / "PavuPOS");
        fs::create_directory(root_ / "runtime");
        fs::permissions(root_ / "runtime", fs::perms::owner_all, fs::perm_options::replace);
        fs::create_directory(root_ / "home");
    }
    const fs::path& root() const { return root_; }
    // Where the app keeps its databases: the application's data folder under XDG_DATA_HOME.
    fs::path appData() const { return root_ / "share" / "PavuPOS"; }

    void addDataFolder(const std::string& name, bool with_app = true) {
        fs::create_directories(root_ / name);
        if (with_app) fs::copy_file(PAVU_TEST_APP_LIBRARY, root_ / name / "libapp.so");
    }
    void addPatchTool() { fs::copy_file(PAVU_TEST_FAKE_DIFF, root_ / "diff"); }
    // A null value takes the name out of the environment.
    void setEnvironment(const QString& name, const QString& value) { extra_environment_.insert(name, value); }

    std::unique_ptr<QProcess> start(const QStringList& arguments) {
        auto process = std::make_unique<QProcess>();
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        // Each install has its own data, so its own instance lock, and its own runtime folder.
        environment.insert("XDG_DATA_HOME", QString::fromStdString((root_ / "share").string()));
        environment.insert("XDG_RUNTIME_DIR", QString::fromStdString((root_ / "runtime").string()));
        environment.insert("HOME", QString::fromStdString((root_ / "home").string()));
        for (auto it = extra_environment_.begin(); it != extra_environment_.end(); ++it) {
            if (it.value().isNull()) {
                environment.remove(it.key());
            } else {
                environment.insert(it.key(), it.value());
            }
        }
        process->setProcessEnvironment(environment);
        process->start(QString::fromStdString((root_ / "PavuPOS").string()), arguments);
        EXPECT_TRUE(process->waitForStarted(5000));
        return process;
    }

    struct Outcome {
        int exit_code = -1;
        std::string out;
        std::string err;
    };
    Outcome run(const QStringList& arguments) {
        auto process = start(arguments);
        Outcome outcome;
        EXPECT_TRUE(process->waitForFinished(20000));
        EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
        outcome.exit_code = process->exitCode();
        outcome.out = process->readAllStandardOutput().toStdString();
        outcome.err = process->readAllStandardError().toStdString();
        return outcome;
    }

private:
    QMap<QString, QString> extra_environment_;
    QTemporaryDir dir_;
    fs::path root_;
};

// Runs the event loop, collecting the program's output, until `done` holds.
bool waitFor(QProcess& process, std::string& out, std::string& err, const std::function<bool()>& done) {
    QDeadlineTimer deadline(15000);
    while (true) {
        process.waitForReadyRead(20);
        out += process.readAllStandardOutput().toStdString();
        err += process.readAllStandardError().toStdString();
        if (done()) return true;
        if (deadline.hasExpired()) return false;
    }
}

TEST(Program, PicksTheDataFolderAndClosesThroughTheApp) {
    struct Case {
        const char* name;
        std::vector<std::string> folders;
        const char* chosen;
        const char* error_line;
    };
    const Case cases[] = {
        {"older patch", {"data", "data12"}, "data", nullptr},
        {"newer patch", {"data", "data87"}, "data87", nullptr},
        {"equal numbers keep data", {"data", "data86"}, "data", nullptr},
        {"highest of several", {"data", "data88", "data90"}, "data90", nullptr},
        {"look-alikes ignored", {"data", "Data90", "mydata90"}, "data", nullptr},
        {"out-of-range digits", {"data", "data99999999999"}, "data", "read dir fail: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Install install;
        for (const auto& folder : c.folders) install.addDataFolder(folder);
        std::ofstream(install.root() / "data99") << "a file, not a folder";
        const auto outcome = install.run({"--close-after-calls"});
        EXPECT_EQ(outcome.exit_code, 0) << outcome.err;
        for (const auto& folder : c.folders) {
            const bool started = fs::exists(install.root() / folder / "starts.txt");
            EXPECT_EQ(started, folder == c.chosen) << folder;
        }
        // The close went through the app: WM_CLOSE -> "onWindowClose" -> allowed -> "closeWindow".
        EXPECT_EQ(readLines(install.root() / c.chosen / "replies.txt"),
                  std::vector<std::string>{"onWindowClose"});
        EXPECT_FALSE(contains(outcome.out, "data99\n"));
        if (c.error_line) {
            EXPECT_TRUE(contains(outcome.err, c.error_line)) << outcome.err;
        } else {
            EXPECT_TRUE(contains(outcome.out, "data\n"));
            EXPECT_EQ(outcome.err, "");
        }
    }
}

TEST(Program, EntryArgumentsReachTheAppInOrder) {
    Install install;
    install.addDataFolder("data");
    const QStringList arguments = {"--flag", "a b", "", "ünï", "--close-after-calls"};
    EXPECT_EQ(install.run(arguments).exit_code, 0);
    EXPECT_EQ(readLines(install.root() / "data" / "arguments.txt"),
              (std::vector<std::string>{"--flag", "a b", "", "ünï", "--close-after-calls"}));
}

// Each file of the folder and its last change.
std::map<std::string, fs::file_time_type> filesOf(const fs::path& folder) {
    std::map<std::string, fs::file_time_type> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        files[fs::relative(entry.path(), folder).string()] = entry.last_write_time();
    return files;
}

// A second program on the same data would draw the same sale numbers and write the same
// databases: whatever runtime folder it was started with, it is refused before it opens any of
// them, and says so in a window.
TEST(Program, ASecondStartOnTheSameDataIsRefusedWhateverItsRuntimeFolder) {
    struct Case {
        const char* name;
        std::function<void(Install&)> prepare;  // the second start's environment
    };
    const Case cases[] = {
        {"the same runtime folder", [](Install&) {}},
        {"another runtime folder",
         [](Install& i) {
             fs::create_directory(i.root() / "runtime2");
             fs::permissions(i.root() / "runtime2", fs::perms::owner_all, fs::perm_options::replace);
             i.setEnvironment("XDG_RUNTIME_DIR", QString::fromStdString((i.root() / "runtime2").string()));
         }},
        {"no runtime folder", [](Install& i) { i.setEnvironment("XDG_RUNTIME_DIR", QString()); }},
        {"the data reached through a link",
         [](Install& i) {
             fs::create_directory_symlink(i.root() / "share", i.root() / "share-link");
             i.setEnvironment("XDG_DATA_HOME", QString::fromStdString((i.root() / "share-link").string()));
             i.setEnvironment("XDG_RUNTIME_DIR", QString());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Install install;
        install.addDataFolder("data");
        const auto release = install.root() / "close";
        auto first = install.start({QString::fromStdString("--close-when=" + release.string())});
        std::string out, err;
        ASSERT_TRUE(
            waitFor(*first, out, err, [&] { return fs::exists(install.root() / "data" / "starts.txt"); }));
        std::ofstream(install.appData() / "pos_user_dev.db") << "the first program's sales";
        const auto before = filesOf(install.appData());

        c.prepare(install);
        auto second = install.start({"--close-after-calls"});
        std::string secondOut, secondErr;
        ASSERT_TRUE(waitFor(*second, secondOut, secondErr, [&] {
            return contains(secondErr, "PavuPOS is already running with ");
        })) << secondErr;
        EXPECT_EQ(second->state(), QProcess::Running) << "its notice waits for the user";
        EXPECT_EQ(secondOut, "") << "it ends before looking at any folder";
        EXPECT_EQ(readLines(install.root() / "data" / "starts.txt").size(), 1u);
        EXPECT_EQ(filesOf(install.appData()), before) << "nothing of the data is touched";
        second->kill();
        ASSERT_TRUE(second->waitForFinished(10000));
        EXPECT_EQ(first->state(), QProcess::Running);

        std::ofstream(release) << "";
        ASSERT_TRUE(first->waitForFinished(10000));
        EXPECT_EQ(first->exitCode(), 0);
        // the lock goes with the program: the next start runs
        install.setEnvironment("XDG_RUNTIME_DIR",
                               QString::fromStdString((install.root() / "runtime").string()));
        install.setEnvironment("XDG_DATA_HOME", QString::fromStdString((install.root() / "share").string()));
        EXPECT_EQ(install.run({"--close-after-calls"}).exit_code, 0);
        EXPECT_EQ(readLines(install.root() / "data" / "starts.txt").size(), 2u);
    }
}

// On a fresh home whose data is reached through a link to a folder not made yet, the guard
// makes the folder before it asks for the lock: of two programs started together one runs.
TEST(Program, TwoStartsThroughALinkToAFolderNotMadeYetRunOneProgram) {
    Install install;
    install.addDataFolder("data");
    fs::create_directory_symlink(install.root() / "fresh" / "share", install.root() / "share-link");
    install.setEnvironment("XDG_DATA_HOME", QString::fromStdString((install.root() / "share-link").string()));
    const auto release = install.root() / "close";
    const QStringList closing{QString::fromStdString("--close-when=" + release.string())};
    auto first = install.start(closing);
    auto second = install.start(closing);
    std::string firstOut, firstErr, secondOut, secondErr;
    const auto refused = [&] {
        return contains(firstErr, "PavuPOS is already running with ") ||
               contains(secondErr, "PavuPOS is already running with ");
    };
    ASSERT_TRUE(waitFor(*first, firstOut, firstErr,
                        [&] {
                            (void)second->waitForReadyRead(0);
                            secondErr += second->readAllStandardError().toStdString();
                            return refused() && fs::exists(install.root() / "data" / "starts.txt");
                        }))
        << firstErr << secondErr;
    EXPECT_EQ(readLines(install.root() / "data" / "starts.txt").size(), 1u);
    EXPECT_TRUE(fs::exists(install.root() / "fresh" / "share" / "PavuPOS" / "PavuPOS.lock"));
    // the folders it made hold the user's data: no one else may open them
    for (const auto& made : {install.root() / "fresh", install.root() / "fresh" / "share",
                             install.root() / "fresh" / "share" / "PavuPOS"})
        EXPECT_EQ(fs::status(made).permissions(), fs::perms::owner_all) << made;
    EXPECT_FALSE(contains(firstErr + secondErr, "Cannot open the lock file"));
    // the refused one's notice waits for the user; the running one closes when asked
    QProcess& refusedOne = contains(firstErr, "PavuPOS is already running with ") ? *first : *second;
    QProcess& runningOne = &refusedOne == first.get() ? *second : *first;
    refusedOne.kill();
    refusedOne.waitForFinished(10000);
    std::ofstream(release) << "";
    EXPECT_TRUE(runningOne.waitForFinished(10000));
    EXPECT_EQ(runningOne.exitCode(), 0);
}

// A data folder where no lock can be made is not opened: the program says why and ends.
TEST(Program, AFolderWhereNoLockCanBeTakenIsNotOpened) {
    Install install;
    install.addDataFolder("data");
    fs::create_directories(install.root() / "shared");
    install.setEnvironment("XDG_DATA_HOME", QString::fromStdString((install.root() / "shared").string()));
    fs::create_directory(install.root() / "elsewhere");
    std::ofstream(install.root() / "elsewhere" / "PavuPOS") << "a file where the folder should be";
    fs::create_symlink(install.root() / "elsewhere" / "PavuPOS", install.root() / "shared" / "PavuPOS");
    auto program = install.start({"--close-after-calls"});
    std::string out, err;
    ASSERT_TRUE(waitFor(*program, out, err, [&] { return contains(err, "PavuPOS does not start"); })) << err;
    EXPECT_FALSE(fs::exists(install.root() / "data" / "starts.txt"));
    program->kill();
    program->waitForFinished(10000);
}

// The lock lies with the data, never in the runtime or cache folder, and the data folder it
// makes is the user's alone.
TEST(Program, TheLockLiesInThePrivateDataFolder) {
    Install install;
    install.addDataFolder("data");
    fs::permissions(install.root() / "runtime", fs::perms::all, fs::perm_options::replace);
    EXPECT_EQ(install.run({"--close-after-calls"}).exit_code, 0);
    EXPECT_TRUE(fs::exists(install.appData() / "PavuPOS.lock"));
    EXPECT_EQ(fs::status(install.appData()).permissions() & (fs::perms::group_all | fs::perms::others_all),
              fs::perms::none);
    EXPECT_FALSE(fs::exists(install.root() / "home" / ".cache" / "PavuPOS" / "PavuPOS.lock"));
    EXPECT_FALSE(fs::exists(install.root() / "runtime" / "PavuPOS.lock"));
}

TEST(Program, NoUsableAppEndsWithOne) {
    struct Case {
        const char* name;
        std::function<void(Install&)> prepare;
    };
    const Case cases[] = {
        {"no data folder", [](Install&) {}},
        {"no app library", [](Install& i) { i.addDataFolder("data", false); }},
        {"not a library",
         [](Install& i) {
             i.addDataFolder("data", false);
             std::ofstream(i.root() / "data" / "libapp.so") << "garbage";
         }},
        {"library without the entry",
         [](Install& i) {
             i.addDataFolder("data", false);
             fs::copy_file(fs::path(PAVU_TEST_APP_LIBRARY).parent_path().parent_path().parent_path() /
                               "dist" / "libpavu_engine.so",
                           i.root() / "data" / "libapp.so");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Install install;
        c.prepare(install);
        EXPECT_EQ(install.run({}).exit_code, 1);
    }
}

TEST(Program, PatchChannelStartsTheToolWithoutBlockingTheApp) {
    Install install;
    install.addDataFolder("data");
    install.addDataFolder("data87");
    install.addPatchTool();
    std::ofstream(install.root() / "diff_hold") << "";
    const auto close = install.root() / "close";
    const std::string md5 = "0123456789abcdef0123456789abcdef";
    const std::string patch = (install.root() / "patch file ü.bin").string();
    auto process =
        install.start({QString::fromStdString("--apply-patch=" + patch + "|90|" + md5), "--version-code",
                       QString::fromStdString("--close-when=" + close.string())});
    const auto replies = install.root() / "data87" / "replies.txt";
    std::string out, err;
    // Both answers arrive while the tool is still running.
    ASSERT_TRUE(waitFor(*process, out, err, [&] {
        return readLines(replies).size() == 2 && fs::exists(install.root() / "diff_args.txt");
    })) << err;
    EXPECT_EQ(readLines(replies), (std::vector<std::string>{"applyPatch success", "versionCode success 87"}));
    EXPECT_FALSE(contains(out, "diff.exe finished"));
    EXPECT_EQ(readLines(install.root() / "diff_args.txt"),
              (std::vector<std::string>{(install.root() / "data87").string(), patch,
                                        (install.root() / "data90").string(), md5}));

    std::ofstream(install.root() / "diff_release") << "";
    ASSERT_TRUE(
        waitFor(*process, out, err, [&] { return contains(out, "diff.exe finished, exit code: 3\n"); }));
    std::ofstream(close) << "";
    ASSERT_TRUE(process->waitForFinished(10000));
    EXPECT_EQ(process->exitCode(), 0);
}

TEST(Program, PatchChannelErrors) {
    Install install;
    install.addDataFolder("data");
    const auto close = install.root() / "close";
    auto process = install.start({"--apply-patch-list", "--apply-patch-missing",
                                  "--apply-patch=/tmp/p.bin|87|0123456789abcdef0123456789abcdef\" --x",
                                  "--version-code", "--entry-path",
                                  // a good call, but there is no patch tool beside the program
                                  "--apply-patch=/tmp/p.bin|87|0123456789abcdef0123456789abcdef",
                                  QString::fromStdString("--close-when=" + close.string())});
    const auto replies = install.root() / "data" / "replies.txt";
    std::string out, err;
    ASSERT_TRUE(waitFor(*process, out, err, [&] {
        return readLines(replies).size() == 6 && contains(err, "RunDiffExe failed!\n");
    })) << err;
    EXPECT_EQ(readLines(replies), (std::vector<std::string>{
                                      "applyPatch error arguments error",
                                      "applyPatch error missing argument",
                                      "applyPatch error arguments error",
                                      "versionCode success 86",
                                      "entryPath success " + install.root().string(),
                                      "applyPatch success",
                                  }));
    std::ofstream(close) << "";
    ASSERT_TRUE(process->waitForFinished(10000));
    EXPECT_EQ(process->exitCode(), 0);
}

}  // namespace
