/*
 * Turns the product constants and the language texts into the strings and URLs of the about box,
 * as functions that keep no state between calls. The version number feeds the version line, and
 * the contact page is resolved against the web site.
 */
#include "shell/about/about_texts.h"

#include "base/lang/qt/lang_qt.h"
#include "base/product/product_info.h"

#include <QRegularExpression>

namespace zendrik::about {

namespace {

QString text(std::string_view value)
{
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

}  // namespace

QString VersionNumber()
{
    return QStringLiteral("%1.%2").arg(product::kVersionMajor).arg(product::kVersionMinor);
}

QString VersionText()
{
    return lang::qLangConstFmt("CONST_Version_x", {VersionNumber().toStdString()});
}

QString RightsNotice()
{
    return lang::qLangConstFmt("CONST_CopyRight_YearFrom_YearTo_Company",
                               {product::kCopyrightFirstYear, product::kCopyrightLastYear, product::kCompany});
}

QString WithoutScheme(const QString& address)
{
    QString shown = address;
    shown.remove(QRegularExpression(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://")));
    if (shown.endsWith(QLatin1Char('/')))
        shown.chop(1);
    return shown;
}

QUrl MailtoUrl(const QString& address, const QString& subject)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address);
    // Every character that means something in an address is encoded, blanks as "%20".
    url.setQuery(QStringLiteral("subject=") + QString::fromLatin1(QUrl::toPercentEncoding(subject)), QUrl::StrictMode);
    return url;
}

QUrl WebSiteUrl()
{
    return QUrl(text(product::kWebSite));
}

QUrl ContactPageUrl()
{
    return WebSiteUrl().resolved(QUrl(text(product::kContactPage)));
}

int PulledInLeft(int left, int width, int windowWidth, int margin)
{
    // A label at 400, 80 wide, in a 460 window would end at 480, so it moves to 460 - 5 - 80 =
    // 375. One that ends at 460 or before stays where it is, whatever the margin.
    return left + width > windowWidth ? windowWidth - margin - width : left;
}

}  // namespace zendrik::about
