// The update page with its real widgets against an update server on 127.0.0.1:
// no update, an update downloaded and installed at the next start, a silent check
// answered No, a failed connection, a file error, cancel, packages that are not the
// publisher's, hostile update information, a server that drips, and an end of the
// page that never waits on the network.

#include "base/lang/language_manager.h"
#include "base/lang/qt/language_notifier.h"
#include "tests/webupdate/qt/longest_stall.h"
#include "tests/webupdate/package_fixture.h"
#include "webupdate/package_signature.h"
#include "tests/webupdate/peak_memory.h"
#include "webupdate/qt/smart_update.h"
#include "tests/webupdate/test_http_server.h"
#include "tests/support/named_control.h"
#include "tests/support/unnamed_controls.h"
#include "webupdate/update_installer.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QElapsedTimer>
#include <QTest>

#include <memory>

using namespace zendrik;
using namespace zendrik::update;
using namespace zendrik::test;
namespace fs = std::filesystem;

namespace {

// An upper limit for the QTRY waits, which end as soon as their condition is met.
constexpr int kWaitMs = 30000;
constexpr VersionWords kRunning{1, 0, 0, 0};
// Generous bounds: a window that answers handles its events within this...
constexpr qint64 kAnswersWithinMs = 2000;
// ...and closing it waits no longer than this on the network.
constexpr qint64 kClosesWithinMs = 2000;
// A log line: time, message and a server's text cut to its length.
constexpr qsizetype kLongestLogLine = 400;

// Turns a page into a word, so that a failed QCOMPARE prints "start" and not a bare number. The
// names are indexed by the enum value and must keep the order of UpdatePage.
QString page(UpdatePage p)
{
    const char* names[] = {"blank", "start", "progress", "details", "message", "restart", "proxy"};
    return QString::fromLatin1(names[static_cast<int>(p)]);
}

}  // namespace

// Runs the page through whole updates. init() makes new folders, a key pair and a server;
// servePackage() puts an update on the server; open() builds the page inside host_ with callbacks
// that only count or record. The tests then press buttons and compare the visible page, the
// counters and the files left in updateFolder_.
class SmartUpdateTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        root_ = std::make_unique<TempFolder>();
        updateFolder_ = root_->path() / "update";
        fs::create_directories(updateFolder_);
        fs::create_directories(root_->path() / "keys");
        generateKeyPair(root_->path() / "keys");
        // This key stands for the publisher's: the page and the startup hook get it, and
        // servePackage() signs with its secret half.
        publicKey_ = readFile(root_->path() / "keys" / PublicKeyFileName);
        server_ = std::make_unique<TestHttpServer>();
        host_ = std::make_unique<QWidget>();
        accepted_ = ready_ = restarts_ = 0;
        questions_.clear();
        // Back to the default, because aCheckThatDrips() shortens it in one of its rows.
        requestDeadline_ = LifeUpdateSettings{}.RequestDeadline;
    }

    // host_ owns the page, so it goes before the server that the page talks to and the folder that
    // it writes into.
    void cleanup()
    {
        host_.reset();  // the page waits for its requests
        server_.reset();
        root_.reset();
    }

    void noUpdateThenAFailedSecondCheck()
    {
        // The offered version equals kRunning, so it is not newer and the page must say so.
        server_->set("/info", {200, "[update]\nnewversion=1.0.0.0\nupdateurl=" + server_->url("/p.dat") + "\n"});
        auto& p = open();
        QCOMPARE(page(p.currentPage()), page(UpdatePage::Start));
        QVERIFY(unnamedControls(&p).isEmpty());
        QTest::mouseClick(namedControl<QPushButton>(p, "ButtonUpdateNow"), Qt::LeftButton);
        // The page is busy as soon as the click returns, and the disabled button keeps a second
        // check from starting.
        QVERIFY(p.Busy());
        QVERIFY(!namedControl<QPushButton>(p, "ButtonUpdateNow")->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(page(p.currentPage()), page(UpdatePage::Message), kWaitMs);
        QCOMPARE(namedControl<QLabel>(p, "MessageTitle")->text(), QStringLiteral("No Updates available"));
        QCOMPARE(namedControl<QLabel>(p, "HTMLabelMessage")->text(),
                 QStringLiteral("There are no new updates available.<BR><BR>You have the latest version."));
        QVERIFY(!p.Busy());

        // The information file of the first check does not answer the second.
        server_->set("/info", {404, "gone"});
        QTest::mouseClick(namedControl<QPushButton>(p, "ButtonMessageBack"), Qt::LeftButton);
        QTest::mouseClick(namedControl<QPushButton>(p, "ButtonUpdateNow"), Qt::LeftButton);
        // The title is awaited and not the page, because the label can still hold the text of the
        // first check until the second one has failed.
        QTRY_COMPARE_WITH_TIMEOUT(namedControl<QLabel>(p, "MessageTitle")->text(), QStringLiteral("Update Failed"),
                                  kWaitMs);
        QVERIFY(
            namedControl<QLabel>(p, "HTMLabelMessage")->text().contains(QStringLiteral("Connection to server failed")));
        QTest::mouseClick(namedControl<QPushButton>(p, "ButtonMessageDetails"), Qt::LeftButton);
        QCOMPARE(page(p.currentPage()), page(UpdatePage::Details));
        QVERIFY(namedControl<QListWidget>(p, "DetailsList")->count() >= 3);
        // Rows count from 0, so this picks the second log line, which must show the status of the
        // failed request in the line below the list.
        namedControl<QListWidget>(p, "DetailsList")->setCurrentRow(1);
        QVERIFY(namedControl<QLineEdit>(p, "DetailsLine")->text().contains(QStringLiteral("404")));
        QVERIFY(unnamedControls(&p).isEmpty());
    }

    void updateDownloadedAndInstalledAtTheNextStart()
    {
        servePackage(Signature::Publisher);
        auto& p = open();
        QTest::mouseClick(namedControl<QPushButton>(p, "ButtonUpdateNow"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(page(p.currentPage()), page(UpdatePage::Restart), kWaitMs);
        QCOMPARE(namedControl<QLabel>(p, "RestartTitle")->text(), QStringLiteral("Step 2 / 2: Application Restart"));
        // The two versions come in different forms: {1, 0, 0, 0} is written as "1.0.0 build 0",
        // while the new one appears as the server sent it.
        QCOMPARE(namedControl<QLabel>(p, "HTMLabelVersions")->text(),
                 QStringLiteral("<p align=\"right\">Your Version: 1.0.0 build 0<br>New Version: 2.0.0.0</p>"));
        // The ready callback fires once. The accepted callback belongs to a silent check that was
        // answered Yes and stays quiet after a click.
        QCOMPARE(ready_, 1);
        QCOMPARE(accepted_, 0);
        QVERIFY(!p.Busy());
        QVERIFY(unnamedControls(&p).isEmpty());
        const UpdateFiles files = UpdateFiles::in(updateFolder_);
        // The package is recorded as ready but not yet installed; the startup hook further down
        // does the second step.
        QCOMPARE(readUpdateState(files.StateFile).Ready, std::string("1"));
        QCOMPARE(readUpdateState(files.StateFile).Installed, std::string("0"));

        // Two clicks must ask for only one restart.
        QTest::mouseClick(namedControl<QPushButton>(p, "ButtonRestart"), Qt::LeftButton);
        QTest::mouseClick(namedControl<QPushButton>(p, "ButtonRestart"), Qt::LeftButton);
        QCOMPARE(restarts_, 1);

        // Saved here and restored after the hook, so that a change of the current folder during
        // the installation does not carry over into later tests.
        const fs::path cwd = fs::current_path();
        int ended = 0;
        UpdateHookSettings hook;
        hook.PublisherKey = publicKey_;
        hook.DataFolder = updateFolder_;
        // No such file is created here, so no new program can start from this path.
        hook.ProgramFile = updateFolder_ / "not-started";
        // Counts the call where a real program would end its process, since the test has to go on
        // after the hook.
        hook.EndProcess = [&] { ++ended; };
        ProgramInstaller(hook).StartupHook();
        fs::current_path(cwd);
        QCOMPARE(ended, 1);
        // The content that package() put in, unpacked into the update folder.
        QCOMPARE(readFile(updateFolder_ / "zendrik"), std::string("program 2.0"));
    }

    void silentCheckAnsweredNo()
    {
        servePackage(Signature::Publisher);
        // A silent check starts without a click. The asker set in open() records the question and
        // answers No.
        auto& p = open(true, QMessageBox::No);
        QTRY_COMPARE_WITH_TIMEOUT(questions_.size(), 1, kWaitMs);
        QCOMPARE(questions_[0], QStringLiteral("New Version Found.\n\nDo you wish to proceed with automatic Update?"));
        QVERIFY(!p.Busy());
        QCOMPARE(page(p.currentPage()), page(UpdatePage::Start));
        QVERIFY(namedControl<QPushButton>(p, "ButtonUpdateNow")->isEnabled());
        QCOMPARE(accepted_, 0);
        // After a No nothing may have been fetched. The search in the loop below would also find a
        // request for the signature, whose address starts with the same name.
        QVERIFY(!fs::exists(UpdateFiles::in(updateFolder_).PackageFile));
        for (const std::string& request : server_->requests())
            QVERIFY2(request.find("zendrik-2.dat") == std::string::npos, request.c_str());
    }

    void silentCheckAnsweredYesBringsThePageForward()
    {
        servePackage(Signature::Publisher);
        auto& p = open(true, QMessageBox::Yes);
        // The page gets as far as the restart without a click, and the accepted callback tells its
        // owner to bring it forward.
        QTRY_COMPARE_WITH_TIMEOUT(page(p.currentPage()), page(UpdatePage::Restart), kWaitMs);
        QCOMPARE(accepted_, 1);
        QCOMPARE(ready_, 1);
    }

    // One row fails on the network and the other on the disk. The explanation differs, but the
    // title, the link and the last log line are the same for both.
    void failures_data()
    {
        QTest::addColumn<bool>("connects");
        QTest::addColumn<bool>("folderExists");
        QTest::addColumn<QString>("text");
        QTest::newRow("no server") << false << true << QStringLiteral("Connection to server failed");
        QTest::newRow("update folder missing")
            << true << false << QStringLiteral("Administrator Account required to proceed.");
    }

    void failures()
    {
        QFETCH(bool, connects);
        QFETCH(bool, folderExists);
        QFETCH(QString, text);
        server_->set("/info", {200, "[update]\nnewversion=1.0.0.0\nupdateurl=x\n"});
        // fs::remove deletes a folder only when it is empty, which holds here because init() has
        // just made it and the page is not open yet.
        if (!folderExists)
            fs::remove(updateFolder_);
        auto& p = open(false, QMessageBox::Yes, connects ? server_->url("/info") : "http://127.0.0.1:1/info");
        QTest::mouseClick(namedControl<QPushButton>(p, "ButtonUpdateNow"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(page(p.currentPage()), page(UpdatePage::Message), kWaitMs);
        QCOMPARE(namedControl<QLabel>(p, "MessageTitle")->text(), QStringLiteral("Update Failed"));
        QVERIFY2(namedControl<QLabel>(p, "HTMLabelMessage")->text().contains(text),
                 qPrintable(namedControl<QLabel>(p, "HTMLabelMessage")->text()));
        // The link is the second value that open() hands to Setup().
        QVERIFY(namedControl<QLabel>(p, "HTMLabelMessage")
                    ->text()
                    .contains(QStringLiteral("href=\"http://www.example.com/\"")));
        QVERIFY(p.LogLines().last().endsWith(QStringLiteral("] Connection Error")));
        QVERIFY(!p.Busy());
    }

    void packagesThatAreNotThePublishers_data()
    {
        QTest::addColumn<int>("signature");
        QTest::addColumn<QString>("reason");
        // The enum travels through the table as an int, since QFETCH needs a type known to Qt; the
        // test casts it back.
        QTest::newRow("missing") << static_cast<int>(Signature::Missing)
                                 << QStringLiteral("came without its signature");
        QTest::newRow("wrong") << static_cast<int>(Signature::Wrong) << QStringLiteral("not signed by the publisher");
        QTest::newRow("another key") << static_cast<int>(Signature::OtherKey)
                                     << QStringLiteral("not signed by the publisher");
    }

    void packagesThatAreNotThePublishers()
    {
        QFETCH(int, signature);
        QFETCH(QString, reason);
        servePackage(static_cast<Signature>(signature));
        auto& p = open();
        QTest::mouseClick(namedControl<QPushButton>(p, "ButtonUpdateNow"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(page(p.currentPage()), page(UpdatePage::Message), kWaitMs);
        QCOMPARE(namedControl<QLabel>(p, "MessageTitle")->text(), QStringLiteral("Update Failed"));
        QVERIFY2(namedControl<QLabel>(p, "HTMLabelMessage")->text().contains(reason),
                 qPrintable(namedControl<QLabel>(p, "HTMLabelMessage")->text()));
        // A package that fails its check is never reported as ready.
        QCOMPARE(ready_, 0);
        // Awaited and not checked once, because the rejected files may go a moment after the
        // message appears.
        QTRY_VERIFY_WITH_TIMEOUT(onlyInfoFileLeft(), kWaitMs);
    }

    void aLeftOverPackageIsNotTheNewDownload()
    {
        servePackage(Signature::Publisher);
        server_->set("/zendrik-2.dat", {404, "gone"});
        // A complete, signed package of an earlier run, marked ready.
        writeFile(updateFolder_ / "zendrik.dat", package());
        // Signed with the publisher's key, so the old package would pass the signature check. Only
        // the failed download tells that it is not the new one.
        signPackage(updateFolder_ / "zendrik.dat", root_->path() / "keys" / SecretKeyFileName);
        // Ready and not installed, the same two values that a finished download leaves behind.
        writeUpdateState(updateFolder_ / "nfo_zendrik.update", {"1", "0"});
        auto& p = open();
        QTest::mouseClick(namedControl<QPushButton>(p, "ButtonUpdateNow"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(page(p.currentPage()), page(UpdatePage::Message), kWaitMs);
        QCOMPARE(namedControl<QLabel>(p, "MessageTitle")->text(), QStringLiteral("Update Failed"));
        QCOMPARE(ready_, 0);
        QTRY_VERIFY_WITH_TIMEOUT(onlyInfoFileLeft(), kWaitMs);
    }

    void anUpdateFromAnInsecureAddressIsRefused()
    {
        servePackage(Signature::Publisher);
        // The configured server uses https while the offered package address uses http. In the
        // other tests both use http, and there the same package is accepted.
        auto& p = open(false, QMessageBox::Yes, server_->url("/info"), "https://update.example/");
        QTest::mouseClick(namedControl<QPushButton>(p, "ButtonUpdateNow"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(page(p.currentPage()), page(UpdatePage::Message), kWaitMs);
        QCOMPARE(namedControl<QLabel>(p, "MessageTitle")->text(), QStringLiteral("Update Failed"));
        QVERIFY(p.LogLines().join(QLatin1Char('\n')).contains(QStringLiteral("insecure address")));
        QVERIFY(!fs::exists(UpdateFiles::in(updateFolder_).PackageFile));
    }

    void cancelDuringTheDownload()
    {
        // The server stops after 1000 of 100000 bytes, so the page stays at the download until it
        // is cancelled.
        servePackage(Signature::Publisher, /*stall=*/true);
        auto& p = open();
        QTest::mouseClick(namedControl<QPushButton>(p, "ButtonUpdateNow"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(page(p.currentPage()), page(UpdatePage::Progress), kWaitMs);
        // The download is first written under a temporary name. Once this file exists, the request
        // has really begun to deliver.
        QTRY_VERIFY_WITH_TIMEOUT(fs::exists(updateFolder_ / "zendrik.dat.tmp"), kWaitMs);
        QTest::mouseClick(namedControl<QPushButton>(p, "ButtonProgressCancel"), Qt::LeftButton);
        // Busy until the request has really ended.
        QVERIFY(p.Busy());
        QVERIFY(!namedControl<QPushButton>(p, "ButtonProgressCancel")->isEnabled());
        // Only when the request has ended does the page return to its start, with the update
        // button usable again.
        QTRY_VERIFY_WITH_TIMEOUT(!p.Busy(), kWaitMs);
        QCOMPARE(page(p.currentPage()), page(UpdatePage::Start));
        QVERIFY(namedControl<QPushButton>(p, "ButtonUpdateNow")->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(onlyInfoFileLeft(), kWaitMs);
    }

    void theEndOfThePageDoesNotWaitOnAStalledServer()
    {
        servePackage(Signature::Publisher, /*stall=*/true);
        auto& p = open();
        QTest::mouseClick(namedControl<QPushButton>(p, "ButtonUpdateNow"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(fs::exists(updateFolder_ / "zendrik.dat.tmp"), kWaitMs);
        // Destroys the page in the middle of the download, so p must not be used from here on.
        // cleanup() resets the pointer again, which then does nothing.
        host_.reset();
        // The request leaves nothing behind once it has gone.
        QTRY_VERIFY_WITH_TIMEOUT(listTree(updateFolder_).empty(), kWaitMs);
    }

    void hostileUpdateInformation_data()
    {
        QTest::addColumn<bool>("bomb");
        QTest::addColumn<QString>("logged");
        // 260 KB as sent, an address of 256 MiB once inflated.
        QTest::newRow("inflates to 256 MiB") << true << QStringLiteral("larger than expected");
        // Within the limit, refused for its scheme: its address is logged, cut.
        QTest::newRow("an address of 60 KB") << false << QStringLiteral("insecure address");
    }

    void hostileUpdateInformation()
    {
        QFETCH(bool, bomb);
        QFETCH(QString, logged);
        // The address is left open at its end, and each row adds its own length of "a" to it. The
        // version is newer than kRunning, so the address matters.
        const std::string info = "[update]\nnewversion=2.0.0.0\nupdateurl=http://";
        TestResponse response{200, bomb ? gzippedFill(info, 'a', 256 << 20) : info + std::string(60000, 'a') + "\n"};
        if (bomb)
            response.ExtraHeaders = "Content-Encoding: gzip\r\n";
        server_->set("/info", response);
        // An https server is configured, so the http address of the second row is refused. The row
        // that inflates must fail earlier, because of its size.
        auto& p = open(false, QMessageBox::Yes, server_->url("/info"), "https://update.example/");
        // Started after the answer has been built, so that only what the page itself needs counts
        // as growth.
        const PeakMemory memory;
        const LongestStall stall;
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(namedControl<QPushButton>(p, "ButtonUpdateNow"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(page(p.currentPage()), page(UpdatePage::Message), kWaitMs);
        // Far below kWaitMs, so a refusal that comes only after long work fails here.
        QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(namedControl<QLabel>(p, "MessageTitle")->text(), QStringLiteral("Update Failed"));
        QVERIFY(p.LogLines().join(QLatin1Char('\n')).contains(logged));
        QTest::mouseClick(namedControl<QPushButton>(p, "ButtonMessageDetails"), Qt::LeftButton);
        QCOMPARE(page(p.currentPage()), page(UpdatePage::Details));
        // The list shows the log line for line; no entry may be dropped on account of its length.
        QCOMPARE(namedControl<QListWidget>(p, "DetailsList")->count(), p.LogLines().size());
        // The refused address has 60000 characters and still must not make a log line longer than
        // 400.
        for (int i = 0; i < namedControl<QListWidget>(p, "DetailsList")->count(); ++i)
            QVERIFY2(namedControl<QListWidget>(p, "DetailsList")->item(i)->text().size() <= kLongestLogLine,
                     qPrintable(namedControl<QListWidget>(p, "DetailsList")->item(i)->text().left(100)));
        QTest::qWait(100);
        QVERIFY2(stall.ms() < kAnswersWithinMs, qPrintable(QString::number(stall.ms())));
        // 64 MiB is a quarter of the inflated 256 MiB, so holding the whole text in memory would
        // fail. Without a measured start there is nothing to compare.
        if (memory.measured())
            QVERIFY2(memory.grownMiB() < 64, qPrintable(QString::number(memory.grownMiB())));
        // The limit holds on disk as well: no file left in the folder may be larger than update
        // information is allowed to be.
        for (const std::string& left : listTree(updateFolder_))
            QVERIFY2(fs::file_size(updateFolder_ / left) <= UpdateInfoLimit, left.c_str());
    }

    void aCheckThatDrips_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("its deadline") << QStringLiteral("deadline");
        QTest::newRow("the page's Cancel") << QStringLiteral("cancel");
        QTest::newRow("the page closing") << QStringLiteral("close");
    }

    void aCheckThatDrips()
    {
        QFETCH(QString, end);
        // A byte every 0.8 s: the stall time-out never fires, the whole takes 160 s.
        TestResponse drip{200, "[update]\nnewversion=1.0.0.0\n" + std::string(172, ';')};
        // The body has 9 bytes for the section line, 19 for the version line and 172 semicolons,
        // 200 in all; at 0.8 s each that makes 160 s.
        drip.DripEvery = std::chrono::milliseconds(800);
        server_->set("/info", drip);
        // Has to come before open(), which copies the value into the settings of the page.
        if (end == QLatin1String("deadline"))
            requestDeadline_ = std::chrono::seconds(2);
        auto& p = open();
        const LongestStall stall;
        QTest::mouseClick(namedControl<QPushButton>(p, "ButtonUpdateNow"), Qt::LeftButton);
        QVERIFY(namedControl<QPushButton>(p, "ButtonStartCancel")->isVisible());
        QTest::qWait(1000);  // the request is under way
        // Times only the ending: about 1 second of the short deadline has already been used up by
        // the wait above.
        QElapsedTimer clock;
        clock.start();
        if (end == QLatin1String("deadline")) {
            QTRY_COMPARE_WITH_TIMEOUT(page(p.currentPage()), page(UpdatePage::Message), kWaitMs);
            QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));
            QCOMPARE(namedControl<QLabel>(p, "MessageTitle")->text(), QStringLiteral("Update Failed"));
            QVERIFY(p.LogLines().join(QLatin1Char('\n')).contains(QStringLiteral("did not answer in time")));
        } else if (end == QLatin1String("cancel")) {
            QTest::mouseClick(namedControl<QPushButton>(p, "ButtonStartCancel"), Qt::LeftButton);
            // The button is disabled by the first click, while the page stays busy until the
            // request has ended.
            QVERIFY(!namedControl<QPushButton>(p, "ButtonStartCancel")->isEnabled());
            QTRY_VERIFY_WITH_TIMEOUT(!p.Busy(), kWaitMs);
            QVERIFY2(clock.elapsed() < kClosesWithinMs, qPrintable(QString::number(clock.elapsed())));
            QCOMPARE(page(p.currentPage()), page(UpdatePage::Start));
            QVERIFY(namedControl<QPushButton>(p, "ButtonUpdateNow")->isEnabled());
            QVERIFY(!namedControl<QPushButton>(p, "ButtonStartCancel")->isVisible());
        } else {
            // The page is destroyed while the server is still sending; this must neither wait for
            // the rest nor leave a partial file behind.
            host_.reset();
            QVERIFY2(clock.elapsed() < kClosesWithinMs, qPrintable(QString::number(clock.elapsed())));
            QTRY_VERIFY_WITH_TIMEOUT(listTree(updateFolder_).empty(), kWaitMs);
            // The checks below the branches use p, which no longer exists here.
            return;
        }
        QVERIFY2(stall.ms() < kAnswersWithinMs, qPrintable(QString::number(stall.ms())));
        QVERIFY(unnamedControls(&p).isEmpty());
    }

    void followsTheLanguage()
    {
        // The page is opened in English and switched afterwards, so texts that already show must
        // change in place. With no listener at this address, the click below ends in an error
        // message.
        auto& p = open(false, QMessageBox::Yes, "http://127.0.0.1:1/info");
        manager_.registerLanguageFiles(ZENDRIK_LANGUAGE_DIR, "*.lng");
        manager_.setCurrentLanguageId(1031);
        QCOMPARE(namedControl<QLabel>(p, "PanelStart")->text(),
                 QStringLiteral("Die neuesten Zendrik-Updates herunterladen"));
        QCOMPARE(namedControl<QLabel>(p, "Label10")->text(),
                 QStringLiteral("Drücken Sie „Jetzt aktualisieren“, um nach einer neueren Version zu suchen."));
        QTest::mouseClick(namedControl<QPushButton>(p, "ButtonUpdateNow"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(page(p.currentPage()), page(UpdatePage::Message), kWaitMs);
        QCOMPARE(namedControl<QLabel>(p, "MessageTitle")->text(), QStringLiteral("Update fehlgeschlagen"));
        // The message is put together from parts: the translated sentence comes first, followed by
        // markup and further text.
        QVERIFY(namedControl<QLabel>(p, "HTMLabelMessage")
                    ->text()
                    .startsWith(QStringLiteral("Verbindung zum Server fehlgeschlagen<br>")));
        QVERIFY(unnamedControls(&p).isEmpty());
        // manager_ lives on into the next tests, which expect English texts; the label also shows
        // that the way back works on an open page.
        manager_.setCurrentLanguageId(lang::kBuiltInLanguageId);
        QCOMPARE(namedControl<QLabel>(p, "Label4")->text(), QStringLiteral("Zendrik Updates"));
    }

    void proxySettingsStayInMemory()
    {
        auto& p = open();
        QTest::mouseClick(namedControl<QPushButton>(p, "ButtonStartDetails"), Qt::LeftButton);
        QTest::mouseClick(namedControl<QPushButton>(p, "ButtonDetailsProxy"), Qt::LeftButton);
        QCOMPARE(page(p.currentPage()), page(UpdatePage::Proxy));
        // The server field can be used only while the proxy choice is selected.
        QVERIFY(!namedControl<QLineEdit>(p, "EditProxyServer")->isEnabled());
        namedControl<QRadioButton>(p, "RadioProxy")->click();
        QVERIFY(namedControl<QLineEdit>(p, "EditProxyServer")->isEnabled());
        QVERIFY(namedControl<QRadioButton>(p, "RadioProxy")->font().bold());
        QVERIFY(unnamedControls(&p).isEmpty());
        QTest::keyClicks(namedControl<QLineEdit>(p, "EditProxyServer"), QStringLiteral("proxy.example"));
        // The field drops the letter but keeps the minus sign, so typing "-8a0" leaves "-80" and
        // the port reads as -80.
        QTest::keyClicks(namedControl<QLineEdit>(p, "EditProxyPort"), QStringLiteral("-8a0"));
        QTest::keyClicks(namedControl<QLineEdit>(p, "EditProxyUser"), QStringLiteral("me"));
        // Return in an input field accepts the settings and leads back to the start page, without
        // a button being pressed.
        QTest::keyClick(namedControl<QLineEdit>(p, "EditProxyUser"), Qt::Key_Return);
        QCOMPARE(page(p.currentPage()), page(UpdatePage::Start));
        QVERIFY(p.Proxy().UseProxy);
        QCOMPARE(p.Proxy().ProxyServer, std::string("proxy.example"));
        QCOMPARE(p.Proxy().ProxyPort, -80);
        QCOMPARE(p.Proxy().ProxyUser, std::string("me"));
    }

private:
    // Publisher signs with the key that the page knows. Missing serves no signature, Wrong serves
    // random bytes of the same length, and OtherKey serves a proper signature made with a
    // different pair.
    enum class Signature { Publisher, Missing, Wrong, OtherKey };

    // The entry has a fixed time and content, so repeated calls are expected to give equal bytes.
    // servePackage() relies on this: it signs one copy and serves another.
    static std::string package() { return rawPackage(3, {{u"zendrik", "program 2.0"}}); }

    void servePackage(Signature signature, bool stall = false)
    {
        server_->set("/info",
                     {200, "[update]\nnewversion = 2.0.0.0\nupdateurl=" + server_->url("/zendrik-2.dat") + "\n"});
        const fs::path releases = root_->path() / "releases";
        writeFile(releases / "zendrik-2.dat", package());
        std::string sig;
        if (signature == Signature::OtherKey) {
            // The second pair goes into the releases folder, so publicKey_ and the publisher's
            // files stay as they are.
            generateKeyPair(releases);
            signPackage(releases / "zendrik-2.dat", releases / SecretKeyFileName);
        } else {
            signPackage(releases / "zendrik-2.dat", root_->path() / "keys" / SecretKeyFileName);
        }
        sig = readFile(releases / "zendrik-2.dat.sig");
        if (signature == Signature::Wrong)
            sig = randomBytes(sig.size(), 3);
        // The stalled body is not a package at all, which does not matter because it never arrives
        // in full.
        TestResponse body{200, stall ? randomBytes(100000) : package()};
        if (stall)
            body.StallAfter = 1000;
        server_->set("/zendrik-2.dat", body);
        if (signature != Signature::Missing)
            server_->set("/zendrik-2.dat.sig", {200, sig});
    }

    // True when one single entry is left, folders included, and its name has the ending of the
    // information file; a package, signature or temporary file beside it makes this false.
    bool onlyInfoFileLeft() const
    {
        const auto left = listTree(updateFolder_);
        return left.size() == 1 && left[0].ends_with("_zendrik.update");
    }

    // Builds the page, starts it through Setup() and shows it. The reference is valid until host_
    // is reset.
    SmartUpdatePage& open(bool silent = false, QMessageBox::StandardButton answer = QMessageBox::Yes,
                          std::string infoUrl = {}, std::string configured = {})
    {
        // The port of the server is known only at run time, so an empty string stands for its
        // /info address.
        if (infoUrl.empty())
            infoUrl = server_->url("/info");
        LifeUpdateSettings engine;
        engine.UpdateFolder = updateFolder_;
        engine.PublisherKey = publicKey_;
        // configured differs from infoUrl only in the tests on insecure addresses; Setup() gets
        // infoUrl in either case.
        engine.ServerURL = configured.empty() ? infoUrl : configured;
        engine.ProgramFolder = root_->path();
        engine.RunningVersion = kRunning;
        engine.RequestDeadline = requestDeadline_;
        // host_ is the parent and deletes the page together with itself, so there is no owning
        // pointer here.
        auto* p = new SmartUpdatePage(
            std::move(engine), [this] { ++restarts_; }, notifier_, host_.get());
        // Takes the place of a message box, which would block the test. It is set before Setup(),
        // because a silent check begins there and may ask.
        p->setAsker([this, answer](const QString& text) {
            questions_ << text;
            return answer;
        });
        // The last two callbacks feed accepted_ and ready_; they capture this, so the page must
        // not outlive the test object.
        p->Setup(host_.get(), 0, 0,
                 {QString::fromStdString(infoUrl), QStringLiteral("http://www.example.com/"), QStringLiteral("Zendrik"),
                  silent, [this] { ++accepted_; }, [this] { ++ready_; }});
        p->resize(600, 420);
        host_->show();
        return *p;
    }

    // Both are shared by the tests, while the members that follow are set anew in init(). The
    // notifier is built from the manager and must stay below it.
    lang::LanguageManager manager_;
    lang::LanguageNotifier notifier_{manager_};
    std::unique_ptr<TempFolder> root_;
    fs::path updateFolder_;
    std::string publicKey_;
    std::unique_ptr<TestHttpServer> server_;
    std::unique_ptr<QWidget> host_;
    // The texts that the asker was given, in order; its size tells how often the user would have
    // been asked.
    QStringList questions_;
    std::chrono::milliseconds requestDeadline_{};
    // Counts of calls from the page: a silent update accepted, a package ready for installation,
    // and a restart requested.
    int accepted_ = 0;
    int ready_ = 0;
    int restarts_ = 0;
};

// Provides main() and the application that the widgets need; the .moc include belongs after the
// class because the class is declared in this .cpp file.
QTEST_MAIN(SmartUpdateTest)
#include "smart_update_test.moc"
