#pragma once
// The texts and addresses the about box shows and opens, as plain functions.

#include <QString>
#include <QUrl>

namespace zendrik::about {

// "major.minor" of this build.
QString VersionNumber();

// The version line in the current language, e.g. "Version: 1.0".
QString VersionText();

// The rights notice in the current language, with the product's years and maker.
QString RightsNotice();

// An address as shown: without its scheme and without a trailing "/".
QString WithoutScheme(const QString& address);

// A mail to the address whose subject is the text, encoded for a mailto address.
QUrl MailtoUrl(const QString& address, const QString& subject);

// The maker's pages.
QUrl WebSiteUrl();
QUrl ContactPageUrl();

// The left edge of a label of the given width so that it ends at least `margin`
// pixels inside a window of the given width.
int PulledInLeft(int left, int width, int windowWidth, int margin = 5);

}  // namespace zendrik::about
