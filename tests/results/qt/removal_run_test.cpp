// The removal commands on real widgets over a real search of a temporary folder: last-file
// protection with each command, the Trash and permanent removal file by file (read-only, not
// UTF-8, changed since the search, a file that cannot go), the question declined, the backup
// folder missing, auto-hide after a run, and a stop during a Trash run. The Trash is a home
// inside the temporary folder whose data folder does not exist yet.

#include "results/qt/error_log.h"
#include "base/settings/options_value.h"
#include "results/qt/removal_run.h"
#include "results/qt/result_model.h"
#include "results/qt/result_view.h"
#include "results/qt/results_window.h"
#include "results/qt/results_window_host.h"
#include "engine/search_list.h"
#include "engine/search_run.h"
#include "results/qt/small_progress_panel.h"
#include "tests/support/temp_folder.h"

#include "base/lang/qt/language_notifier.h"
#include "tests/support/named_control.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <fcntl.h>
#include <sys/stat.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

using namespace zendrik;
using namespace zendrik::results;
using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

// The three removal commands under test; itemOf maps each to the object name of its menu item.
enum class Command { AllChecked, SelectedFile, CheckedInGroup };

// What changes on the disk between the search and the removal of x (checked in b/, kept in a/).
enum class Meanwhile { Rewritten, FolderSwapped, KeptCopyDeleted, KeptCopyInTrash };

}  // namespace

Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(Meanwhile)

namespace {

// The menu item of each command.
const char* itemOf(Command command)
{
    static constexpr std::pair<Command, const char*> kItems[] = {
        {Command::AllChecked, "PDeleteSelected"},
        {Command::SelectedFile, "PDelete"},
        {Command::CheckedInGroup, "DeleteCheckedinSelectedGroup1"}};
    // Searches by the first half of each pair. The result is used without a check for the end, so
    // a new command needs its row in the table.
    return std::ranges::find(kItems, command, &std::pair<Command, const char*>::first)->second;
}

// A file the system refuses to rename or remove (even for root) while the holder lives.
class ImmutableFile {
public:
    explicit ImmutableFile(const fs::path& file) : fd_(open(file.c_str(), O_RDONLY | O_CLOEXEC))
    {
        int flags = 0;
        // Reads the flags, adds the immutable one and writes them back; the comma expression
        // changes them between the two calls. made_ is true only if all steps succeeded, which
        // depends on the file system and the user's rights.
        made_ = fd_ >= 0 && ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0 &&
                (flags |= FS_IMMUTABLE_FL, ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0);
    }
    // Takes the flag away again, as the file could not be deleted with its folder otherwise. The
    // flags are read anew so that others stay as they are, and nothing is changed if the flag was
    // never set.
    ~ImmutableFile()
    {
        int flags = 0;
        if (made_ && ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ioctl(fd_, FS_IOC_SETFLAGS, &flags);
        }
        if (fd_ >= 0)
            close(fd_);
    }
    // A copy would clear the flag and close the descriptor a second time.
    ImmutableFile(const ImmutableFile&) = delete;
    ImmutableFile& operator=(const ImmutableFile&) = delete;
    bool made() const { return made_; }

private:
    int fd_;
    bool made_ = false;
};

// Answers the modal windows as they come: the question with the chosen button, the error log
// by closing it, remembering what each said.
class ModalAnswers : public QObject {
public:
    // A modal window blocks the code that opened it but runs its own event loop, in which this
    // timer still fires. Looking every 10 ms therefore finds the window without the test being in
    // control.
    ModalAnswers()
    {
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, &ModalAnswers::look);
        timer_.start();
    }

    QMessageBox::StandardButton answer = QMessageBox::Yes;
    QStringList questions;
    QStringList logRows;  // of every log shown
    int logsShown = 0;

private:
    void look()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            questions << box->text();
            box->button(answer)->click();
        } else if (auto* log = qobject_cast<ErrorLogWindow*>(modal); log && log != closing_) {
            closing_ = log;
            ++logsShown;
            for (int i = 0; i < log->RowCount(); ++i)
                logRows << test::namedControl<QTreeWidget>(*log, "ListView")->topLevelItem(i)->text(2);
            log->reject();
        } else if (!modal) {
            closing_ = nullptr;
        }
    }

    QTimer timer_;
    QWidget* closing_ = nullptr;
};

// Runs the action once, as the recycle worker hands its end to the main thread.
class AtHandOver : public QObject {
public:
    explicit AtHandOver(std::function<void()> action) : action_(std::move(action)) {}

protected:
    // Calls queued from another thread arrive at an object as MetaCall events. The action is
    // emptied before it runs, so it cannot run again while its own effects are being handled, and
    // returning false lets the event reach its receiver as usual.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MetaCall && action_)
            std::exchange(action_, {})();
        return false;
    }

private:
    std::function<void()> action_;
};

}  // namespace

class RemovalRunTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        folder = std::make_unique<test::TempFolder>();
        // A home without ~/.local/share yet, and a current folder the Trash must not touch.
        fs::create_directories(folder->path() / "home");
        fs::create_directories(folder->path() / "work");
        qputenv("HOME", QFile::encodeName(QString::fromStdString((folder->path() / "home").string())));
        qunsetenv("XDG_DATA_HOME");
        oldFolder = fs::current_path();
        fs::current_path(folder->path() / "work");

        state.Status = psIdle;
        options.edit([](settings::OptionsValue& o) {
            o.deleteMode = settings::dmPermanent;
            o.protectLastFileInGroup = true;
            o.vaultFolder.clear();
        });
        // The window and its runs as the main window's page gets them.
        backupChecks = 0;
        ResultsServices services;
        services.checkBackupFolder = [this] { ++backupChecks; };
        // The removal's question is answered where it is asked; the log is closed as it shows.
        services.confirm = [this](QWidget*, const QString&, const QString& text) {
            answers->questions << text;
            return answers->answer == QMessageBox::Yes;
        };
        host = std::make_unique<ResultsWindowHost>(options, state, lang::LanguageNotifier::instance(), services);
        page = std::make_unique<QWidget>();
        window = static_cast<ResultsWindow*>(host->create(page.get()));
        (new QVBoxLayout(page.get()))->addWidget(window);
        removal = window->findChild<RemovalRun*>();
        QVERIFY(removal);
        // These tests look at what a run leaves in the tree, groups of one file too.
        window->setAutoHideSingleFileGroups(false);
        page->resize(800, 500);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        answers = std::make_unique<ModalAnswers>();
    }

    // The order matters: the timer stops before the windows go, the page takes its window along
    // before the host is destroyed, and the process leaves the temporary folder before that is
    // deleted.
    void cleanup()
    {
        answers.reset();
        page.reset();
        host.reset();
        fs::current_path(oldFolder);
        folder.reset();
    }

    void protectLastHoldsForEveryCommand_data()
    {
        QTest::addColumn<Command>("command");
        QTest::addColumn<bool>("protectLast");
        QTest::addColumn<int>("filesLeftBefore");  // of the group's three, the rest taken out of the tree first
        QTest::addColumn<bool>("allChecked");
        QTest::addColumn<int>("filesLeftAfter");
        QTest::addColumn<bool>("refused");  // a log row says why

        // Three checked files with protection leave one; without it none is left.
        QTest::newRow("all checked, protected") << Command::AllChecked << true << 3 << true << 1 << false;
        QTest::newRow("all checked, unprotected") << Command::AllChecked << false << 3 << true << 0 << false;
        QTest::newRow("group, protected") << Command::CheckedInGroup << true << 3 << true << 1 << false;
        QTest::newRow("group, unprotected") << Command::CheckedInGroup << false << 3 << true << 0 << false;
        QTest::newRow("selected, copies left") << Command::SelectedFile << true << 3 << false << 2 << false;
        QTest::newRow("selected, last file, protected") << Command::SelectedFile << true << 1 << false << 1 << true;
        QTest::newRow("selected, last file, unprotected") << Command::SelectedFile << false << 1 << false << 0 << false;
    }

    void protectLastHoldsForEveryCommand()
    {
        QFETCH(Command, command);
        QFETCH(bool, protectLast);
        QFETCH(int, filesLeftBefore);
        QFETCH(bool, allChecked);
        QFETCH(int, filesLeftAfter);
        QFETCH(bool, refused);
        options.edit([&](settings::OptionsValue& o) { o.protectLastFileInGroup = protectLast; });
        search({{"a1.txt", "aaa"}, {"a2.txt", "aaa"}, {"a3.txt", "aaa"}});
        std::vector<ResultNode*> files = groupFiles(0);
        window->model().removeFileNodes(std::span(files).subspan(size_t(filesLeftBefore)), state);
        files.resize(size_t(filesLeftBefore));
        if (allChecked)
            window->model().setChecks(files, true);
        const std::vector<std::string> paths = pathsOf(files);
        test::namedControl<ResultView>(*window, "ListView")->setCurrentIndex(window->model().indexOf(*files.front()));

        runCommand(command);

        const std::vector<ResultNode*> left = treeFiles();
        QCOMPARE(int(left.size()), filesLeftAfter);
        for (const std::string& path : paths)
            QCOMPARE(fs::exists(path), std::ranges::count(pathsOf(left), path) == 1);
        QCOMPARE(answers->logRows.size(), refused ? 1 : 0);
        if (refused) {
            QVERIFY(answers->logRows.front().contains(QStringLiteral("protection")));
            QVERIFY2(!left.front()->checked, "the refused file's check mark is as it was");
            QVERIFY(answers->questions.isEmpty());
        }
        QVERIFY(window->resultsEnabled());
    }

    // Three checked files of a group of four (the fourth unchecked, kept): each arrangement of
    // a file, in both removal modes.
    void eachFileIsRemovedOrLeftWithARow_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("arrangement");
        QTest::addColumn<bool>("secondStays");
        // Two modes times four arrangements give eight rows, such as "trash, read-only".
        for (const auto mode : {settings::dmPermanent, settings::dmRecycleBin}) {
            const char* modeName = mode == settings::dmPermanent ? "permanent" : "trash";
            for (const auto& [arrangement, stays] :
                 {std::pair{"read-only", false}, std::pair{"not UTF-8", false},
                  std::pair{"changed since the search", true}, std::pair{"immutable", true}})
                QTest::newRow(
                    qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(modeName), QLatin1String(arrangement))))
                    << int(mode) << QString::fromLatin1(arrangement) << stays;
        }
    }

    void eachFileIsRemovedOrLeftWithARow()
    {
        QFETCH(int, mode);
        QFETCH(QString, arrangement);
        QFETCH(bool, secondStays);
        options.edit([&](settings::OptionsValue& o) { o.deleteMode = settings::DeleteMode(mode); });
        const std::string second = arrangement == QLatin1String("not UTF-8") ? "caf\xE9 2.txt" : "x2.txt";
        for (const std::string& name : {"x0.txt"s, "x1.txt"s, second, "x3.txt"s})
            folder->write("data/" + name, "xxxx");
        const fs::path secondPath = folder->path() / "data" / second;
        // Read-only and immutable as the search finds them: a change of mode or flags since would
        // be a change of the file.
        std::unique_ptr<ImmutableFile> immutable;
        if (arrangement == QLatin1String("read-only")) {
            fs::permissions(secondPath, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        } else if (arrangement == QLatin1String("immutable")) {
            immutable = std::make_unique<ImmutableFile>(secondPath);
            if (!immutable->made())
                QSKIP("this file system or user may not make a file immutable");
        }
        searchFolders({(folder->path() / "data").string()});
        if (arrangement == QLatin1String("changed since the search"))
            std::ofstream(secondPath, std::ios::app) << "more";
        std::vector<ResultNode*> files = groupFiles(0);
        const auto kept = std::ranges::find(files, "x0.txt", [](const ResultNode* n) { return n->record->Name; });
        files.erase(kept);
        window->model().setChecks(files, true);
        const int64_t sizeBefore = state.Counters().DuplicateSize;

        runCommand(Command::AllChecked);
        immutable.reset();

        // What stays counts while it is two files or more.
        const int stays = secondStays ? 2 : 1;
        QCOMPARE(state.Counters().FilesFound, stays > 1 ? stays : 0);
        QCOMPARE(state.Counters().DuplicateSize, stays > 1 ? sizeBefore - 4 * (4 - stays) : 0);
        QCOMPARE(fs::exists(secondPath), secondStays);
        QCOMPARE(answers->logRows.size(), secondStays ? 1 : 0);
        for (const ResultNode* file : treeFiles())
            QCOMPARE(file->checked, file->record->Name != "x0.txt");
        if (secondStays)
            QVERIFY(answers->logRows.front().contains(QStringLiteral("x2.txt")));
        const fs::path trash = folder->path() / "home/.local/share/Trash";
        for (const std::string& name : {"x1.txt"s, "x3.txt"s, second}) {
            const bool trashed = mode == settings::dmRecycleBin && !(secondStays && name == second);
            QCOMPARE(fs::exists(trash / "files" / name), trashed);
            QCOMPARE(fs::exists(trash / "info" / (name + ".trashinfo")), trashed);
        }
        QVERIFY2(fs::is_empty(folder->path() / "work"), "nothing lands below the current folder");
    }

    void aDeclinedQuestionTouchesNothing_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<Command>("command");
        QTest::newRow("trash, all checked") << int(settings::dmRecycleBin) << Command::AllChecked;
        QTest::newRow("trash, selected file") << int(settings::dmRecycleBin) << Command::SelectedFile;
        QTest::newRow("permanent, all checked") << int(settings::dmPermanent) << Command::AllChecked;
        QTest::newRow("permanent, selected file") << int(settings::dmPermanent) << Command::SelectedFile;
    }

    void aDeclinedQuestionTouchesNothing()
    {
        QFETCH(int, mode);
        QFETCH(Command, command);
        options.edit([&](settings::OptionsValue& o) { o.deleteMode = settings::DeleteMode(mode); });
        search({{"a1.txt", "aa"}, {"a2.txt", "aa"}, {"a3.txt", "aa"}});
        const std::vector<ResultNode*> files = groupFiles(0);
        window->model().setChecks(std::span(files).first(1), true);
        test::namedControl<ResultView>(*window, "ListView")->setCurrentIndex(window->model().indexOf(*files.back()));
        answers->answer = QMessageBox::No;

        runCommand(command);

        QCOMPARE(answers->questions.size(), 1);
        QCOMPARE(treeFiles().size(), size_t(3));
        for (const ResultNode* file : files) {
            QVERIFY(fs::exists(file->record->FullPath()));
            QCOMPARE(file->checked, file == files.front());
        }
        QVERIFY(!fs::exists(folder->path() / "home/.local/share/Trash"));
        QCOMPARE(answers->logsShown, 0);
    }

    void theQuestionSaysWhatGoes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<Command>("command");
        QTest::addColumn<QString>("question");
        QTest::newRow("trash, all checked")
            << int(settings::dmRecycleBin) << Command::AllChecked
            << QStringLiteral(
                   "Are you sure you want to move the selected items to the Trash?\n\n3 files, 4.5 KB in all.");
        QTest::newRow("permanent, selected file")
            << int(settings::dmPermanent) << Command::SelectedFile
            << QStringLiteral("Are you sure you want to permanently delete this file?\n\na4.txt (1.5 KB)");
    }

    // The designed question comes first, then what it is about: the file, or the count and size
    // of the files that would go (a group's protected last file is not among them).
    void theQuestionSaysWhatGoes()
    {
        QFETCH(int, mode);
        QFETCH(Command, command);
        QFETCH(QString, question);
        options.edit([&](settings::OptionsValue& o) { o.deleteMode = settings::DeleteMode(mode); });
        const std::string same(1536, 's');
        search({{"a1.txt", same}, {"a2.txt", same}, {"a3.txt", same}, {"a4.txt", same}});
        const std::vector<ResultNode*> files = groupFiles(0);
        window->model().setChecks(files, true);
        test::namedControl<ResultView>(*window, "ListView")->setCurrentIndex(window->model().indexOf(*files.back()));
        answers->answer = QMessageBox::No;

        runCommand(command);

        QCOMPARE(answers->questions, QStringList{question});
        QCOMPARE(treeFiles().size(), size_t(4));
    }

    // While files go to the Trash, the panel says so with the count so far, and its bar follows;
    // "Loading... Please Wait" gives way to it.
    void aTrashRunShowsItsStep()
    {
        options.edit([](settings::OptionsValue& o) { o.deleteMode = settings::dmRecycleBin; });
        std::vector<std::pair<std::string, std::string>> made;
        for (int i = 0; i < 40; ++i)
            made.emplace_back("f" + std::to_string(i) + ".txt", "same");
        search(made);
        const std::vector<ResultNode*> files = groupFiles(0);
        window->model().setChecks(std::span(files).first(files.size() - 1), true);
        QString published;
        int position = -1;
        bool waitPanelShown = true;
        bool panelWhole = false;
        AtHandOver look([&] {
            SmallProgressReport& report = window->ProgressReport();
            std::lock_guard hold(report.lock);
            published = QString::fromStdString(report.text);
            position = report.position;
            waitPanelShown = test::namedControl<QPushButton>(*window, "WaitPanel")->isVisible();
            panelWhole = test::namedControl<SmallProgressPanel>(*window, "SmallLoadingPanel")->height() >=
                         test::namedControl<SmallProgressPanel>(*window, "SmallLoadingPanel")->sizeHint().height();
        });
        removal->installEventFilter(&look);

        runCommand(Command::AllChecked);

        QCOMPARE(published, QStringLiteral("Moving to Trash: 39 of 39"));
        QCOMPARE(position, 39);
        QVERIFY(!waitPanelShown);
        QVERIFY2(panelWhole, "the tool row makes room for the panel");
        QCOMPARE(treeFiles().size(), size_t(1));
    }

    // A backup asks nothing and moves the file into the backup folder, or, with the folder
    // missing (the options page's check finds none), moves nothing.
    void theBackupMovesIntoAnExistingFolderOnly_data()
    {
        QTest::addColumn<bool>("folderExists");
        QTest::newRow("folder missing") << false;
        QTest::newRow("folder exists") << true;
    }

    void theBackupMovesIntoAnExistingFolderOnly()
    {
        QFETCH(bool, folderExists);
        const fs::path vault = folder->path() / "backups";
        if (folderExists)
            fs::create_directories(vault);
        options.edit([&](settings::OptionsValue& o) {
            o.deleteMode = settings::dmBackup;
            o.vaultFolder = QByteArray::fromStdString(vault.string() + "/");
        });
        search({{"a1.txt", "aa"}, {"a2.txt", "aa"}, {"a3.txt", "aa"}});
        const std::vector<ResultNode*> files = groupFiles(0);
        const std::string selected = files.front()->record->FullPath();
        test::namedControl<ResultView>(*window, "ListView")->setCurrentIndex(window->model().indexOf(*files.front()));

        runCommand(Command::SelectedFile);

        QCOMPARE(backupChecks, folderExists ? 0 : 1);
        QCOMPARE(treeFiles().size(), size_t(folderExists ? 2 : 3));
        QCOMPARE(fs::exists(selected), !folderExists);
        QCOMPARE(fs::exists(vault), folderExists);
        for (const ResultNode* file : treeFiles())
            QVERIFY(!file->checked);
        QVERIFY(answers->questions.isEmpty());
    }

    // Each way the disk can change behind the window, in both removal modes: the content of x
    // is never lost, nothing outside the search is touched, and a row says why x stayed.
    void noRemovalLosesTheLastContent_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<Meanwhile>("meanwhile");
        QTest::addColumn<bool>("protectLast");
        const std::tuple<const char*, Meanwhile, bool> cases[] = {
            {"rewritten in place, same size and time", Meanwhile::Rewritten, true},
            {"folder swapped for a link", Meanwhile::FolderSwapped, true},
            {"protection off, the unchecked copy deleted", Meanwhile::KeptCopyDeleted, false},
            {"the copy that stays lies in the Trash", Meanwhile::KeptCopyInTrash, false},
        };
        for (const auto mode : {settings::dmPermanent, settings::dmRecycleBin})
            for (const auto& [name, meanwhile, protect] : cases)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(
                    QLatin1String(mode == settings::dmPermanent ? "permanent" : "trash"), QLatin1String(name))))
                    << int(mode) << meanwhile << protect;
    }

    void noRemovalLosesTheLastContent()
    {
        QFETCH(int, mode);
        QFETCH(Meanwhile, meanwhile);
        QFETCH(bool, protectLast);
        options.edit([&](settings::OptionsValue& o) {
            o.deleteMode = settings::DeleteMode(mode);
            o.protectLastFileInGroup = protectLast;
        });
        const fs::path data = folder->path() / "data";
        const fs::path trash = folder->path() / "home/.local/share/Trash";
        const fs::path kept = meanwhile == Meanwhile::KeptCopyInTrash ? trash / "files/x" : data / "a/x";
        const fs::path taken = data / "b/x";
        folder->write(fs::relative(kept, folder->path()), "content");
        folder->write(fs::relative(taken, folder->path()), "content");
        folder->write("outside/x", "Content");  // unrelated: never a duplicate
        searchFolders({data.string(), trash.string()});
        ResultNode* x = nodeOf(taken);
        QVERIFY(x);
        window->model().setChecks(std::span(&x, 1), true);

        switch (meanwhile) {
        case Meanwhile::Rewritten: {
            // As a tagger that edits in place and keeps the date.
            struct stat before {};
            QCOMPARE(stat(taken.c_str(), &before), 0);
            folder->write(fs::relative(taken, folder->path()), "CONTENT");
            const timespec times[2] = {before.st_atim, before.st_mtim};
            QCOMPARE(utimensat(AT_FDCWD, taken.c_str(), times, 0), 0);
            break;
        }
        case Meanwhile::FolderSwapped:
            fs::rename(data / "b", folder->path() / "b-moved");
            fs::create_directory_symlink(folder->path() / "outside", data / "b");
            break;
        case Meanwhile::KeptCopyDeleted:
            fs::remove(kept);
            break;
        case Meanwhile::KeptCopyInTrash:
            break;
        }

        runCommand(Command::AllChecked);

        const fs::path takenNow = meanwhile == Meanwhile::FolderSwapped ? folder->path() / "b-moved/x" : taken;
        QVERIFY2(fs::exists(takenNow), "the checked copy stays");
        QCOMPARE(QString::fromStdString(test::ReadFile(folder->path() / "outside/x")), QStringLiteral("Content"));
        QCOMPARE(answers->logRows.size(), 1);
        QCOMPARE(treeFiles().size(), size_t(2));
        QCOMPARE(state.Counters().FilesFound, 2);
        const auto trashed = fs::exists(trash / "files") ? std::distance(fs::directory_iterator(trash / "files"), {}) : 0;
        QCOMPARE(int(trashed), meanwhile == Meanwhile::KeptCopyInTrash ? 1 : 0);
    }

    // A folder chosen by a path with a link on it (as /home is one on some systems): the files
    // are found by their real folders and go like any others, in both modes.
    void aFolderChosenThroughALinkGivesFilesThatGo()
    {
        for (const auto mode : {settings::dmPermanent, settings::dmRecycleBin}) {
            options.edit([&](settings::OptionsValue& o) { o.deleteMode = mode; });
            for (const char* name : {"real/data/a.txt", "real/data/b.txt"})
                folder->write(name, "same");
            fs::create_directory_symlink(folder->path() / "real", folder->path() / "linked");
            searchFolders({(folder->path() / "linked/data").string()});
            std::vector<ResultNode*> files = groupFiles(0);
            window->model().setChecks(std::span(files).first(1), true);
            const std::string taken = files.front()->record->FullPath();

            runCommand(Command::AllChecked);

            QVERIFY2(!fs::exists(taken), taken.c_str());
            QCOMPARE(answers->logRows, QStringList());
            QCOMPARE(treeFiles().size(), size_t(1));
            fs::remove(folder->path() / "linked");
        }
    }

    void autoHideTakesGroupsLeftWithOneFile()
    {
        window->setAutoHideSingleFileGroups(true);
        search({{"a1.txt", "a"}, {"a2.txt", "a"}, {"a3.txt", "a"}, {"b1.txt", "bb"}, {"b2.txt", "bb"}});
        std::vector<ResultNode*> a = groupFiles(0);
        std::vector<ResultNode*> b = groupFiles(1);
        window->model().setChecks(std::span(a).first(2), true);
        window->model().setChecks(std::span(b).first(1), true);
        const std::string lastOfA = a.back()->record->FullPath();

        runCommand(Command::AllChecked);

        QVERIFY(window->model().tree().Empty());
        QCOMPARE(state.Counters().FilesFound, 0);
        QCOMPARE(state.Counters().DuplicateSize, int64_t(0));
        QVERIFY2(fs::exists(lastOfA), "a hidden group's file stays on the disk");
        QCOMPARE(test::namedControl<QLabel>(*window, "Label_FilesOnListCount")->text(), QStringLiteral("0"));
    }

    // Every file that went to the Trash leaves the tree and the statistics although the stop came
    // before they were looked for; every file still in its place stays in the tree, checked.
    void aStopDuringATrashRunStillChecksEveryFile()
    {
        options.edit([](settings::OptionsValue& o) { o.deleteMode = settings::dmRecycleBin; });
        std::vector<std::pair<std::string, std::string>> made;
        for (int i = 0; i < 40; ++i)
            made.emplace_back("f" + std::to_string(i) + ".txt", "same");
        search(made);
        const std::vector<ResultNode*> files = groupFiles(0);
        window->model().setChecks(std::span(files).first(files.size() - 1), true);
        const std::vector<std::string> paths = pathsOf(files);
        // The stop comes as the worker hands its end over, after it moved the files.
        AtHandOver stop([this] {
            test::namedControl<QToolButton>(*test::namedControl<SmallProgressPanel>(*window, "SmallLoadingPanel"),
                                            "JvBitmapButton1")
                ->click();
        });
        removal->installEventFilter(&stop);

        runCommand(Command::AllChecked);

        QCOMPARE(pathsOf(treeFiles()), std::vector{paths.back()});
        QVERIFY(!treeFiles().front()->checked);
        for (const std::string& path : paths)
            QCOMPARE(fs::exists(path), path == paths.back());
        QCOMPARE(state.Counters().FilesFound, 0);  // a file alone is no duplicate
        QVERIFY(answers->logRows.isEmpty());
        QVERIFY(!state.ThreadWorking);
        QVERIFY(!state.Working);
        QCOMPARE(state.Status.load(), psIdle);
    }

private:
    void searchFolders(const std::vector<std::string>& folders)
    {
        state.CancelProcess = false;
        SearchOutcome outcome = RunSearch(PlanSearch(folders, {}, {}), state);
        state.CancelProcess = true;  // as the window's search leaves it once wound up
        window->ShowSearchOutcome(outcome);
    }

    ResultNode* nodeOf(const fs::path& path) const
    {
        for (ResultNode* file : treeFiles())
            if (file->record->FullPath() == path.string())
                return file;
        return nullptr;
    }

    // Writes the files into data/ and searches it; the tree shows what was found.
    void search(const std::vector<std::pair<std::string, std::string>>& files)
    {
        for (const auto& [name, contents] : files)
            folder->write("data/" + name, contents);
        searchFolders({(folder->path() / "data").string()});
    }

    std::vector<ResultNode*> groupFiles(size_t group) const
    {
        // The pointers are copied into a new vector, so it keeps its length while nodes leave the
        // tree; the nodes themselves still belong to the model.
        const auto& children = window->model().tree().Groups().at(group)->children;
        return {children.begin(), children.end()};
    }

    std::vector<ResultNode*> treeFiles() const
    {
        std::vector<ResultNode*> files;
        for (const GroupNode* group : window->model().tree().Groups())
            files.insert(files.end(), group->children.begin(), group->children.end());
        return files;
    }

    static std::vector<std::string> pathsOf(const std::vector<ResultNode*>& files)
    {
        std::vector<std::string> paths;
        for (const ResultNode* file : files)
            paths.push_back(file->record->FullPath());
        return paths;
    }

    // Chooses the command's menu item as the user would and waits until the run has ended.
    void runCommand(Command command)
    {
        QSignalSpy finished(removal, &RemovalRun::finished);
        window->UpdateCommands();
        auto* item = window->findChild<QAction*>(QLatin1String(itemOf(command)));
        QVERIFY(item && item->isEnabled());
        item->trigger();
        QTRY_COMPARE(finished.count(), 1);
        QVERIFY(window->resultsEnabled());
        QTRY_VERIFY(!state.ThreadWorking);
    }

    settings::Options options;
    OperationState state;
    std::unique_ptr<test::TempFolder> folder;
    fs::path oldFolder;
    std::unique_ptr<ResultsWindowHost> host;
    std::unique_ptr<QWidget> page;
    ResultsWindow* window = nullptr;  // the page's
    RemovalRun* removal = nullptr;
    std::unique_ptr<ModalAnswers> answers;
    int backupChecks = 0;
};

QTEST_MAIN(RemovalRunTest)
#include "removal_run_test.moc"
