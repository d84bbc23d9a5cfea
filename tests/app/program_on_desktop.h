#pragma once
// The real zendrik on a desktop of the test's own, read through the accessibility bus as a
// screen reader reads it: in a home, configuration and application-data folder of the test's
// own, in the language asked for, with the update check off. It is ended with the object.

#include "tests/support/accessibility_desktop.h"
#include "tests/support/atspi_client.h"
#include "tests/support/temp_folder.h"

#include <QObject>
#include <QProcess>
#include <QStringList>

#include <filesystem>
#include <memory>
#include <optional>

namespace zendrik::test {

enum class Language { English = 1033, German = 1031 };

class ProgramOnDesktop {
public:
    // Starts the program on the arguments (folders it searches at once) and waits until its
    // window is on the bus; `application` is then empty when it never came.
    ProgramOnDesktop(const AccessibilityDesktop& desktop, const std::filesystem::path& home, Language language,
                     const QStringList& arguments = {});
    ~ProgramOnDesktop();
    ProgramOnDesktop(const ProgramOnDesktop&) = delete;
    ProgramOnDesktop& operator=(const ProgramOnDesktop&) = delete;

    const atspi::Object& application() const { return application_; }
    // The main window: the application's frame.
    atspi::Object window() const;
    bool running() const { return program_.state() == QProcess::Running; }

private:
    QProcess program_;
    atspi::Object application_;
};

// A desktop with an accessibility bus of the test's own, which this process enters and reads as
// a screen reader does; for a test case's start and end.
class ScreenReaderDesktop {
public:
    // Empty when ready, else why the machine refuses it (for the skip message).
    QString open(const std::filesystem::path& folder);
    ~ScreenReaderDesktop();
    const AccessibilityDesktop& desktop() const { return *desktop_; }

private:
    std::unique_ptr<AccessibilityDesktop> desktop_;
    bool connected_ = false;
};

// A test case that reads the real program as a screen reader does: its desktop is opened before
// the first test function, or the case is skipped, and closed after the last.
class ScreenReaderTestCase : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

protected:
    TempFolder& folder() { return *folder_; }
    const AccessibilityDesktop& desktop() const { return screenReader_->desktop(); }

private:
    std::optional<TempFolder> folder_;
    std::optional<ScreenReaderDesktop> screenReader_;
};

// Presses the button of that name below the root as a screen reader does, by its first action
// Press, once it is on the bus.
bool PressButton(const atspi::Object& root, const QString& name, int withinMs);

}  // namespace zendrik::test
