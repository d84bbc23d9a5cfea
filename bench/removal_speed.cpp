// Taking checked files away at scale, through the results window as a user does it: 10,000 and
// 100,000 checked files (each group of five keeps one copy) removed for good and moved to the
// Trash, from the menu item to the end of the run, beside the least a plain program must do for
// the same result: unlink each file; for the Trash, write each info entry and rename the file
// into files/. Also the longest stretch in which the window did not answer.
// Not a test: run it by hand (build/bin/removal_speed [FOLDER]) and read its table.

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/lang/qt/language_notifier.h"
#include "base/settings/options_value.h"
#include "engine/project_state.h"
#include "results/qt/removal_run.h"
#include "results/qt/result_model.h"
#include "results/qt/results_window.h"
#include "results/qt/results_window_host.h"
#include "engine/search_list.h"
#include "engine/search_run.h"

using namespace zendrik;
namespace fs = std::filesystem;

namespace {

constexpr int kFilesPerGroup = 5;
constexpr int kFilesPerFolder = 1000;

// The files of `taken / 4` groups of five, spread over folders; returns the paths to take.
std::vector<std::string> makeFiles(const fs::path& data, int taken)
{
    fs::remove_all(data);
    std::vector<std::string> toTake;
    const int groups = taken / (kFilesPerGroup - 1);
    for (int i = 0; i < groups * kFilesPerGroup; ++i) {
        const fs::path folder = data / ("f" + std::to_string(i / kFilesPerFolder));
        if (i % kFilesPerFolder == 0)
            fs::create_directories(folder);
        const std::string path = (folder / ("file" + std::to_string(i) + ".txt")).native();
        const std::string content = "group " + std::to_string(i / kFilesPerGroup);
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || write(fd, content.data(), content.size()) != ssize_t(content.size()) || close(fd) != 0)
            std::perror(path.c_str());
        if (i % kFilesPerGroup != 0)
            toTake.push_back(path);
    }
    return toTake;
}

// What a plain program does for the same result, in seconds.
double plainLoop(const std::vector<std::string>& paths, bool toTrash, const fs::path& trash)
{
    fs::create_directories(trash / "files");
    fs::create_directories(trash / "info");
    QElapsedTimer clock;
    clock.start();
    for (const std::string& path : paths) {
        if (!toTrash) {
            unlink(path.c_str());
            continue;
        }
        const std::string name = path.substr(path.rfind('/') + 1);
        const std::string info = "[Trash Info]\nPath=" + path + "\nDeletionDate=2026-12-16T10:00:00\n";
        const std::string entry = (trash / "info" / (name + ".trashinfo")).native();
        const int fd = open(entry.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 || write(fd, info.data(), info.size()) < 0 || close(fd) != 0)
            std::perror(entry.c_str());
        rename(path.c_str(), (trash / "files" / name).c_str());
    }
    return double(clock.nsecsElapsed()) / 1e9;
}

struct WindowRun {
    double seconds = 0;
    double longestStallMs = 0;
    int left = 0;  // checked files still in the tree
};

WindowRun windowRun(const fs::path& data, settings::DeleteMode mode)
{
    settings::Options options;
    options.edit([&](settings::OptionsValue& o) {
        o.deleteMode = mode;
        o.protectLastFileInGroup = true;
    });
    OperationState state;
    results::ResultsServices services;
    services.confirm = [](QWidget*, const QString&, const QString&) { return true; };
    results::ResultsWindowHost host(options, state, lang::LanguageNotifier::instance(), services);
    QWidget page;
    auto* window = static_cast<results::ResultsWindow*>(host.create(&page));
    page.resize(1000, 700);
    page.show();
    state.CancelProcess = false;  // the window's making cancels whatever ran before
    SearchOutcome outcome = RunSearch(PlanSearch({data.native()}, {}, {}), state);
    window->ShowSearchOutcome(outcome);
    PNodeArray checked;
    for (const GroupNode* group : window->model().tree().Groups())
        checked.insert(checked.end(), group->children.begin() + 1, group->children.end());
    window->model().setChecks(checked, true);
    window->UpdateCommands();

    auto* removal = window->findChild<results::RemovalRun*>();
    bool finished = false;
    QObject::connect(removal, &results::RemovalRun::finished, [&] { finished = true; });
    // The event loop's heartbeat: the longest gap between two turns is how long the window froze.
    QElapsedTimer beat;
    double longest = 0;
    QTimer heart;
    heart.setInterval(5);
    QObject::connect(&heart, &QTimer::timeout, [&] {
        longest = std::max(longest, double(beat.nsecsElapsed()) / 1e6);
        beat.restart();
    });
    QElapsedTimer clock;
    clock.start();
    beat.start();
    heart.start();
    window->findChild<QAction*>(QStringLiteral("PDeleteSelected"))->trigger();
    while (!finished)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    WindowRun run{double(clock.nsecsElapsed()) / 1e9, longest, 0};
    for (const GroupNode* group : window->model().tree().Groups())
        for (const ResultNode* file : group->children)
            run.left += file->checked ? 1 : 0;
    return run;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const fs::path root = argc > 1 ? fs::path(argv[1]) : fs::path("/var/tmp/zendrik-removal-bench");
    // The Trash of a home inside the bench folder, on the same volume as the files.
    qputenv("HOME", QByteArray::fromStdString((root / "home").native()));
    qunsetenv("XDG_DATA_HOME");
    QApplication app(argc, argv);
    const fs::path data = root / "data";
    const fs::path trash = root / "home/.local/share/Trash";

    std::printf("%-10s %-10s %12s %12s %8s %14s %6s\n", "files", "mode", "window us/f", "plain us/f", "ratio",
                "longest stall", "left");
    for (const int count : {10'000, 100'000}) {
        for (const auto mode : {settings::dmPermanent, settings::dmRecycleBin}) {
            const bool toTrash = mode == settings::dmRecycleBin;
            fs::remove_all(trash);
            const std::vector<std::string> paths = makeFiles(data, count);
            const double plain = plainLoop(paths, toTrash, trash);
            fs::remove_all(trash);
            makeFiles(data, count);
            const WindowRun run = windowRun(data, mode);
            const double n = double(paths.size());
            std::printf("%-10zu %-10s %12.1f %12.1f %8.2f %11.0f ms %6d\n", paths.size(),
                        toTrash ? "Trash" : "permanent", run.seconds / n * 1e6, plain / n * 1e6, run.seconds / plain,
                        run.longestStallMs, run.left);
            std::fflush(stdout);
        }
    }
    fs::remove_all(root);
    return 0;
}
