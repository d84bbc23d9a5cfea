#pragma once
// Which notification sound the sound box starts with, and the sound file dialog's filter.

#include <QByteArray>
#include <QString>

namespace zendrik::settings {

inline constexpr auto kDefaultSoundFile = "notify_01.wav";

struct SoundChoice {
    QByteArray soundFolder;  // where the sound file dialog opens
    QString soundFile;       // the sound box's text
};

// The sounds folder beside the program (the program's folder when it is missing); a box
// whose file does not exist takes the shipped sound there, whether or not it exists.
SoundChoice initialSoundChoice(const QByteArray& exeFolder, const QString& boxText);

// "Audio Files (*.wav *.mp3);;All Files (*)" from the two translatable texts.
QString soundFileFilter(const QString& audioFiles, const QString& allFiles);

}  // namespace zendrik::settings
