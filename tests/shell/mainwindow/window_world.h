#pragma once
// What a main window needs around it in a test: a program folder holding the German language
// file, a language manager, a settings store of its own and the operation state, all made
// anew for each test and gone with it.

#include "base/lang/language_manager.h"
#include "base/lang/qt/language_notifier.h"
#include "engine/project_state.h"
#include "base/settings/settings_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <QtGlobal>

namespace zendrik::mainwindow::test {

struct WindowWorld {
    WindowWorld()
    {
        QDir(dir.path()).mkpath(QStringLiteral("exe/data/lang"));
        QDir(dir.path()).mkpath(QStringLiteral("exe/data/sounds"));
        if (!QFile::copy(QStringLiteral(ZENDRIK_LANGUAGE_DIR "german.lng"),
                         dir.filePath(QStringLiteral("exe/data/lang/german.lng"))))
            qFatal("cannot copy the German language file into %s", qPrintable(dir.path()));
    }

    QTemporaryDir dir;
    QByteArray exe = (dir.filePath(QStringLiteral("exe")) + QLatin1Char('/')).toLocal8Bit();
    lang::LanguageManager manager;
    lang::LanguageNotifier notifier{manager};
    settings::SettingsStore store{dir.filePath(QStringLiteral("Zendrik.conf"))};
    OperationState state;
};

}  // namespace zendrik::mainwindow::test
