/*
 * Plays one local sound file through a media player made on first need. Playing goes through
 * prepare, which checks the backend and the file and sets the source only when the absolute path
 * differs; a player error clears that path, so the next call loads the file afresh.
 */
#include "shell/sound/notification_sound.h"

#include "shell/sound/media_playback.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

namespace zendrik::sound {

NotificationSound::NotificationSound(QObject* parent) : QObject(parent) {}

NotificationSound::~NotificationSound() = default;

bool NotificationSound::available() const
{
    return mediaPlaybackAvailable();
}

bool NotificationSound::prepare(const QString& file)
{
    const QFileInfo info(file);
    if (!available() || file.isEmpty() || !info.isFile() || !info.isReadable())
        return false;
    if (player_ && prepared_ == info.absoluteFilePath())
        return true;
    if (!player_) {
        player_ = new QMediaPlayer(this);
        // The output is the player's child and the player this object's, so Qt deletes both.
        output_ = new QAudioOutput(player_);
        player_->setAudioOutput(output_);
        // A file the backend cannot open is dropped quietly; the next prepare tries again.
        connect(player_, &QMediaPlayer::errorOccurred, this, &NotificationSound::forget);
    }
    // Stored before setSource, so that an error raised inside that call still leaves it cleared.
    prepared_ = info.absoluteFilePath();
    player_->setSource(QUrl::fromLocalFile(prepared_));
    return true;
}

void NotificationSound::play(const QString& file)
{
    if (!available() || QMediaDevices::audioOutputs().isEmpty() || !prepare(file))
        return;
    // The same file may still be playing; this restarts it.
    player_->setPosition(0);
    player_->play();
}

void NotificationSound::stop()
{
    if (!player_)
        return;
    player_->stop();
    player_->setPosition(0);
}

bool NotificationSound::isPlaying() const
{
    return player_ && player_->playbackState() == QMediaPlayer::PlayingState;
}

void NotificationSound::forget()
{
    prepared_.clear();
    player_->setSource(QUrl());
}

}  // namespace zendrik::sound
