// The real zendrik started as a file manager's "Open With" starts it: `zendrik FOLDER...`. It
// runs offscreen in a home, configuration and application-data folder of the test's own, with
// the update check off, and a probe plugin reports what it showed: the message boxes and, once
// the search has wound up, the state text, the places it could not read and the groups of the
// result tree; then it clicks through the windows as a user would and reports the pages and the
// error log they lead to.

#include "base/widgets/shown_path.h"
#include "tests/support/temp_folder.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

using zendrik::test::TempFolder;

namespace {

struct Run {
    QStringList lines;
    int exitCode = -1;
};

struct Launch {
    QString from;           // the folder the program starts in; empty: the test's own
    QStringList clicks;     // what the probe clicks once the search has wound up, "Window/Button"
    bool asNobody = false;  // started as the user nobody, for whom the test's files are its own
};

constexpr uid_t kNobody = 65534;
const QStringList kAsNobody{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                            QStringLiteral("--clear-groups"), QStringLiteral("--")};

// Whether nobody can start the program at all (a checkout in a private folder cannot).
bool nobodyCanStartTheProgram()
{
    return QProcess::execute(QStringLiteral("setpriv"),
                             kAsNobody + QStringList{QStringLiteral("test"), QStringLiteral("-x"),
                                                     QStringLiteral(ZENDRIK_PROGRAM)}) == 0;
}

// Everything below the folder, the folder too, made the user nobody's.
void giveToNobody(const std::filesystem::path& folder)
{
    ::lchown(folder.c_str(), kNobody, kNobody);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        ::lchown(entry.path().c_str(), kNobody, kNobody);
}

// Starts the program on the arguments and waits (a minute at most) until it has ended.
Run runZendrik(const TempFolder& home, const QStringList& arguments, const Launch& launch = {})
{
    const QString root = QString::fromStdString(home.path().string());
    const QString config = root + QStringLiteral("/config");
    home.write("config/Quorval/Zendrik.conf", "[General]\nLanguageID=1033\nOPT_CheckBox_AutoUpdate_Checked=false\n"
                                              "UpdateServerURL=http://127.0.0.1:9/\n");
    home.write("runtime/.keep", "");
    QFile::setPermissions(root + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const std::pair<const char*, QString> settings[] = {
        {"QT_QPA_PLATFORM", QStringLiteral("offscreen")},
        {"QT_PLUGIN_PATH", QStringLiteral(ZENDRIK_PROBE_PLUGINS)},
        {"QT_QPA_GENERIC_PLUGINS", QStringLiteral("zendrikprobe")},
        {"ZENDRIK_PROBE_OUT", root + QStringLiteral("/out/probe.txt")},
        {"ZENDRIK_PROBE_CLICKS", launch.clicks.join(QLatin1Char(' '))},
        {"HOME", root + QStringLiteral("/home")},
        {"XDG_CONFIG_HOME", config},
        {"XDG_DATA_HOME", root + QStringLiteral("/data")},
        {"XDG_CACHE_HOME", root + QStringLiteral("/cache")},
        {"XDG_RUNTIME_DIR", root + QStringLiteral("/runtime")},
        // The system's temporary folder is protected; the test's files lie in one.
        {"TMPDIR", root + QStringLiteral("/tmp")},
        {"ZENDRIK_COMMON_APPDATA", root + QStringLiteral("/appdata")},
        {"DBUS_SESSION_BUS_ADDRESS", QStringLiteral("unix:path=") + root + QStringLiteral("/runtime/no-bus")},
        {"LC_ALL", QStringLiteral("C.UTF-8")},
    };
    for (const auto& [name, value] : settings)
        env.insert(QLatin1String(name), value);
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));

    home.write("out/.keep", "");
    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    if (!launch.from.isEmpty())
        program.setWorkingDirectory(launch.from);
    if (launch.asNobody) {
        // The program's own folders are nobody's; the searched tree keeps its owners.
        for (const char* own : {"config", "runtime", "out", "home", "data", "cache", "tmp", "appdata"}) {
            std::filesystem::create_directories(home / own);
            giveToNobody(home / own);
        }
        std::filesystem::permissions(home.path(),
                                     std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                         std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                         std::filesystem::perms::others_exec);
        program.start(QStringLiteral("setpriv"), kAsNobody + QStringList{QStringLiteral(ZENDRIK_PROGRAM)} + arguments);
    } else {
        program.start(QStringLiteral(ZENDRIK_PROGRAM), arguments);
    }
    Run run;
    if (!program.waitForFinished(60000)) {
        program.kill();
        program.waitForFinished();
        return run;
    }
    run.exitCode = program.exitCode();
    QFile report(root + QStringLiteral("/out/probe.txt"));
    if (report.open(QIODevice::ReadOnly))
        run.lines = QString::fromUtf8(report.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return run;
}

QString shown(const std::filesystem::path& path)
{
    return zendrik::results::ShownPath(path.string());
}

}  // namespace

class ProgramStartTest : public QObject {
    Q_OBJECT

private slots:
    void searchesTheFoldersGiven_data()
    {
        QTest::addColumn<bool>("withMissingPath");
        QTest::newRow("one folder") << false;
        QTest::newRow("a missing path among them") << true;
    }

    // The folder's duplicates, one pair in a folder whose name is not UTF-8, come out as the
    // groups; a path that does not exist is named in a message box and the rest are searched.
    void searchesTheFoldersGiven()
    {
        QFETCH(bool, withMissingPath);
        TempFolder home;
        const std::string odd = "caf\xe9";
        const auto one = home.write("tree/a/one.txt", "same contents");
        const auto two = home.write("tree/b/two.txt", "same contents");
        home.write("tree/b/other.txt", "some contents");
        const auto three = home.write("tree/" + odd + "/x.bin", "0123456789");
        const auto four = home.write("tree/x.bin", "0123456789");
        const QString tree = QString::fromStdString((home / "tree").string());
        const QString missing = QString::fromStdString((home / "gone").string());

        QStringList arguments{tree};
        if (withMissingPath)
            arguments.prepend(missing);
        const Run run = runZendrik(home, arguments);

        QStringList groups;
        for (QStringList files : {QStringList{shown(one), shown(two)}, QStringList{shown(three), shown(four)}}) {
            files.sort();
            groups << QStringLiteral("group:\t") + files.join(QLatin1Char('\t'));
        }
        groups.sort();
        QStringList expected;
        if (withMissingPath)
            expected << QStringLiteral("message:\tThese folders were not found and are left out of the search:\t") +
                            missing;
        expected << QStringLiteral("state:\tProcess Finished.") << groups;
        QCOMPARE(run.lines, expected);
        QCOMPARE(run.exitCode, 0);
        QVERIFY(shown(three).contains(QStringLiteral("caf\\xE9")));
    }

    // The system's folders are protected from the first start on, whichever page comes first: the
    // folder given is named as protected and nothing is searched.
    void aProtectedFolderGivenIsNotSearched()
    {
        TempFolder home;
        const Run run = runZendrik(home, {QStringLiteral("/usr")});
        QCOMPARE(run.lines, QStringList{QStringLiteral("message:\tThese folders are protected and are left out of the "
                                                       "search:\t/usr\t\tNo Files selected.\tPlease select files "
                                                       "or folders to begin search.")});
        QCOMPARE(run.exitCode, 0);
    }

    // "." is the folder the program was started in, although the program is installed and keeps
    // its update files in a folder of its own.
    void aRelativePathIsTakenFromTheFolderStartedIn()
    {
        TempFolder home;
        home.write("appdata/Quorval/Zendrik - Twinbane/.keep", "");
        const auto one = home.write("tree/one.txt", "same contents");
        const auto two = home.write("tree/sub/two.txt", "same contents");
        Launch launch;
        launch.from = QString::fromStdString((home / "tree").string());
        const Run run = runZendrik(home, {QStringLiteral(".")}, launch);
        QStringList files{shown(one), shown(two)};
        files.sort();
        QCOMPARE(run.lines, (QStringList{QStringLiteral("state:\tProcess Finished."),
                                         QStringLiteral("group:\t") + files.join(QLatin1Char('\t'))}));
    }

    // A search that finds nothing: Next shows the panel that says so; its New Search leads to the
    // Folders page; back on the Results page, closing the panel leads to the Welcome page.
    void fromNoDuplicatesOnToNewSearchAndTheWelcomePage()
    {
        TempFolder home;
        home.write("tree/one.txt", "one");
        home.write("tree/two.txt", "two2");
        Launch launch;
        launch.clicks = QStringList{"StatusForm/CancelButton", "NoDupsPanel/AdvGlowButton1",
                                    "NavigationColumn/ViewResultsButton", "StatusForm/CancelButton",
                                    "NoDupsPanel/NoDupesPanelCloseButton"};
        const Run run = runZendrik(home, {QString::fromStdString((home / "tree").string())}, launch);
        QCOMPARE(run.lines, (QStringList{"state:\tProcess Finished.", "page:\ttsResults", "page:\ttsFolders",
                                         "page:\ttsProcessing", "page:\ttsResults", "page:\tWelcome"}));
        QCOMPARE(run.exitCode, 0);
    }

    // Searched by an ordinary user, a folder it may not open and a file it may not read are
    // named on the progress page, and its link opens the log with them.
    void aSearchWithPlacesItCannotReadShowsThemInTheLog()
    {
        TempFolder home;
        const auto one = home.write("tree/pair/one.txt", "same contents");
        const auto two = home.write("tree/pair/two.txt", "same contents");
        home.write("tree/locked/inside.txt", "hidden");
        const auto secret = home.write("tree/secret.bin", "1234567");
        home.write("tree/open.bin", "7654321");  // of the secret's size, so the secret is opened
        for (const char* folder : {"tree", "tree/pair"})
            std::filesystem::permissions(home / folder, std::filesystem::perms::owner_all |
                                                            std::filesystem::perms::others_read |
                                                            std::filesystem::perms::others_exec);
        for (const char* file : {"tree/pair/one.txt", "tree/pair/two.txt", "tree/open.bin"})
            std::filesystem::permissions(home / file, std::filesystem::perms::owner_read |
                                                          std::filesystem::perms::owner_write |
                                                          std::filesystem::perms::others_read);
        std::filesystem::permissions(home / "tree/locked", std::filesystem::perms::none);
        std::filesystem::permissions(secret, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        const bool asNobody = ::geteuid() == 0;
        if (asNobody && !nobodyCanStartTheProgram())
            QSKIP("the search needs an ordinary user, and the user nobody cannot start the program here");

        Launch launch;
        launch.clicks = QStringList{"StatusForm/ProblemsButton"};
        launch.asNobody = asNobody;
        const Run run = runZendrik(home, {QString::fromStdString((home / "tree").string())}, launch);
        std::filesystem::permissions(home / "tree/locked", std::filesystem::perms::owner_all);  // to clean up

        QStringList pair{shown(one), shown(two)};
        pair.sort();
        const QString locked = shown(home / "tree/locked");
        QCOMPARE(run.lines.mid(0, 3),
                 (QStringList{"state:\tProcess Finished.", "problems:\t2 places could not be read: show them",
                              QStringLiteral("group:\t") + pair.join(QLatin1Char('\t'))}));
        QCOMPARE(run.lines.size(), 6);
        const QStringList log = run.lines.mid(3, 2);
        QVERIFY2(log.filter(QRegularExpression(QStringLiteral("^log:\tSearch\tFailed to open folder: \"") +
                                               QRegularExpression::escape(locked)))
                         .size() == 1,
                 qPrintable(log.join(QLatin1Char('\n'))));
        QVERIFY2(log.filter(QStringLiteral("log:\tSearch\tFailed to open file: \"") + shown(secret) + QLatin1Char('"'))
                         .size() == 1,
                 qPrintable(log.join(QLatin1Char('\n'))));
        QCOMPARE(run.lines[5], QStringLiteral("page:\ttsProcessing"));
        QCOMPARE(run.exitCode, 0);
    }
};

QTEST_GUILESS_MAIN(ProgramStartTest)
#include "program_start_test.moc"
