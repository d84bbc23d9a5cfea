// The mail-to-a-friend dialog with its real widgets against a mail script on
// 127.0.0.1: accepted, refused, no connection, invalid addresses, a request
// that cannot be made, a huge answer, and a script that drips.

#include "base/lang/language_manager.h"
#include "base/lang/qt/language_notifier.h"
#include "tests/webupdate/qt/longest_stall.h"
#include "webupdate/qt/mail_friend.h"
#include "tests/webupdate/peak_memory.h"
#include "tests/webupdate/test_http_server.h"
#include "tests/support/named_control.h"
#include "tests/support/unnamed_controls.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace zendrik;
using namespace zendrik::update;
using namespace zendrik::test;

namespace {

// The QTRY macros return as soon as their condition holds, so this long limit costs time only when
// a test fails.
constexpr int kWaitMs = 30000;
// One text covers a refusal by the script, a server error, a lost connection, an oversized answer
// and a missed deadline alike.
const QString kConnectionFailed = QStringLiteral("Connection failed. Please try again later.");
// Generous bounds: a window that answers handles its events within this, and
// closing it waits no longer than this on the network.
constexpr qint64 kAnswersWithinMs = 2000;
constexpr qint64 kClosesWithinMs = 2000;
// What the script is asked for the addresses that send() fills in.
const std::string kScript = "/script/m2f.php?TO=friend@example.com&FROM=me@example.org&LANG=1033"
                            "&VER=2.1.0+build+15&WINVER=osUnknown.x64.6.1.0.0.0.S&MSG=&CC=1";

}  // namespace

// Qt Test runs each private slot as a test, with init() and cleanup() around it and around each
// row of a _data slot. A test prepares an answer on server_, opens the dialog with open(), presses
// its buttons and then compares the visible panels with what the server received.
class MailFriendTest : public QObject {
    Q_OBJECT
private slots:
    // A new server for each run, so that requests() and answered() count from zero.
    void init() { server_ = std::make_unique<TestHttpServer>(); }
    void cleanup()
    {
        // The dialog goes first, while the server that its requests talk to still exists. A test
        // may have closed it already; resetting an empty pointer does nothing.
        dialog_.reset();
        server_.reset();
    }

    void openedWithTheProductsName()
    {
        auto& d = open(server_->url("/"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Zendrik - Mail To A Friend"));
        QVERIFY(test::namedControl<QLabel>(d, "LabelSubTitle")
                    ->text()
                    .startsWith(QStringLiteral("Want to tell someone about Zendrik?")));
        QCOMPARE(d.size(), QSize(443, 343));
        QVERIFY(test::namedControl<QCheckBox>(d, "CheckBoxCC")->isChecked());
        QVERIFY(unnamedControls(&d).isEmpty());
    }

    // Mail counts as sent only when the status and the body both say so: blanks around the "1" are
    // ignored, but a "1" that comes with status 500 is a failure.
    void answers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("sent");
        QTest::newRow("accepted") << 200 << QStringLiteral(" 1\r\n") << true;
        QTest::newRow("refused") << 200 << QStringLiteral("0") << false;
        QTest::newRow("server error") << 500 << QStringLiteral("1") << false;
    }

    void answers()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(bool, sent);
        // The query as the dialog must encode it: a blank becomes +, & becomes %26, the comma %2c,
        // and ü its two UTF-8 bytes %c3%bc, with hex digits in lower case. CC=0 comes from the box
        // that is unchecked below.
        const std::string path = "/script/m2f.php?TO=friend@example.com&FROM=me@example.org&LANG=1033"
                                 "&VER=2.1.0+build+15&WINVER=osUnknown.x64.6.1.0.0.0.S"
                                 "&MSG=Try+this+%26+that%2c+Gr%c3%bc%c3%9fe&CC=0";
        server_->set(path, {status, body.toStdString()});
        auto& d = open(server_->url("/"));
        fill(d, QStringLiteral("friend@example.com"), QStringLiteral("me@example.org"),
             QStringLiteral("Try this & that, Grüße"));
        test::namedControl<QCheckBox>(d, "CheckBoxCC")->setChecked(false);
        QTest::mouseClick(test::namedControl<QPushButton>(d, "ButtonSendMail"), Qt::LeftButton);
        // These checks follow the click directly, before the event loop gets to handle the answer,
        // so they see the waiting state.
        QVERIFY(!test::namedControl<QWidget>(d, "PanelMain")->isVisible());
        QCOMPARE(test::namedControl<QPushButton>(d, "ButtonShareAgain")->text(), QStringLiteral("Please wait..."));
        QVERIFY(!test::namedControl<QPushButton>(d, "ButtonShareAgain")->isEnabled());
        QVERIFY(!test::namedControl<QPushButton>(d, "ButtonSendMail")->isEnabled());
        QCOMPARE(d.PendingRequests(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(d.PendingRequests(), 0, kWaitMs);
        QVERIFY2(test::namedControl<QWidget>(d, "PanelSuccess")->isVisible() == sent,
                 qPrintable(test::namedControl<QLabel>(d, "HTMLabelErrorMessage")->text()));
        // Exactly one of the two result panels may show, whichever way the request ended.
        QCOMPARE(test::namedControl<QWidget>(d, "PanelError")->isVisible(), !sent);
        if (!sent)
            QCOMPARE(test::namedControl<QLabel>(d, "HTMLabelErrorMessage")->text(), kConnectionFailed);
        QCOMPARE(test::namedControl<QPushButton>(d, "ButtonShareAgain")->text(), QStringLiteral("Share Again"));
        QVERIFY(test::namedControl<QPushButton>(d, "ButtonShareAgain")->isEnabled());
        QVERIFY(test::namedControl<QPushButton>(d, "ButtonSendMail")->isEnabled());
        QVERIFY(!test::namedControl<QProgressBar>(d, "ImgLoadingPanel")->isVisible());

        const auto requests = server_->requests();
        // One click makes one request; a failed one is not repeated behind the user's back.
        QCOMPARE(requests.size(), std::size_t{1});
        // The recorded request is raw text, and the part before the first line break is the
        // request line with the path and query.
        const std::string line = requests[0].substr(0, requests[0].find("\r\n"));
        QCOMPARE(QString::fromStdString(line), QString::fromStdString("GET " + path + " HTTP/1.1"));

        // The input is kept for another try.
        QTest::mouseClick(test::namedControl<QPushButton>(d, "ButtonShareAgain"), Qt::LeftButton);
        QVERIFY(test::namedControl<QWidget>(d, "PanelMain")->isVisible());
        QVERIFY(!test::namedControl<QWidget>(d, "PanelError")->isVisible() &&
                !test::namedControl<QWidget>(d, "PanelSuccess")->isVisible());
        QCOMPARE(test::namedControl<QLineEdit>(d, "EditMailTo")->text(), QStringLiteral("friend@example.com"));
    }

    void noConnection()
    {
        // Port 1 on the loopback address normally has no listener, so the connection is refused
        // without a wait for a time-out. The test server runs but is not used here.
        auto& d = open(QStringLiteral("http://127.0.0.1:1/"));
        fill(d, QStringLiteral("friend@example.com"), QStringLiteral("me@example.org"), {});
        QTest::mouseClick(test::namedControl<QPushButton>(d, "ButtonSendMail"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(d.PendingRequests(), 0, kWaitMs);
        QVERIFY(test::namedControl<QWidget>(d, "PanelError")->isVisible());
        QCOMPARE(test::namedControl<QLabel>(d, "HTMLabelErrorMessage")->text(), kConnectionFailed);
        QVERIFY(test::namedControl<QPushButton>(d, "ButtonSendMail")->isEnabled());
    }

    void invalidAddressesSendNothing()
    {
        auto& d = open(server_->url("/"));
        // The first address has no dot in its domain. The second holds a line break and what would
        // be a header line of its own, which could add recipients to the mail.
        fill(d, QStringLiteral("friend@localhost"), QStringLiteral("me@example.org\nBcc: all@example.org"), {});
        QTest::mouseClick(test::namedControl<QPushButton>(d, "ButtonSendMail"), Qt::LeftButton);
        QVERIFY(test::namedControl<QWidget>(d, "PanelError")->isVisible());
        QCOMPARE(test::namedControl<QLabel>(d, "HTMLabelErrorMessage")->text(),
                 QStringLiteral("Please enter a valid email address."));
        QVERIFY(test::namedControl<QLabel>(d, "HTMLabelMailTo")->styleSheet().contains(QStringLiteral("red")));
        QVERIFY(test::namedControl<QLabel>(d, "HTMLabelMailFrom")->styleSheet().contains(QStringLiteral("red")));
        // The input stays open beside the error, so that the addresses can be corrected in place.
        QVERIFY(test::namedControl<QWidget>(d, "PanelMain")->isVisible());
        QCOMPARE(d.PendingRequests(), 0);

        // Only the sender is corrected. The next click judges both fields anew: the red goes from
        // one label and stays on the other, and still nothing is sent.
        test::namedControl<QLineEdit>(d, "EditMailFrom")->setText(QStringLiteral("me@example.org"));
        QTest::mouseClick(test::namedControl<QPushButton>(d, "ButtonSendMail"), Qt::LeftButton);
        QVERIFY(test::namedControl<QLabel>(d, "HTMLabelMailTo")->styleSheet().contains(QStringLiteral("red")));
        QVERIFY(test::namedControl<QLabel>(d, "HTMLabelMailFrom")->styleSheet().isEmpty());
        QVERIFY(server_->requests().empty());
    }

    void aRequestThatCannotBeMadeFailsAtOnce()
    {
        // The address has no scheme, so no request can be built from it. The failure shows right
        // after the click, without a pending request, and the input panel stays visible.
        auto& d = open(QStringLiteral("www.example.com"));
        fill(d, QStringLiteral("friend@example.com"), QStringLiteral("me@example.org"), {});
        QTest::mouseClick(test::namedControl<QPushButton>(d, "ButtonSendMail"), Qt::LeftButton);
        QCOMPARE(d.PendingRequests(), 0);
        QVERIFY(test::namedControl<QWidget>(d, "PanelError")->isVisible());
        QCOMPARE(test::namedControl<QLabel>(d, "HTMLabelErrorMessage")->text(), kConnectionFailed);
        QVERIFY(test::namedControl<QWidget>(d, "PanelMain")->isVisible());
        QVERIFY(test::namedControl<QPushButton>(d, "ButtonSendMail")->isEnabled());
    }

    void followsTheLanguage()
    {
        manager_.registerLanguageFiles(ZENDRIK_LANGUAGE_DIR, "*.lng");
        // The language is chosen before the dialog is built, so its first texts must already be
        // German. The switch back further down happens while the dialog is open.
        manager_.setCurrentLanguageId(1031);
        auto& d = open(server_->url("/"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Zendrik - Einem Freund mailen"));
        // The address fields are still empty, which is enough to bring up the error text in the
        // chosen language.
        QTest::mouseClick(test::namedControl<QPushButton>(d, "ButtonSendMail"), Qt::LeftButton);
        QCOMPARE(test::namedControl<QLabel>(d, "HTMLabelErrorMessage")->text(),
                 QStringLiteral("Bitte geben Sie eine gültige E-Mail-Adresse ein."));
        QVERIFY(unnamedControls(&d).isEmpty());
        // manager_ is shared by the tests of this class, and the others compare English texts, so
        // the built-in language has to be back before the next one runs.
        manager_.setCurrentLanguageId(lang::kBuiltInLanguageId);
        QCOMPARE(test::namedControl<QPushButton>(d, "ButtonSendMail")->text(), QStringLiteral("Send Email"));
    }

    void aHugeAnswerIsRefused()
    {
        // "1" and a gigabyte of blanks: 1 MB as sent.
        TestResponse huge{200, gzippedFill("1", ' ', 1000 << 20)};
        // With this header the client inflates the body as it reads. Blanks around "1" are
        // ignored, so this answer would count as accepted if it were read to its end; only a limit
        // on its size makes it fail.
        huge.ExtraHeaders = "Content-Encoding: gzip\r\n";
        server_->set(kScript, huge);
        auto& d = open(server_->url("/"));
        // Both measures start when they are built: after the packed answer exists, so that it is
        // not counted as growth, and before the request is sent.
        const PeakMemory memory;
        const LongestStall stall;
        QElapsedTimer clock;
        clock.start();
        send(d);
        QTRY_COMPARE_WITH_TIMEOUT(d.PendingRequests(), 0, kWaitMs);
        QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(test::namedControl<QWidget>(d, "PanelError")->isVisible());
        QCOMPARE(test::namedControl<QLabel>(d, "HTMLabelErrorMessage")->text(), kConnectionFailed);
        // A little more of the event loop, so that work still queued after the answer counts as a
        // stall too.
        QTest::qWait(100);
        QVERIFY2(stall.ms() < kAnswersWithinMs, qPrintable(QString::number(stall.ms())));
        // The inflated body has 1000 MiB, so a rise below 64 MiB shows that it was never held as a
        // whole. Where the peak cannot be reset, this check is left out.
        if (memory.measured())
            QVERIFY2(memory.grownMiB() < 64, qPrintable(QString::number(memory.grownMiB())));
    }

    // Four ways in which a slow request can end; the text in the column selects the branch in
    // aScriptThatDrips().
    void aScriptThatDrips_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("its deadline") << QStringLiteral("deadline");
        QTest::newRow("the dialog's Cancel") << QStringLiteral("cancel");
        QTest::newRow("the dialog closing") << QStringLiteral("close");
        QTest::newRow("the dialog closing as the answer comes") << QStringLiteral("answered");
    }

    void aScriptThatDrips()
    {
        QFETCH(QString, end);
        const bool answers = end == QLatin1String("answered");
        // A byte every 0.8 s: the stall time-out never fires, the whole takes 160 s.
        TestResponse drip{200, answers ? "1" : std::string(200, ' ')};
        drip.DripEvery = std::chrono::milliseconds(answers ? 300 : 800);
        server_->set(kScript, drip);
        // Only the deadline row gets a short limit. The other rows keep the default, so that their
        // request does not run into the deadline first.
        auto& d = open(server_->url("/"), end == QLatin1String("deadline") ? std::chrono::seconds(2)
                                                                           : MailFriendSettings{}.RequestDeadline);
        const LongestStall stall;
        send(d);
        QVERIFY(test::namedControl<QPushButton>(d, "ButtonCancelSend")->isVisible());
        QVERIFY(unnamedControls(&d).isEmpty());
        if (!answers)
            QTest::qWait(1000);  // the request is under way
        // The clock starts after the wait above and so times only the ending. In the deadline row
        // about 1 of the 2 seconds has passed by now, and 15 seconds is still far below the 160 of
        // the whole body.
        QElapsedTimer clock;
        clock.start();
        if (end == QLatin1String("deadline")) {
            QTRY_COMPARE_WITH_TIMEOUT(d.PendingRequests(), 0, kWaitMs);
            QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));
            QCOMPARE(test::namedControl<QLabel>(d, "HTMLabelErrorMessage")->text(), kConnectionFailed);
            QVERIFY(test::namedControl<QWidget>(d, "PanelError")->isVisible());
        } else if (end == QLatin1String("cancel")) {
            QTest::mouseClick(test::namedControl<QPushButton>(d, "ButtonCancelSend"), Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(d.PendingRequests(), 0, kWaitMs);
            QVERIFY2(clock.elapsed() < kClosesWithinMs, qPrintable(QString::number(clock.elapsed())));
            // Back to the input as it was, without an error.
            QVERIFY(test::namedControl<QWidget>(d, "PanelMain")->isVisible());
            QVERIFY(!test::namedControl<QWidget>(d, "PanelError")->isVisible() &&
                    !test::namedControl<QWidget>(d, "PanelSuccess")->isVisible());
            QVERIFY(!test::namedControl<QPushButton>(d, "ButtonCancelSend")->isVisible());
            QVERIFY(test::namedControl<QPushButton>(d, "ButtonSendMail")->isEnabled());
            QCOMPARE(test::namedControl<QLineEdit>(d, "EditMailTo")->text(), QStringLiteral("friend@example.com"));
        } else {
            // Destroys the dialog while its request is still pending. d refers to nothing from
            // here on.
            dialog_.reset();
            QVERIFY2(clock.elapsed() < kClosesWithinMs, qPrintable(QString::number(clock.elapsed())));
            // The mail whose answer comes at once is not cut off; the other is.
            if (answers)
                QTRY_COMPARE_WITH_TIMEOUT(server_->answered(), 1, kWaitMs);
            else
                QCOMPARE(server_->answered(), 0);
            // Leaves before the stall check; the clock has already held the closing to its limit.
            return;
        }
        QVERIFY2(stall.ms() < kAnswersWithinMs, qPrintable(QString::number(stall.ms())));
    }

    void theMessageKeepsTo255Characters()
    {
        auto& d = open(server_->url("/"));
        // The limit also holds for text set by the program, not only for typing: of 300 characters
        // 255 remain.
        test::namedControl<QPlainTextEdit>(d, "MemoNote")->setPlainText(QString(300, QLatin1Char('x')));
        QCOMPARE(test::namedControl<QPlainTextEdit>(d, "MemoNote")->toPlainText().size(), 255);
    }

private:
    MailFriend& open(const std::string& site, std::chrono::milliseconds deadline = MailFriendSettings{}.RequestDeadline)
    {
        return open(QString::fromStdString(site), deadline);
    }
    // Replaces the dialog of an earlier call. Prepare() comes before show(), and the reference
    // stays valid until dialog_ is reset.
    MailFriend& open(const QString& site, std::chrono::milliseconds deadline = MailFriendSettings{}.RequestDeadline)
    {
        dialog_ = std::make_unique<MailFriend>(MailFriendSettings{site, QStringLiteral("Zendrik"), "2.1.0 build 15",
                                                                  "osUnknown.x64.6.1.0.0.0.S", deadline},
                                               notifier_);
        dialog_->Prepare();
        dialog_->show();
        return *dialog_;
    }

    // Sets the three inputs and leaves the copy box alone, which is checked in a new dialog; hence
    // CC=1 in kScript.
    static void fill(MailFriend& d, const QString& to, const QString& from, const QString& note)
    {
        test::namedControl<QLineEdit>(d, "EditMailTo")->setText(to);
        test::namedControl<QLineEdit>(d, "EditMailFrom")->setText(from);
        test::namedControl<QPlainTextEdit>(d, "MemoNote")->setPlainText(note);
    }

    // Sends the mail that kScript asks for.
    static void send(MailFriend& d)
    {
        fill(d, QStringLiteral("friend@example.com"), QStringLiteral("me@example.org"), {});
        QTest::mouseClick(test::namedControl<QPushButton>(d, "ButtonSendMail"), Qt::LeftButton);
        QCOMPARE(d.PendingRequests(), 1);
    }

    // Created once for the whole run, unlike server_ and dialog_. The notifier is built from the
    // manager and the dialog is given the notifier, so the members must keep this order.
    lang::LanguageManager manager_;
    lang::LanguageNotifier notifier_{manager_};
    std::unique_ptr<TestHttpServer> server_;
    std::unique_ptr<MailFriend> dialog_;
};

QTEST_MAIN(MailFriendTest)
#include "mail_friend_test.moc"
