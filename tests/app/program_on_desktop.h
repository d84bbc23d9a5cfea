#pragma once
// The real zendrik on a desktop of the test's own, read through the accessibility bus as a
// screen reader reads it: in a home, configuration and application-data folder of the test's
// own, in the language asked for, with the update check off. It is ended with the object.

#include "tests/support/accessibility_desktop.h"
#include "tests/support/atspi_client.h"

#include <QProcess>
#include <QStringList>

#include <filesystem>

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

}  // namespace zendrik::test
