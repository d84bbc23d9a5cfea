// The Qt glue: language names, the start-up choice with real settings, the change signal.

#include "base/lang/qt/lang_qt.h"
#include "base/lang/qt/language_names.h"
#include "base/lang/qt/language_notifier.h"
#include "base/lang/qt/qt_translation.h"
#include "base/lang/qt/setup_languages.h"
#include "tests/support/temp_folder.h"

#include <QSettings>
#include <QSignalSpy>
#include <QFile>
#include <QTest>

#include <memory>

using namespace zendrik::lang;
using zendrik::test::TempFolder;

class LanguageQtTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        exeFolder = std::make_unique<TempFolder>();
        machineSettings = std::make_unique<TempFolder>();
        // The machine-wide scope lives in a folder of the test's own.
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope,
                           QString::fromStdString(machineSettings->path().string()));
    }

    void cleanup()
    {
        exeFolder.reset();
        machineSettings.reset();
    }

    void eachLanguageIsNamedInItsOwnWords_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("name");
        QTest::newRow("German") << 1031 << QStringLiteral("Deutsch (Deutschland)");
        QTest::newRow("English") << 1033 << QStringLiteral("American English (United States)");
        QTest::newRow("French") << 1036 << QStringLiteral("français (France)");
        QTest::newRow("no locale known") << 12345 << QStringLiteral("12345");
    }

    // Whatever language the user reads: the list names each language as its speakers do.
    void eachLanguageIsNamedInItsOwnWords()
    {
        QFETCH(int, id);
        QFETCH(QString, name);
        QCOMPARE(languageDisplayName(id), name);
    }

    void theListNamesEveryIndex()
    {
        exeFolder->write("data/lang/german.lng", "LANGID=1031\n");
        LanguageManager manager;
        manager.registerLanguageFiles(exeFolder->path() / kLanguageFolder, kLanguageFileMask);
        QCOMPARE(languageDisplayNames(manager), QStringList({QStringLiteral("American English (United States)"),
                                                             QStringLiteral("Deutsch (Deutschland)")}));
    }

    void aGermanInstallationStartsInGermanAndStoresIt()
    {
        writeSetupLang(QStringLiteral("German"));
        exeFolder->write("data/lang/german.lng", "LANGID=1031\n[$CONSTANTS]\nCONST_FileName=Dateiname\n");
        LanguageManager manager;
        const auto setup = SetupLanguages(manager, exeFolder->path(), kNoLanguageChosen);
        QCOMPARE(manager.currentLanguageId(), 1031);
        QCOMPARE(manager.constant("CONST_FileName"), std::string("Dateiname"));
        QCOMPARE(setup.listIndex, 1);
        QCOMPARE(setup.store, std::optional<LangId>(1031));
        QVERIFY(setup.error.isEmpty());
    }

    void aBrokenGermanFileLeavesEnglishAndSaysWhy()
    {
        writeSetupLang(QStringLiteral("GERMAN"));
        const auto file = exeFolder->write("data/lang/german.lng", "LANGID=1031\n[$CONSTANTS]\nbroken\n");
        LanguageManager manager;
        const auto setup = SetupLanguages(manager, exeFolder->path(), kNoLanguageChosen);
        QCOMPARE(manager.currentLanguageId(), kBuiltInLanguageId);
        QCOMPARE(setup.listIndex, 0);
        QCOMPARE(setup.store, std::optional<LangId>(kBuiltInLanguageId));
        const QString reason = QStringLiteral("Loading translations failed.\r\nLine 3: \"=\" expected in \"broken\"");
        QCOMPARE(setup.error, QFile::decodeName(file.c_str()) + QLatin1Char('\n') + reason);
    }

    void qtsOwnTextsFollowTheLanguage()
    {
        for (const auto& [name, id] : {std::pair{"german.lng", 1031}, {"french.lng", 1036}, {"unknown.lng", 12345}})
            exeFolder->write(std::string("data/lang/") + name, "LANGID=" + std::to_string(id) + "\n");
        LanguageManager manager;
        LanguageNotifier notifier(manager);
        manager.registerLanguageFiles(exeFolder->path() / "data/lang", "*.lng");
        const auto yes = [] { return QCoreApplication::translate("QPlatformTheme", "&Yes"); };
        manager.setCurrentLanguageId(1031);
        {
            const QtTranslation translation(notifier);  // starts with the current language
            QCOMPARE(yes(), QStringLiteral("&Ja"));
            const std::pair<LangId, const char*> switches[] = {
                {1036, "&Oui"}, {kBuiltInLanguageId, "&Yes"}, {1031, "&Ja"}, {12345, "&Yes"}};
            for (const auto& [id, text] : switches) {
                manager.setCurrentLanguageId(id);
                QCOMPARE(yes(), QString::fromUtf8(text));
            }
            manager.setCurrentLanguageId(1031);
        }
        QCOMPARE(yes(), QStringLiteral("&Yes"));  // gone with its owner
    }

    void aStoredChoiceIsUsedAndNotStoredAgain()
    {
        writeSetupLang(QStringLiteral("German"));
        exeFolder->write("data/lang/german.lng", "LANGID=1031\n");
        LanguageManager manager;
        const auto setup = SetupLanguages(manager, exeFolder->path(), kBuiltInLanguageId);
        QCOMPARE(manager.currentLanguageId(), kBuiltInLanguageId);
        QCOMPARE(setup.listIndex, 0);
        QCOMPARE(setup.store, std::nullopt);
    }

    void localesGiveTheirLanguageIdentifier()
    {
        QCOMPARE(languageIdOfLocale(QLocale(QLocale::German, QLocale::Austria)), 3079);
        QCOMPARE(languageIdOfLocale(QLocale(QLocale::French, QLocale::France)), 1036);
        QCOMPARE(languageIdOfLocale(QLocale::c()), kBuiltInLanguageId);
    }

    void theNotifierSignalsEveryChange()
    {
        exeFolder->write("data/lang/german.lng", "LANGID=1031\n");
        LanguageManager manager;
        manager.registerLanguageFiles(exeFolder->path() / kLanguageFolder, kLanguageFileMask);
        LanguageNotifier notifier(manager);
        QSignalSpy spy(&notifier, &LanguageNotifier::languageChanged);
        manager.setCurrentLanguageId(1031);
        manager.setCurrentLanguageId(1031);
        manager.setCurrentLanguageId(kBuiltInLanguageId);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toInt(), 1031);
        QCOMPARE(spy.at(1).at(0).toInt(), kBuiltInLanguageId);
    }

    void constantsReachQtAsText()
    {
        QCOMPARE(qLangConstFmt("CONST_ListViewHeaderText", {"2", "1 KB", "2 KB"}),
                 QStringLiteral("2 Files (1 KB each), total group size: 2 KB"));
        QCOMPARE(qLangConst("CONST_FileSize"), QStringLiteral("Size"));
    }

private:
    void writeSetupLang(const QString& text)
    {
        QSettings machine(QSettings::SystemScope, QStringLiteral("Quorval"), QStringLiteral("Zendrik"));
        machine.setValue(QStringLiteral("SetupLang"), text);
        machine.sync();
    }

    std::unique_ptr<TempFolder> exeFolder;
    std::unique_ptr<TempFolder> machineSettings;
};

QTEST_GUILESS_MAIN(LanguageQtTest)
#include "language_qt_test.moc"
