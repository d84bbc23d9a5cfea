// The notification sound on a machine without an audio device, and the shipped chime.

#include "shell/sound/notification_sound.h"

#include <QFile>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using zendrik::sound::NotificationSound;

// Compares the shipped chime byte for byte with fresh generator output, then drives the player
// with missing, playable and broken files and with no audio device. Each slot that needs a
// NotificationSound builds its own, so no player object carries over between slots. Paths of the
// generator and the chime come from build-time macros.
class NotificationSoundTest : public QObject {
    Q_OBJECT
private slots:
    void shippedChimeIsTheGeneratorsOutput()
    {
        QTemporaryDir dir;
        const auto made = dir.filePath(QStringLiteral("tone.wav"));
        // execute() waits for the generator to exit and gives a negative value if it cannot start
        // or crashes, so 0 also proves it ran.
        QCOMPARE(QProcess::execute(QStringLiteral(ZENDRIK_MAKE_TONE), {made}), 0);
        QFile shipped(QStringLiteral(ZENDRIK_SHIPPED_SOUND));
        QFile fresh(made);
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        QVERIFY(fresh.open(QIODevice::ReadOnly));
        const auto bytes = shipped.readAll();
        QCOMPARE(fresh.readAll(), bytes);
        // A short 16-bit PCM mono file at 44.1 kHz.
        QCOMPARE(bytes.left(4), QByteArray("RIFF"));
        // Bytes 4 to 7 hold the RIFF size, which is why the check resumes at offset 8.
        QCOMPARE(bytes.mid(8, 8), QByteArray("WAVEfmt "));
        // 44100 samples of 2 bytes for 2 seconds is 176400 bytes, header included.
        QVERIFY(bytes.size() < 44100 * 2 * 2);
    }

    void missingFileIsNotPrepared()
    {
        NotificationSound sound;
        QVERIFY(!sound.prepare(QStringLiteral("/no/such/file.wav")));
        QVERIFY(!sound.prepare(QString()));
        QVERIFY(!sound.prepare(QStringLiteral("/tmp")));  // a folder
        sound.play(QStringLiteral("/no/such/file.wav"));
        QVERIFY(!sound.isPlaying());
    }

    void aPlayableFileIsPreparedOnce()
    {
        NotificationSound sound;
        QVERIFY(sound.prepare(QStringLiteral(ZENDRIK_SHIPPED_SOUND)));
        const auto prepared = sound.preparedFile();
        QVERIFY(!prepared.isEmpty());
        QVERIFY(sound.prepare(QStringLiteral(ZENDRIK_SHIPPED_SOUND)));
        QCOMPARE(sound.preparedFile(), prepared);
    }

    void noiseIsDroppedQuietly()
    {
        QTemporaryDir dir;
        const auto noise = dir.filePath(QStringLiteral("noise.mp3"));
        QFile file(noise);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
        // Closing flushes the buffered bytes, so the player finds all 4096 on disk.
        file.close();
        NotificationSound sound;
        sound.play(noise);  // no device, or a file no decoder takes: nothing happens
        sound.stop();
        QVERIFY(!sound.isPlaying());
        // Either result of prepare() passes. After true, the macro keeps the event loop running
        // for up to 20 seconds until preparedFile() is empty.
        if (sound.prepare(noise))  // the backend reports the broken file later
            QTRY_VERIFY_WITH_TIMEOUT(sound.preparedFile().isEmpty(), 20000);
    }

    void playWithoutAnAudioDeviceDoesNothing()
    {
        // QSKIP returns from the slot, so the checks below run only where no output exists.
        if (!QMediaDevices::audioOutputs().isEmpty())
            QSKIP("this machine has an audio device");
        NotificationSound sound;
        sound.play(QStringLiteral(ZENDRIK_SHIPPED_SOUND));
        QVERIFY(!sound.isPlaying());
        sound.stop();
    }
};

// Creates a QCoreApplication, which gives an event loop without needing a display.
QTEST_GUILESS_MAIN(NotificationSoundTest)
#include "notification_sound_test.moc"
