/*
 * Works out the sound box's starting folder and file from the program's folder and the box's text,
 * and joins two texts into a dialog filter.
 */
#include "base/settings/sound_choice.h"

#include "base/settings/app_folders.h"

#include <QFile>
#include <QFileInfo>

namespace zendrik::settings {

SoundChoice initialSoundChoice(const QByteArray& exeFolder, const QString& boxText)
{
    // exeFolder must already end in '/', because nothing is put between the joined parts.
    const auto sounds = exeFolder + "data/sounds/";
    SoundChoice choice{folderExists(sounds) ? sounds : exeFolder, boxText};
    const QFileInfo file(boxText);
    if (boxText.isEmpty() || !file.isFile())
        choice.soundFile = QFile::decodeName(choice.soundFolder + kDefaultSoundFile);
    return choice;
}

QString soundFileFilter(const QString& audioFiles, const QString& allFiles)
{
    return audioFiles + QStringLiteral(" (*.wav *.mp3);;") + allFiles + QStringLiteral(" (*)");
}

}  // namespace zendrik::settings
