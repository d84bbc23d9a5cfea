/*
 * Builds the update page and the mail dialog on demand from the settings, the product constants
 * and the update installer. Nothing is reachable until attach hands the main window this object
 * and a callback; after that the window asks create for the page, and the callback opens the
 * dialog. The destructor withdraws both, because each leads back to this object.
 */
#include "app/web_services.h"

#include "base/lang/qt/language_notifier.h"
#include "shell/mainwindow/main_window.h"
#include "webupdate/os_info.h"
#include "base/product/product_info.h"
#include "base/settings/setting_keys.h"
#include "base/settings/settings_store.h"
#include "webupdate/qt/smart_update.h"
#include "webupdate/update_folder.h"
#include "webupdate/update_installer.h"

namespace zendrik::app {
namespace {

QString fromView(std::string_view text)
{
    // A string_view need not end in a null character, so the length goes along.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

constexpr update::VersionWords kRunningVersion{
    static_cast<uint16_t>(product::kVersionMajor), static_cast<uint16_t>(product::kVersionMinor),
    static_cast<uint16_t>(product::kVersionRelease), static_cast<uint16_t>(product::kVersionBuild)};

}  // namespace

WebServices::WebServices(settings::SettingsStore& store, update::UpdateInstaller& installer,
                         mainwindow::MainWindow& window)
    : store_(store),
      installer_(installer),
      window_(window)
{
}

WebServices::~WebServices()
{
    window_.setUpdatePage(nullptr);
    window_.setMailToFriend({});
}

void WebServices::attach()
{
    window_.setUpdatePage(this);
    window_.setMailToFriend([this] { showMailToFriend(); });
}

QWidget* WebServices::create(QWidget* page)
{
    update::LifeUpdateSettings engine;
    engine.UpdateFolder = installer_.UpdateFolder();
    engine.PublisherKey = installer_.PublisherKey();
    engine.ServerURL = store_.value(settings::keys::UpdateServerURL).toStdString();
    engine.ProgramFolder = update::ExeFolder();
    engine.RunningVersion = kRunningVersion;
    for (const char* file : product::kVersionedFiles)
        engine.RecordedVersions.push_back({file, kRunningVersion});
    // The callbacks capture the installer and the window, not this object: the page is a child of
    // the main window's page and can outlive WebServices.
    auto* updatePage = new update::SmartUpdatePage(
        std::move(engine),
        [&installer = installer_, &window = window_] { installer.RequestRestart([&window] { window.close(); }); },
        lang::LanguageNotifier::instance(), page);
    const auto bringForward = [&window = window_] {
        window.SetNavButtonDown(mainwindow::NavButton::SmartUpdate);
        window.ShowPage(mainwindow::Page::WebUpdate);
    };
    updatePage->Setup(page, 0, 0,
                      {store_.value(settings::keys::UpdateServerURL), store_.value(settings::keys::WebSiteURL),
                       fromView(product::kAppName), window_.RunOptions().value().autoUpdate, bringForward,
                       bringForward});
    return updatePage;
}

void WebServices::showMailToFriend()
{
    // The pointer turns null by itself if the dialog is deleted, and the next call then makes a
    // new one. The site address is read only here, so a dialog already made keeps the one it
    // started with.
    if (!mail_)
        mail_ = new update::MailFriend({store_.value(settings::keys::WebSiteURL), fromView(product::kAppName),
                                        update::versionText(kRunningVersion), update::OSInfo::Description()},
                                       lang::LanguageNotifier::instance(), &window_);
    mail_->Open();
}

}  // namespace zendrik::app
