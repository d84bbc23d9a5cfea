// The about box on real widgets: its texts, links, copies, fades and language switch.

#include "shell/about/about_box.h"
#include "shell/about/about_texts.h"
#include "base/lang/language_manager.h"

#include "tests/support/named_control.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace zendrik;
using namespace zendrik::about;

// Stands in for the browser and the mail program.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    // Addresses in the order they were opened; init() empties the list, so each test sees just its
    // own.
    QList<QUrl> urls;
public slots:
    // QDesktopServices calls this by the name given as a string in initTestCase(), so it has to
    // stay a slot that takes one QUrl.
    void open(const QUrl& url) { urls.append(url); }
};

// The tests share one box. init() shows it before each test and starts with an empty list of
// opened addresses, and cleanup() goes back to the built-in language after each, so a test may
// switch language or close the box without disturbing the next. Anything else a test changes on
// the box, such as an enabled state, it has to put back itself.
class AboutBoxTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The translated texts come from these files, so they have to be registered before a test
        // switches to language 1031.
        lang::LanguageManager::instance().registerLanguageFiles(ZENDRIK_LANGUAGE_DIR, "*.lng");
        // Both schemes go to `opened`, so a click on a link starts no real browser or mail
        // program.
        for (const char* scheme : {"https", "mailto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &opened, "open");
        mainWindow.setGeometry(100, 100, 800, 600);
        mainWindow.show();
    }

    void init()
    {
        opened.urls.clear();
        // `form` is null before the first test and Show() fills it; later calls are given the same
        // box again. The 0 asks for no fade time, where the fade test passes 200.
        AboutBox::Show(0, form, &mainWindow);
        QTRY_VERIFY(form->isVisible());
    }

    // Runs after a failed test too. A QCOMPARE that fails leaves the test function at once, so a
    // switch back at the end of the test alone could be skipped.
    void cleanup() { lang::LanguageManager::instance().setCurrentLanguageId(lang::kBuiltInLanguageId); }

    void cleanupTestCase()
    {
        // The handlers point at a member of this object, so they are taken away before it is
        // destroyed.
        for (const char* scheme : {"https", "mailto"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        // Deleted while the application still exists. The QPointer then becomes null by itself,
        // and deleting a null one does nothing.
        delete form;
    }

    void showsTitleVersionAndNotice()
    {
        QCOMPARE(form->windowTitle(), QStringLiteral("Zendrik - Twinbane"));
        QCOMPARE(test::namedControl<QLabel>(*form, "Label2")->text(), QStringLiteral("Zendrik - Twinbane"));
        QCOMPARE(test::namedControl<QLabel>(*form, "Label1")->text(), QStringLiteral("Version: " ZENDRIK_TEST_VERSION));
        // The closing year is put in for %1 from the build's own value, so the expected text need
        // not be edited each year.
        QCOMPARE(test::namedControl<QLabel>(*form, "Label3")->text(),
                 QStringLiteral("Copyright \u00A9 2024-%1 Quorval. All rights reserved.").arg(ZENDRIK_TEST_YEAR));
        QCOMPARE(test::namedControl<QLabel>(*form, "Label5")->text(), QStringLiteral("www.quorval.com"));
        QCOMPARE(test::namedControl<QLabel>(*form, "Label7")->text(), QStringLiteral("support@quorval.com"));
        QVERIFY(form->windowFlags().testFlag(Qt::FramelessWindowHint));
        // The box and the main window differ in size, so their centers are compared, not their
        // corners.
        QCOMPARE(form->geometry().center(), mainWindow.geometry().center());
    }

    void linksOpenTheMakersPages()
    {
        const QUrl site(QStringLiteral("https://www.quorval.com/"));
        const QUrl contact(QStringLiteral("https://www.quorval.com/index.php?id=company&fto=contact"));
        QTest::mouseClick(test::namedControl<QLabel>(*form, "Label5"), Qt::LeftButton);
        QTest::mouseClick(test::namedControl<QLabel>(*form, "Image2"), Qt::LeftButton);
        QTest::mouseClick(test::namedControl<QPushButton>(*form, "AdvGlowButton_WWW"), Qt::LeftButton);
        // Triggering the action directly needs no open menu. Actions count from 0: the web menu
        // has open, copy; the mail menu has contact page, new mail, copy.
        test::namedControl<QMenu>(*form, "PopupMenu_www")->actions().at(0)->trigger();
        QTest::mouseClick(test::namedControl<QLabel>(*form, "Label7"), Qt::LeftButton);
        test::namedControl<QMenu>(*form, "PopupMenu_mail")->actions().at(0)->trigger();
        test::namedControl<QMenu>(*form, "PopupMenu_mail")->actions().at(1)->trigger();
        // The whole list is compared, so a missing, extra or misplaced opening fails. Label5,
        // Image2, the button and the web menu give the four site entries; Label7 and the first
        // mail action give the two contact entries; the second mail action gives the mailto
        // address.
        QCOMPARE(opened.urls,
                 (QList<QUrl>{site, site, site, site, contact, contact,
                              QUrl(QStringLiteral("mailto:support@quorval.com?subject=Zendrik%20-%20Twinbane"))}));
    }

    void copyPutsTheAddressesOnTheClipboard()
    {
        test::namedControl<QMenu>(*form, "PopupMenu_www")->actions().at(1)->trigger();
        // The copied web address keeps its scheme and final slash, although Label5 shows it
        // without them.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("https://www.quorval.com/"));
        test::namedControl<QMenu>(*form, "PopupMenu_mail")->actions().at(2)->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("support@quorval.com"));
        QVERIFY(opened.urls.isEmpty());
    }

    void aRightPressOpensTheLinksMenu()
    {
        // A press without a release, since the menu has to open on the press already.
        QTest::mousePress(test::namedControl<QLabel>(*form, "Label7"), Qt::RightButton);
        QTRY_VERIFY(test::namedControl<QMenu>(*form, "PopupMenu_mail")->isVisible());
        QVERIFY(!test::namedControl<QMenu>(*form, "PopupMenu_www")->isVisible());
        // Closed before the next press, so that the first menu is not still open when the second
        // is checked.
        test::namedControl<QMenu>(*form, "PopupMenu_mail")->hide();
        QTest::mousePress(test::namedControl<QLabel>(*form, "Label5"), Qt::RightButton);
        QTRY_VERIFY(test::namedControl<QMenu>(*form, "PopupMenu_www")->isVisible());
        test::namedControl<QMenu>(*form, "PopupMenu_www")->hide();
        QVERIFY(opened.urls.isEmpty());
    }

    void recommendAndHelpAreHandedToTheMainWindow()
    {
        // The main window here is a plain QWidget with nothing connected, so the two signals are
        // all that can be observed.
        QSignalSpy friendSpy(form, &AboutBox::TellAFriendRequested);
        QSignalSpy helpSpy(form, &AboutBox::HelpRequested);
        QTest::mouseClick(test::namedControl<QPushButton>(*form, "AdvGlowButton_TellAFriend"), Qt::LeftButton);
        QTest::mouseClick(test::namedControl<QPushButton>(*form, "AdvGlowButton_Help"), Qt::LeftButton);
        QCOMPARE(friendSpy.count(), 1);
        QCOMPARE(helpSpy.count(), 1);
    }

    void aDisabledButtonLooksDisabled()
    {
        QPushButton* button = test::namedControl<QPushButton>(*form, "AdvGlowButton_TellAFriend");
        const QImage enabled = button->grab().toImage();
        button->setEnabled(false);
        const QImage disabled = button->grab().toImage();
        // Enabled again before the check: a failing QVERIFY returns at once and would leave the
        // shared box with a dead button.
        button->setEnabled(true);
        QVERIFY(enabled != disabled);
    }

    void fadesInOnceAndOutOnClose()
    {
        // init() has left the box visible, and a visible box does not fade in, so it has to be
        // hidden first. The wait is needed because closing fades out before it hides.
        form->close();
        QTRY_VERIFY_WITH_TIMEOUT(!form->isVisible(), 5000);
        QPointer<AboutBox> same = form;

        AboutBox::Show(200, form, &mainWindow);
        QCOMPARE(form.data(), same.data());  // kept, not created again
        QVERIFY(form->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(form->windowOpacity(), 1.0, 5000);
        // Shown again while visible: no new fade.
        AboutBox::Show(200, form, &mainWindow);
        // Compared at once, without waiting: a fade started anew would have lowered the opacity
        // and a waiting check would miss that.
        QCOMPARE(form->windowOpacity(), 1.0);

        QTest::keyClick(form, Qt::Key_Escape);
        QVERIFY(form->isVisible());  // fading out
        QTRY_VERIFY_WITH_TIMEOUT(!form->isVisible(), 5000);
        // Closing hides the box but does not delete it, which lets the next Show() use it again.
        QVERIFY(!form.isNull());
    }

    void aLanguageSwitchTranslatesTheVisibleBox()
    {
        auto& manager = lang::LanguageManager::instance();
        manager.setCurrentLanguageId(1031);
        QCOMPARE(test::namedControl<QLabel>(*form, "Label4")->text(), QStringLiteral("Webseite:"));
        QCOMPARE(test::namedControl<QPushButton>(*form, "AdvGlowButton1")->text(), QStringLiteral("Schließen"));
        QCOMPARE(test::namedControl<QMenu>(*form, "PopupMenu_mail")->actions().at(1)->text(),
                 QStringLiteral("E-Mail im Standard-Mailprogramm erstellen"));
        // Just the end is compared, because the translated part follows the years and the name.
        QVERIFY(test::namedControl<QLabel>(*form, "Label3")
                    ->text()
                    .endsWith(QStringLiteral("Quorval. Alle Rechte vorbehalten.")));
        QCOMPARE(test::namedControl<QLabel>(*form, "Label1")->text(), QStringLiteral("Version: " ZENDRIK_TEST_VERSION));

        // Switching back within the test shows that texts already translated are replaced as well,
        // not just the first ones.
        manager.setCurrentLanguageId(lang::kBuiltInLanguageId);
        QCOMPARE(test::namedControl<QLabel>(*form, "Label4")->text(), QStringLiteral("Homepage:"));
        QCOMPARE(test::namedControl<QPushButton>(*form, "AdvGlowButton1")->text(), QStringLiteral("Close"));
        QVERIFY(test::namedControl<QLabel>(*form, "Label3")
                    ->text()
                    .endsWith(QStringLiteral("Quorval. All rights reserved.")));
    }

    void aLongTitleIsPulledInsideTheWindow()
    {
        test::namedControl<QLabel>(*form, "Label2")
            ->setText(QStringLiteral("Zendrik - Twinbane, der gründliche Finder doppelter Dateien"));
        // Called directly, because the label's text was set by hand and the place of the title has
        // to be worked out again.
        form->OnLanguageChange();
        // QRect::right() is left + width - 1, so 1 is added to get the true edge. That edge has to
        // lie 5 pixels inside the window.
        QCOMPARE(test::namedControl<QLabel>(*form, "Label2")->geometry().right() + 1, form->width() - 5);
    }

private:
    // A widget as a member needs the application object first; QTEST_MAIN creates that before it
    // creates the test object.
    QWidget mainWindow;
    QPointer<AboutBox> form;
    OpenedUrls opened;
};

QTEST_MAIN(AboutBoxTest)
#include "about_box_test.moc"
