#pragma once
// Small helpers the whole program shares: folder texts, text replacement, opening
// files and web pages with the desktop's default handler, the help, message boxes.

#include <QMessageBox>
#include <QString>

namespace zendrik::mainwindow {

// Appends the native separator unless the text already ends with one; empty stays empty.
QString IncludeTrailingBackslash(const QString& path);

// Replaces every occurrence of `from` by `to`, left to right; without regard to case
// unless caseSensitive.
QString ReplaceText(const QString& text, const QString& from, const QString& to, bool caseSensitive);

// True when the path is a folder that can be entered; with create, a missing folder
// (the last level only) is made first.
bool FolderExists(const QString& path, bool create);

// Hands a file, folder or web address to the desktop's default handler. False when
// no handler took it.
bool ShellOpen(const QString& fileOrAddress);

// Opens the help file beside the program in the desktop's browser. The browser's own
// window is not ours to find, so an open help window is not reused.
bool OpenHelpFile(const QString& fileName);

// A message box over the program's active window; returns the button pressed.
QMessageBox::StandardButton MessageBoxApp(const QString& text, const QString& caption,
                                          QMessageBox::StandardButtons buttons, QMessageBox::Icon icon);

}  // namespace zendrik::mainwindow
