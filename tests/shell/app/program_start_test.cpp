// The real zendrik started as a file manager's "Open With" starts it: `zendrik FOLDER...`. It
// runs offscreen in a home, configuration and application-data folder of the test's own, with
// the update check off, and a probe plugin reports what it showed: the message boxes and, once
// the search has wound up, the state text and the groups of the result tree.

#include "shown_path.h"
#include "temp_folder.h"

#include <QFile>
#include <QProcess>
#include <QTest>

#include <string>

using zendrik::test::TempFolder;

namespace {

struct Run {
    QStringList lines;
    int exitCode = -1;
};

// Starts the program on the arguments in the folder `from` (else the test's own) and waits (a
// minute at most) until it has ended.
Run runZendrik(const TempFolder& home, const QStringList& arguments, const QString& from = {})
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
        {"ZENDRIK_PROBE_OUT", root + QStringLiteral("/probe.txt")},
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

    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    if (!from.isEmpty())
        program.setWorkingDirectory(from);
    program.start(QStringLiteral(ZENDRIK_PROGRAM), arguments);
    Run run;
    if (!program.waitForFinished(60000)) {
        program.kill();
        program.waitForFinished();
        return run;
    }
    run.exitCode = program.exitCode();
    QFile report(root + QStringLiteral("/probe.txt"));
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
        const Run run = runZendrik(home, {QStringLiteral(".")}, QString::fromStdString((home / "tree").string()));
        QStringList files{shown(one), shown(two)};
        files.sort();
        QCOMPARE(run.lines, (QStringList{QStringLiteral("state:\tProcess Finished."),
                                         QStringLiteral("group:\t") + files.join(QLatin1Char('\t'))}));
    }
};

QTEST_GUILESS_MAIN(ProgramStartTest)
#include "program_start_test.moc"
