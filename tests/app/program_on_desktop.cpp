/*
 * Runs the program as a child process on a private desktop and finds its window over the
 * accessibility bus. ScreenReaderTestCase opens the desktop and connects to the bus before the
 * tests; each ProgramOnDesktop then writes a configuration, starts the program and polls until a
 * window shows, and its destructor ends the process. The desktop has to be open first, since the
 * program's environment is built from it.
 */
#include "tests/app/program_on_desktop.h"

#include <QFile>
#include <QTest>

#include <fstream>

namespace zendrik::test {

namespace {

// Generous: on a loaded machine the program and the accessibility registry start slowly.
constexpr int kWindowWithinMs = 90000;

void writeFile(const std::filesystem::path& file, const std::string& contents)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << contents;
}

}  // namespace

ProgramOnDesktop::ProgramOnDesktop(const AccessibilityDesktop& desktop, const std::filesystem::path& home,
                                   Language language, const QStringList& arguments)
{
    // The path matches XDG_CONFIG_HOME below, and the language is written as its number: German
    // gives LanguageID=1031.
    writeFile(home / "config/Quorval/Zendrik.conf",
              "[General]\nLanguageID=" + std::to_string(int(language)) +
                  "\nOPT_CheckBox_AutoUpdate_Checked=false\nUpdateServerURL=http://127.0.0.1:9/\n");
    for (const char* own : {"data", "cache", "tmp", "appdata"})
        std::filesystem::create_directories(home / own);

    const QString root = QString::fromStdString(home.string());
    QProcessEnvironment env = desktop.environment();
    const std::pair<const char*, QString> settings[] = {
        {"QT_QPA_PLATFORM", QStringLiteral("xcb")},
        {"XDG_CONFIG_HOME", root + QStringLiteral("/config")},
        {"XDG_DATA_HOME", root + QStringLiteral("/data")},
        {"XDG_CACHE_HOME", root + QStringLiteral("/cache")},
        // The system's temporary folder is protected; the test's files lie in one.
        {"TMPDIR", root + QStringLiteral("/tmp")},
        {"ZENDRIK_COMMON_APPDATA", root + QStringLiteral("/appdata")},
        {"LC_ALL", QStringLiteral("C.UTF-8")},
    };
    // Inserted over the desktop's environment, so these values win where both set a name.
    for (const auto& [name, value] : settings)
        env.insert(QLatin1String(name), value);
    program_.setProcessEnvironment(env);
    program_.setProcessChannelMode(QProcess::ForwardedChannels);
    program_.start(QStringLiteral(ZENDRIK_PROGRAM), arguments);
    if (!program_.waitForStarted())
        return;
    // A program that ended (no display, a crash) is not waited for.
    atspi::WaitUntil(
        [this] {
            if (!application_)
                application_ = atspi::Application(QStringLiteral("Zendrik"), 0);
            // A wait of 0 ms does not block, yet lets QProcess notice the program's end while no
            // event loop runs.
            return (application_ && window()) || program_.waitForFinished(0);
        },
        kWindowWithinMs);
}

ProgramOnDesktop::~ProgramOnDesktop()
{
    if (program_.state() == QProcess::NotRunning)
        return;
    program_.terminate();
    // The program gets ten seconds to close by itself; after the kill, the second wait collects
    // the process.
    if (!program_.waitForFinished(10000)) {
        program_.kill();
        program_.waitForFinished();
    }
}

QString ScreenReaderDesktop::open(const std::filesystem::path& folder)
{
    try {
        desktop_ = std::make_unique<AccessibilityDesktop>(folder);
    } catch (const DesktopRefused& refused) {
        return QStringLiteral("no desktop with an accessibility bus here: ") + refused.what();
    }
    desktop_->enterInThisProcess();
    if (!(connected_ = atspi::Connect()))
        return QStringLiteral("the accessibility bus refuses a client here");
    return {};
}

// This body runs before the members are destroyed, so the client disconnects while the desktop
// still exists.
ScreenReaderDesktop::~ScreenReaderDesktop()
{
    if (connected_)
        atspi::Disconnect();
}

bool PressButton(const atspi::Object& root, const QString& name, int withinMs)
{
    // The first action must be Press, so a label that merely shares the button's name is passed
    // over.
    const atspi::Object button = atspi::WaitFor(
        root,
        [&](const atspi::Object& object) { return object.name() == name && object.actions().value(0) == "Press"; },
        withinMs);
    return button && button.act(QStringLiteral("Press"));
}

void ScreenReaderTestCase::initTestCase()
{
    folder_.emplace();
    screenReader_.emplace();
    // The desktop's folder lies inside the temporary one, which is therefore made first. A skip
    // here skips every test of the case.
    if (const QString refused = screenReader_->open(*folder_ / "desktop"); !refused.isEmpty())
        QSKIP(qPrintable(refused));
}

void ScreenReaderTestCase::cleanupTestCase()
{
    // Reverse order of the start: the desktop closes before its folder is removed.
    screenReader_.reset();
    folder_.reset();
}

atspi::Object ProgramOnDesktop::window() const
{
    // Looked up afresh on each call; the result is empty while no child is showing.
    for (const atspi::Object& child : application_.children())
        if (child.is("showing"))
            return child;
    return {};
}

}  // namespace zendrik::test
