// The result tree at scale: one million files in 200,000 made-up groups, timed step by step
// from filling the tree to checking every file and to Auto Select from the click on its button
// to the last check mark shown, with the memory the tree adds per file.
// Not a test: run it by hand (build/bin/results_scale) and read its table.

#include <malloc.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QToolButton>

#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "results/qt/auto_select.h"
#include "base/lang/qt/language_notifier.h"
#include "base/settings/options_value.h"
#include "results/qt/result_model.h"
#include "results/qt/result_view.h"
#include "results/qt/results_window.h"

using namespace zendrik;

namespace {

// 200,000 groups of 5 make the 1,000,000 files, and with 20,000 folders about 50 records share
// each folder string.
constexpr int kGroups = 200'000;
constexpr int kFilesPerGroup = 5;
constexpr int kFolders = 20'000;

size_t heapInUse()
{
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;  // small blocks and the large ones malloc maps by themselves
}

// Records as a walk makes them (folders shared), and the groups the worker would report.
SearchOutcome makeOutcome()
{
    const char* suffixes[] = {".jpg", ".png", ".txt", ".pdf", ".mp3", ".doc", ".zip", ".cpp", ".h", ""};
    // A fixed seed gives the same records on each run, so that the timings of two runs can be
    // compared.
    std::mt19937 random(15);
    std::vector<std::shared_ptr<const std::string>> folders;
    for (int f = 0; f < kFolders; ++f)
        folders.push_back(std::make_shared<const std::string>("/home/user/archive/folder" + std::to_string(f) + "/"));
    SearchOutcome outcome;
    // Reserved whole so that the pointer array does not grow in steps; main later subtracts its
    // capacity from the record bytes.
    outcome.records.reserve(size_t(kGroups) * kFilesPerGroup);
    for (int g = 0; g < kGroups; ++g) {
        // Drawn once per group, as its files must have one size. The random part, 0 to 999,
        // outweighs the step of 37, so group 0 (1000 to 1999) and group 1 (1037 to 2036) can fall
        // in either order.
        const int64_t size = 1000 + int64_t(g) * 37 + int64_t(random() % 1000);
        for (int m = 0; m < kFilesPerGroup; ++m) {
            auto record = std::make_unique<FileData>();
            record->kind = kindDuplicate;
            record->gID = g;
            record->Size = size;
            // Packed like a DOS date and time: year from bit 25, month from 21, day from 16, hour
            // from 11, minutes and seconds zero. Days stop at 28 so that every month has them.
            record->Age = int32_t((40u + random() % 40) << 25 | (1 + random() % 12) << 21 | (1 + random() % 28) << 16 |
                                  (random() % 24) << 11);
            record->Name = "photo_" + std::to_string(random() % 100000) + suffixes[random() % 10];
            record->Folder = folders[random() % kFolders];
            outcome.records.push_back(std::move(record));
        }
    }
    return outcome;
}

// Needs the records in the order makeOutcome left them: group 2 takes records 10 to 14. The
// shuffle therefore comes last; it moves the owning pointers, not the records, so the plain
// pointers in the groups stay valid.
void addGroups(SearchOutcome& outcome)
{
    for (int g = 0; g < kGroups; ++g) {
        DuplicateGroup group{g, outcome.records[size_t(g) * kFilesPerGroup]->Size, {}};
        for (int m = 0; m < kFilesPerGroup; ++m)
            group.files.push_back(outcome.records[size_t(g) * kFilesPerGroup + size_t(m)].get());
        outcome.groups.push_back(std::move(group));
    }
    // A walk meets the files in another order than the index holds them.
    std::shuffle(outcome.records.begin(), outcome.records.end(), std::mt19937(1));
}

// Wall time until the step returns; work that a step leaves to the event loop counts only if the
// step itself waits for it.
double timed(const std::function<void()>& step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    return double(timer.nsecsElapsed()) / 1e6;
}

void report(const char* what, double ms)
{
    std::printf("%-44s %9.1f ms\n", what, ms);
}

}  // namespace

int main(int argc, char** argv)
{
    // Has to precede QApplication, which picks the platform plugin as it is made. A value already
    // set wins, so the bench can also run on a real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    settings::Options options;
    OperationState state;
    results::ResultsWindow window(options, state, lang::LanguageNotifier::instance(), results::ResultsServices{});
    results::AutoSelect autoSelect(window, state, nullptr, lang::LanguageNotifier::instance());
    results::ResultModel& model = window.model();
    results::ResultView& view = *window.findChild<results::ResultView*>(QStringLiteral("ListView"));
    window.resize(1100, 800);

    const size_t atStart = heapInUse();
    SearchOutcome outcome = makeOutcome();
    // Read before addGroups, whose file lists would otherwise count as records. Without the
    // pointer array, the FileData objects with their names and folder strings remain.
    const size_t recordBytes = heapInUse() - atStart - outcome.records.capacity() * sizeof(outcome.records[0]);
    addGroups(outcome);
    const size_t files = size_t(kGroups) * kFilesPerGroup;

    std::printf("%zu files in %d groups\n", files, kGroups);
    report("build the tree from the search", timed([&] { model.BuildResultGroups(outcome); }));
    const size_t treeBytes = heapInUse() - atStart - recordBytes;

    // grab() paints at once into a pixmap, so the painting falls inside the timed step instead of
    // waiting for a later turn of the event loop.
    report("first paint (expand all, show, paint)", timed([&] {
               view.expandAll();
               window.show();
               view.grab();
           }));
    const size_t viewBytes = heapInUse() - atStart - recordBytes - treeBytes;

    const QStringList columns{"name", "size", "type", "date", "path"};
    for (int column = 0; column < ResultColumnCount; ++column)
        for (const auto direction : {SortDirection::sdAscending, SortDirection::sdDescending}) {
            const std::string what = "sort by " + columns[column].toStdString() +
                                     (direction == SortDirection::sdAscending ? ", ascending" : ", descending");
            report(what.c_str(), timed([&] {
                       model.SortTreeEx(column, direction);
                       view.grab();
                   }));
        }
    // Sorts the tree itself, without the model or a repaint; the const_cast is needed because the
    // model hands out its tree as const.
    report("sort the tree alone, by path",
           timed([&] { SortTreeEx(const_cast<ResultTree&>(model.tree()), colPath, SortDirection::sdAscending); }));
    report("collapse all", timed([&] {
               view.collapseAll();
               view.grab();
           }));
    report("expand all", timed([&] {
               view.expandAll();
               view.grab();
           }));
    report("check all", timed([&] {
               PNodeArray all;
               CollectNodesOfKind(model.tree(), all, kindDuplicate);
               model.setChecks(all, true);
               view.grab();
           }));
    // With the first-start criteria: newest, shortest path, shortest name, first in the group.
    report("auto select, click to last mark shown", timed([&] {
               // The marks may come after the click returns, so the step turns the event loop
               // until the shared state is idle; WaitForMoreEvents sleeps between events instead
               // of spinning.
               window.findChild<QToolButton*>(QStringLiteral("AutoSelectButton"))->click();
               while (state.Status != psIdle)
                   QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
               view.grab();
           }));

    std::printf("\nMemory, from mallinfo2's bytes in use: the records alone were measured as they were made;\n"
                "the tree is what the heap holds after filling beyond them (the search's own lists are gone).\n");
    std::printf("  records              %8.1f bytes per file\n", double(recordBytes) / double(files));
    std::printf("  tree and model       %8.1f bytes per file\n", double(treeBytes) / double(files));
    std::printf("  view, all expanded   %8.1f bytes per file\n", double(viewBytes) / double(files));
    return 0;
}
