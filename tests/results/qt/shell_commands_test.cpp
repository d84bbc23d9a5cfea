// The shell commands against a private session bus with a stand-in file manager, and against
// desktop entries and MIME defaults the test lays out in its own folder. Names with quotes,
// ";" and a byte that is not UTF-8 must reach the file manager and the programs as that file.

#include "results/qt/file_properties_dialog.h"
#include "results/core/file_uri.h"
#include "base/lang/qt/lang_qt.h"
#include "results/qt/open_with_dialog.h"
#include "tests/support/private_session_bus.h"
#include "results/qt/shell_commands.h"
#include "tests/support/named_control.h"
#include "tests/support/temp_folder.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zendrik;
namespace fs = std::filesystem;

// Records every call it gets; answers with an error while `failing`.
class FakeFileManager : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    QStringList calls;  // "<method> <uri> ..."
    // One fixture object serves all tests, so whoever sets this must put it back, or later calls
    // get errors.
    bool failing = false;

public slots:
    // The object is exported with ExportScriptableSlots, so Q_SCRIPTABLE is what makes a slot
    // callable over the bus. Slot name and parameter types form the D-Bus signature; changing them
    // makes callers miss the method. The second string is ignored.
    Q_SCRIPTABLE void ShowItems(const QStringList& uris, const QString&) { record("ShowItems", uris); }
    Q_SCRIPTABLE void ShowItemProperties(const QStringList& uris, const QString&)
    {
        record("ShowItemProperties", uris);
    }

private:
    void record(const char* method, const QStringList& uris)
    {
        calls << QLatin1String(method) + QLatin1Char(' ') + uris.join(QLatin1Char(' '));
        // The call is noted before the error goes out, so failed calls count in `calls` too.
        // sendErrorReply needs the context of a call that came over the bus, and it replaces the
        // normal empty reply.
        if (failing)
            sendErrorReply(QDBusError::Failed, QStringLiteral("no window"));
    }
};

// Stands in for the desktop's handler of file URLs.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // Looked up by the name "open" in setUrlHandler, so it must stay a slot taking one QUrl.
    void open(const QUrl& url) { opened << url; }
};

namespace {

// Binary mode keeps bytes such as \xFF as they are. A missing or empty file gives an empty string.
std::string Read(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs `run`; `act` gets the first modal window that comes up meanwhile.
template <typename Run, typename Act>
void WithModal(Run run, Act act)
{
    // A modal dialog runs its own event loop inside `run`, so `run` returns only after `act` has
    // closed the dialog. The timer ticks in that inner loop. If no modal window comes up, `act` is
    // not called, and the caller has to notice that from its own variables.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&poll, &act] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // Stopped first, because `act` may process events itself and a further tick would call
            // it again for the same window.
            poll.stop();
            act(modal);
        }
    });
    poll.start(10);
    run();
}

// Hidden windows are passed over, so a dialog that was closed but not yet deleted does not count.
// T needs Q_OBJECT for the cast.
template <typename T>
T* OpenWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<T*>(window); found && found->isVisible())
            return found;
    return nullptr;
}

QString Uri(const std::string& path)
{
    return QString::fromStdString(results::FileUri(path));
}

}  // namespace

// Folder, bus and fake file manager are set up once and shared by all tests; init() empties what
// they recorded, so each test and data row can count calls from zero.
class ShellCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        tmp_ = std::make_unique<test::TempFolder>();
        // Each variable names a single folder below tmp_, which keeps the desktop entries and
        // defaults of the user running the test out of the results.
        const auto set = [this](const char* variable, const char* folder) {
            qputenv(variable, QByteArray::fromStdString((*tmp_ / folder).native()));
        };
        set("XDG_CONFIG_HOME", "config");
        set("XDG_CONFIG_DIRS", "sysconfig");
        set("XDG_DATA_HOME", "home");
        set("XDG_DATA_DIRS", "system");
        fs::create_directories(*tmp_ / "system");
        // XDG_DATA_DIRS no longer names /usr/share, so without this link the MIME database would
        // be gone as well.
        fs::create_directory_symlink("/usr/share/mime", *tmp_ / "system" / "mime");  // the MIME types only
        // The recorder writes the one argument it got to record.sh.out, byte for byte.
        tmp_->write("record.sh", "printf '%s' \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.out\"\n");
        // The script path is quoted because it is one argument of sh; %f becomes the file's path,
        // which the script sees as $1.
        tmp_->write("home/applications/recorder.desktop",
                    "[Desktop Entry]\nType=Application\nName=Recorder\nExec=/bin/sh \"" +
                        (*tmp_ / "record.sh").native() + "\" %f\nMimeType=text/plain;\n");
        // Offered in the chooser but never the right choice: /bin/false writes no record.sh.out.
        tmp_->write("system/applications/other.desktop",
                    "[Desktop Entry]\nType=Application\nName=Other\nExec=/bin/false %u\nMimeType=image/png;\n");
        tmp_->write("config/mimeapps.list", "[Default Applications]\ntext/plain=recorder.desktop;\n");
        // Both the folder and the file name carry ";", a quote or the byte \xFF, so each part of
        // the path is put to the test. The 1536 bytes are 1.5 x 1024, which the properties dialog
        // shows as "1.5 KB (1,536 bytes)".
        file_ = tmp_->write("odd\xFF;/q\"uote;semi\xFF.txt", std::string(1536, 'x')).native();
        // Set explicitly so that the expected "-rw-r--r--" does not depend on the umask.
        QCOMPARE(::chmod(file_.c_str(), 0644), 0);

        bus_ = std::make_unique<test::PrivateSessionBus>();
        // The service and the client use separately named connections in one process, so calls
        // travel over the bus as between two programs.
        auto service = QDBusConnection::connectToBus(bus_->address(), QStringLiteral("filemanager"));
        QVERIFY(service.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &fileManager_,
                                       QDBusConnection::ExportScriptableSlots));
        // The name is taken after the object is registered, so a caller that finds the name also
        // finds the object.
        QVERIFY(service.registerService(kService));
        QVERIFY(client().isConnected());
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &urls_, "open");
    }

    void cleanupTestCase()
    {
        // Undone in reverse: the connections close before the bus object goes, and the folder goes
        // last.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QDBusConnection::disconnectFromBus(QStringLiteral("filemanager"));
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        bus_.reset();
        tmp_.reset();
    }

    void init()
    {
        fileManager_.calls.clear();
        urls_.opened.clear();
        // Removing a file that does not exist is no error here, so tests that record nothing need
        // no special case.
        fs::remove(*tmp_ / "record.sh.out");
    }

    void theFileManagerGetsExactlyThatFile_data()
    {
        QTest::addColumn<QString>("method");
        QTest::newRow("Open Folder") << QStringLiteral("ShowItems");
        QTest::newRow("Properties") << QStringLiteral("ShowItemProperties");
    }
    void theFileManagerGetsExactlyThatFile()
    {
        QFETCH(QString, method);
        if (method == QLatin1String("ShowItems"))
            results::OpenFolder(file_, nullptr, client());
        else
            results::ShowProperties(file_, nullptr, client());
        // The call arrives through the event loop, so the test has to wait for it instead of
        // looking at once.
        QTRY_COMPARE_WITH_TIMEOUT(fileManager_.calls.size(), 1, 20000);
        const QString uri = fileManager_.calls[0].section(QLatin1Char(' '), 1);
        QCOMPARE(fileManager_.calls[0].section(QLatin1Char(' '), 0, 0), method);
        // In the URI the byte \xFF is %FF, ";" is %3B and the quote is %22.
        QVERIFY2(uri.endsWith(QLatin1String("/odd%FF%3B/q%22uote%3Bsemi%FF.txt")), qPrintable(uri));
        QCOMPARE(QByteArray::fromPercentEncoding(uri.mid(7).toLatin1()).toStdString(), file_);
        QVERIFY(urls_.opened.isEmpty());
        QVERIFY(!OpenWindow<results::FilePropertiesDialog>());
    }

    void withoutAFileManagerOurOwnWaysServe_data()
    {
        QTest::addColumn<bool>("present");
        QTest::newRow("none on the bus") << false;
        QTest::newRow("one that fails") << true;
    }
    void withoutAFileManagerOurOwnWaysServe()
    {
        QFETCH(bool, present);
        // This constructor opens nothing; it picks up the connection initTestCase made under that
        // name.
        auto service = QDBusConnection(QStringLiteral("filemanager"));
        if (!present)
            QVERIFY(service.unregisterService(kService));
        fileManager_.failing = present;
        // A failed check returns from the function early; the guard still restores the name and
        // the flag for the tests that follow.
        const auto again = qScopeGuard([this, &service] {
            service.registerService(kService);
            fileManager_.failing = false;
        });

        results::OpenFolder(file_, nullptr, client());
        QTRY_COMPARE_WITH_TIMEOUT(urls_.opened.size(), 1, 20000);
        // The fallback opens the folder, not the file, hence the parent path with a closing slash.
        QCOMPARE(QString::fromLatin1(urls_.opened[0].toEncoded()), Uri(fs::path(file_).parent_path().native() + '/'));

        results::ShowProperties(file_, nullptr, client());
        QTRY_VERIFY_WITH_TIMEOUT(OpenWindow<results::FilePropertiesDialog>(), 20000);
        auto* dialog = OpenWindow<results::FilePropertiesDialog>();
        const passwd* me = getpwuid(geteuid());
        // Text on screen shows the undecodable byte as the four characters \xFF, unlike the URI's
        // %FF.
        const std::pair<const char*, QString> rows[] = {
            {"Name:", QStringLiteral("q\"uote;semi\\xFF.txt")},
            {"Folder:", QString::fromStdString(tmp_->path().native()) + QStringLiteral("/odd\\xFF;/")},
            {"Size:", QStringLiteral("1.5 KB (1,536 bytes)")},
            {"Owner:", QString::fromUtf8(me->pw_name)},
            {"Permissions:", QStringLiteral("-rw-r--r--")},
        };
        for (const auto& [caption, value] : rows)
            QCOMPARE(dialog->Value(QLatin1String(caption)), value);
        // The time differs from run to run, so only its presence is checked.
        QVERIFY(!dialog->Value(QStringLiteral("Modified:")).isEmpty());
        for (const QLabel* label : dialog->findChildren<QLabel*>())  // captions name their values
            QVERIFY2(label->buddy() || !label->accessibleName().isEmpty(), qPrintable(label->text()));
        for (const QPushButton* button : dialog->findChildren<QPushButton*>())
            QVERIFY(!button->accessibleName().isEmpty());
        // Left open, this dialog would be found by OpenWindow in the next data row.
        dialog->close();
        // A failing manager was asked twice, for the folder and for the properties, before each
        // fallback; with the name off the bus nothing reached it.
        QCOMPARE(fileManager_.calls.size(), present ? 2 : 0);
    }

    void aMissingFileIsReported_data()
    {
        QTest::addColumn<bool>("properties");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::newRow("Open File") << false << lang::qLangConst("CONST_OPEN")
                                   << QStringLiteral("File does not exist:\n\"gone\\xFF.txt\"");
        QTest::newRow("Properties") << true << lang::qLangConst("CONST_PROPS")
                                    << QStringLiteral("Failed to locate file:\n\"gone\\xFF.txt\"");
    }
    void aMissingFileIsReported()
    {
        QFETCH(bool, properties);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        const std::string gone = (*tmp_ / "files" / "gone\xFF.txt").native();
        QString seenCaption, seenText;
        WithModal(
            [&] {
                if (properties)
                    results::ShowProperties(gone, nullptr, client());
                else
                    results::OpenSelected(gone, nullptr);
            },
            [&](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                QVERIFY(box);
                seenCaption = box->windowTitle();
                seenText = box->text();
                box->accept();
            });
        // If no message box came up, both strings are still empty and these comparisons fail.
        QCOMPARE(seenCaption, caption);
        QCOMPARE(seenText, text);
        QTest::qWait(100);  // a stray call would have arrived by now
        QVERIFY(fileManager_.calls.isEmpty());
    }

    void aMissingFolderIsLeftAlone()
    {
        // Runs without WithModal, so nothing here would answer a dialog.
        results::OpenFolder((*tmp_ / "gone" / "x.txt").native(), nullptr, client());
        QTest::qWait(100);
        QVERIFY(fileManager_.calls.isEmpty());
        QVERIFY(urls_.opened.isEmpty());
    }

    void theDefaultApplicationGetsThePathAsOneArgument()
    {
        // A shell would split this name at the spaces and ";" and run $(id); the recorder must get
        // it whole. The readable content and .txt make it text/plain, whose default is the
        // recorder.
        const std::string note = tmp_->write("files/note \"x\"; $(id)\xFF.txt", "hello, plain text\n").native();
        results::OpenSelected(note, nullptr);
        // The script renames its finished output into place, so once the file exists it is
        // complete.
        QTRY_VERIFY_WITH_TIMEOUT(fs::exists(*tmp_ / "record.sh.out"), 20000);
        QCOMPARE(Read(*tmp_ / "record.sh.out"), note);
    }

    void withoutADefaultTheUserChooses()
    {
        // The length 9 (four control bytes plus " data") is needed because the string starts with
        // a zero byte and would otherwise end up empty. Neither the ending nor the content leads
        // to a type with a default here.
        const std::string blob = tmp_->write("files/blob;\"\xFF.qqq", std::string("\x00\x01\x02\x03 data", 9)).native();
        QStringList offered;
        WithModal([&] { results::OpenSelected(blob, nullptr); },
                  [&](QWidget* modal) {
                      auto* chooser = qobject_cast<results::OpenWithDialog*>(modal);
                      QVERIFY(chooser);
                      for (int row = 0; row < test::namedControl<QListWidget>(*chooser, "AppList")->count(); ++row)
                          offered << test::namedControl<QListWidget>(*chooser, "AppList")->item(row)->text();
                      // Were Recorder not listed, indexOf would give -1 and no row would be
                      // current.
                      test::namedControl<QListWidget>(*chooser, "AppList")
                          ->setCurrentRow(int(offered.indexOf(QStringLiteral("Recorder"))));
                      QTest::mouseClick(
                          test::namedControl<QDialogButtonBox>(*chooser, "Buttons")->button(QDialogButtonBox::Open),
                          Qt::LeftButton);
                  });
        // Both programs are offered although neither entry names this file's type.
        QCOMPARE(offered, QStringList({QStringLiteral("Other"), QStringLiteral("Recorder")}));
        QTRY_VERIFY_WITH_TIMEOUT(fs::exists(*tmp_ / "record.sh.out"), 20000);
        QCOMPARE(Read(*tmp_ / "record.sh.out"), blob);
    }

private:
    // Asking again for a name already connected returns the same connection, so calling this
    // repeatedly opens no new ones.
    QDBusConnection client() const { return QDBusConnection::connectToBus(bus_->address(), QStringLiteral("client")); }

    static inline const QString kService = QStringLiteral("org.freedesktop.FileManager1");
    std::unique_ptr<test::TempFolder> tmp_;
    // Kept as bytes, since a QString could not carry the \xFF through unchanged.
    std::string file_;
    std::unique_ptr<test::PrivateSessionBus> bus_;
    FakeFileManager fileManager_;
    UrlCatcher urls_;
};

QTEST_MAIN(ShellCommandsTest)
#include "shell_commands_test.moc"
