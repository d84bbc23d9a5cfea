#pragma once
// The sound played when a search is done. A file that is missing, unreadable or not audio,
// a machine without an audio device and one without the media plugins make play() do
// nothing: no message, no error. Without the plugins no player is ever made.

#include <QObject>
#include <QString>

class QAudioOutput;
class QMediaPlayer;

namespace zendrik::sound {

class NotificationSound : public QObject {
    Q_OBJECT
public:
    explicit NotificationSound(QObject* parent = nullptr);
    ~NotificationSound() override;

    // False when this machine lacks what playback needs (see media_playback.h).
    bool available() const;
    // Hands the file to the player unless it has it already; false when the file does not
    // exist, the player has found it unplayable or playback is not available.
    bool prepare(const QString& file);
    // Plays the file from the start when it can be prepared and an audio device exists.
    void play(const QString& file);
    // Stops playback and rewinds.
    void stop();

    bool isPlaying() const;
    QString preparedFile() const { return prepared_; }

private:
    void forget();

    QMediaPlayer* player_ = nullptr;  // made on first use: a backend costs time at start
    QAudioOutput* output_ = nullptr;
    QString prepared_;
};

}  // namespace zendrik::sound
