// The notification sound and the Options page on a machine without the GStreamer plugins:
// GStreamer is pointed at an empty plugin folder and a fresh registry before anything loads
// it, so the player cannot be made. Nothing may crash; the Play button is off and says why.

#include "base/widgets/hint_source.h"
#include "base/lang/qt/language_notifier.h"
#include "shell/sound/notification_sound.h"
#include "shell/options/options_page.h"
#include "base/settings/options_value.h"
#include "base/settings/settings_store.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace zendrik;

class SoundWithoutMediaPluginsTest : public QObject {
    Q_OBJECT
public:
    explicit SoundWithoutMediaPluginsTest(const QTemporaryDir& dir) : dir_(dir) {}

private slots:
    void theSoundIsUnavailableAndPlayDoesNothing()
    {
        sound::NotificationSound sound;
        QVERIFY(!sound.available());
        QVERIFY(!sound.prepare(QStringLiteral(ZENDRIK_SHIPPED_SOUND)));
        sound.play(QStringLiteral(ZENDRIK_SHIPPED_SOUND));
        sound.stop();
        QVERIFY(!sound.isPlaying());
        QVERIFY(sound.preparedFile().isEmpty());
    }

    void thePlayButtonIsOffWithTheReason()
    {
        lang::LanguageManager manager;
        lang::LanguageNotifier notifier(manager);
        settings::SettingsStore store(dir_.filePath(QStringLiteral("Zendrik.conf")));
        settings::Options options;
        options::OptionsPage page(options, store, QFile::encodeName(dir_.path()) + "/", {}, notifier);
        page.firstActivation();
        const QString reason = QStringLiteral("Sounds cannot be played: the GStreamer plugins are missing.");
        for (const char* name : {"OPT_Button_PlaySound", "OPT_Button_StopSound"}) {
            auto* button = page.findChild<QToolButton*>(QLatin1String(name));
            QVERIFY(button);
            QVERIFY(!button->isEnabled());
            QCOMPARE(options::hintOf(button), reason);
            QCOMPARE(button->toolTip(), reason);
        }
        QVERIFY(page.findChild<QToolButton*>(QStringLiteral("OPT_Button_SelectSound"))->isEnabled());
        page.playSound();
        QVERIFY(!page.prepareSound());
    }

private:
    const QTemporaryDir& dir_;
};

int main(int argc, char** argv)
{
    // Before anything starts GStreamer: no plugins anywhere, and a registry of its own.
    const QTemporaryDir dir;
    if (!dir.isValid() || !QDir(dir.path()).mkdir(QStringLiteral("no-plugins")))
        return 1;
    const QByteArray empty = QFile::encodeName(dir.filePath(QStringLiteral("no-plugins")));
    qputenv("GST_PLUGIN_SYSTEM_PATH_1_0", empty);
    qputenv("GST_PLUGIN_PATH_1_0", empty);
    qputenv("GST_REGISTRY_1_0", QFile::encodeName(dir.filePath(QStringLiteral("registry.bin"))));
    qunsetenv("QT_MEDIA_BACKEND");
    QApplication app(argc, argv);
    SoundWithoutMediaPluginsTest test(dir);
    return QTest::qExec(&test, argc, argv);
}

#include "sound_without_media_plugins_test.moc"
