// "Share Storage With Kept Copies" and "Replace With Hard Links" on real widgets, over files on an
// XFS image the test makes and mounts: where the commands are offered, what they ask, what they
// do to the files and the tree, what they say at the end, and what they leave with a row.

#include "results/qt/error_log.h"
#include "base/settings/options_value.h"
#include "results/qt/result_model.h"
#include "results/qt/results_actions.h"
#include "results/qt/results_window.h"
#include "results/qt/results_window_host.h"

#include "base/lang/qt/language_notifier.h"
#include "tests/support/loop_mount.h"
#include "tests/support/temp_folder.h"
#include "tests/support/named_control.h"
#include "tests/results/qt/window_on_files.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <optional>

#include <sys/stat.h>

using namespace zendrik;
using namespace zendrik::results;
namespace fs = std::filesystem;

namespace {

// One MiB a file, so that the sizes in the questions and closing messages are round: three files
// read as 3 MB.
constexpr size_t kFileBytes = 1 << 20;

// Files with the same seed have the same bytes, so a group is made by giving its members one seed.
struct Placed {
    int32_t group;
    std::string path;  // below the mounted image
    unsigned seed;     // of the file's bytes
};

// The same seed has to give the same bytes on every call: the tests do not keep what they wrote
// but make it again to compare with the disk.
std::string Bytes(unsigned seed)
{
    return test::RandomBytes(kFileBytes, seed);
}

// Tells whether two names lead to one file. lstat() looks at the name itself and does not follow a
// symbolic link, so a link to the kept copy would not pass for a hard link. A name that cannot be
// looked up gives 0.
ino_t InodeOf(const fs::path& path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

}  // namespace

// Every test gets a newly made file system, fills it with show() and runs a command through
// trigger(). The question passes through the `confirm` service, which notes it and returns
// `answer`; closing messages and log rows are gathered by answerDialogs(). Contents and inode
// numbers then show what became of the files.
class JoinRunTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        tmp = std::make_unique<test::TempFolder>();
        image.emplace(tmp->path() / "xfs", "xfs", 300);
        // Without a mounted image the test is skipped with the reason given, and does not fail:
        // making one depends on what the machine allows.
        if (!image->mounted())
            QSKIP(("no xfs image to test on: " + image->refusal()).c_str());
        messages.clear();
        questions.clear();
        // Yes unless a test says otherwise. The service below reads the member when it is asked,
        // so a test can change it after the window is built.
        answer = true;
        options.edit([](settings::OptionsValue& o) { o.protectLastFileInGroup = true; });
        state.Status = psIdle;
        state.Working = false;
        ResultsServices services;
        services.removalModeCaptions = [] {
            return std::array<QString, 3>{QStringLiteral("Trash"), QStringLiteral("Delete"), QStringLiteral("Backup")};
        };
        services.confirm = [this](QWidget*, const QString& caption, const QString& text) {
            questions << caption + QLatin1Char('|') + text;
            return answer;
        };
        host = std::make_unique<ResultsWindowHost>(options, state, lang::LanguageNotifier::instance(), services);
        page = test::ShowOnPage(*host, [this] { answerDialogs(); });
        QVERIFY(page);
    }

    // The window goes before the file system its files are on, and the image before the temporary
    // folder it was made in. reset() does nothing on a member that init() did not get to fill.
    void cleanup()
    {
        page.reset();
        host.reset();
        image.reset();
        tmp.reset();
    }

    void bothCommandsAreOfferedInTheDeleteDropDownAndTheContextMenu()
    {
        show({{0, "a", 1}, {0, "b", 1}});
        ResultsActions& actions = window().actions();
        // The menu is not opened here, so the signal it sends before opening is sent by hand to
        // bring the drop-down's items up to date.
        emit actions.deleteMenu->aboutToShow();
        const std::pair<QAction*, QAction*> pairs[] = {{actions.deleteMenuShareStorage, actions.shareStorageItem},
                                                       {actions.deleteMenuHardLink, actions.hardLinkItem}};
        for (const auto& [dropDown, context] : pairs) {
            QVERIFY(actions.deleteMenu->actions().contains(dropDown));
            QVERIFY(actions.contextMenu->actions().contains(context));
            // A command has one action in each menu, two separate objects, so their texts are
            // compared to keep them from drifting apart.
            QCOMPARE(dropDown->text(), context->text());
            QVERIFY(!context->text().isEmpty());
            QVERIFY(dropDown->isEnabled());
        }
        QCOMPARE(actions.shareStorageItem->text(), QStringLiteral("Share Storage With Kept Copies"));
        QCOMPARE(actions.hardLinkItem->text(), QStringLiteral("Replace With Hard Links"));
    }

    // The spelling of the name picks the menu: "SHARESTORAGE1" is the drop-down's item,
    // "HardLink1" the context menu's. The number in the texts is 3 although four files are
    // checked: b, the odd name and d1 are replaced, d2 is held back, and 3 times 1 MB is freed.
    void eachCommandAsksThenMakesTheCopiesOneWithTheirKeptCopies_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("finished");
        QTest::newRow("share storage") << "SHARESTORAGE1"
                                       << "Share Storage With Kept Copies|Share the storage of 3 files (3 MB) with "
                                          "their kept copies?"
                                       << "3 files now share the storage of their kept copies; 3 MB freed.";
        QTest::newRow("hard links") << "HardLink1"
                                    << "Replace With Hard Links|Replace 3 files (3 MB) with hard links to their kept "
                                       "copies? The replaced files take the kept copy's owner, mode and times."
                                    << "3 files were replaced with hard links to their kept copies; 3 MB freed.";
    }

    void eachCommandAsksThenMakesTheCopiesOneWithTheirKeptCopies()
    {
        QFETCH(QString, item);
        QFETCH(QString, question);
        QFETCH(QString, finished);
        // a keeps its copies b and c; the fully checked d1, d2 keep their last, protected.
        show({{0, "a", 1}, {0, "b", 1}, {0, "odd\xFF", 1}, {1, "d1", 2}, {1, "d2", 2}});
        check({"b", "odd\xFF", "d1", "d2"});

        trigger(item);

        QCOMPARE(questions, QStringList{question});
        QCOMPARE(messages.size(), 1);
        // The message is noted with its caption in front, so only the end is compared.
        QVERIFY2(messages.front().endsWith(finished), qPrintable(messages.front()));
        QVERIFY(logRows.isEmpty());
        // Files made one with their kept copy leave the tree, although their names are still on
        // the disk. Each group is left with the one file that was kept.
        QCOMPARE(names(), (std::vector<std::string>{"a", "d2"}));
        QCOMPARE(test::namedControl<QLabel>(window(), "Label_FilesOnListCount")->text(),
                 QStringLiteral("0"));  // a file alone is no duplicate
        // Whichever way was used, the names must still be there and read as before.
        for (const char* name : {"a", "b", "odd\xFF"})
            QCOMPARE(test::ReadFile(image->path() / name), Bytes(1));
        for (const char* name : {"d1", "d2"})
            QCOMPARE(test::ReadFile(image->path() / name), Bytes(2));
        // A hard link makes both names one inode. Sharing storage leaves two files with their own
        // inodes, so there the numbers have to differ.
        const bool linked = item == QStringLiteral("HardLink1");
        QCOMPARE(InodeOf(image->path() / "b") == InodeOf(image->path() / "a"), linked);
        QCOMPARE(InodeOf(image->path() / "d1") == InodeOf(image->path() / "d2"), linked);
    }

    void aDeclinedQuestionTouchesNothing()
    {
        show({{0, "a", 1}, {0, "b", 1}});
        check({"b"});
        // Noted before the command runs: replacing b with a link would give it the inode of a.
        const ino_t inode = InodeOf(image->path() / "b");
        answer = false;

        trigger("HARDLINK1");

        QCOMPARE(questions.size(), 1);
        QVERIFY(messages.isEmpty());
        QCOMPARE(InodeOf(image->path() / "b"), inode);
        QCOMPARE(names(), (std::vector<std::string>{"a", "b"}));
        QVERIFY(window().resultsEnabled());
    }

    // A file changed since the search stays in the tree, checked, with its row in the log.
    void aFileLeftAsItWasStaysCheckedWithARow()
    {
        show({{0, "a", 1}, {0, "b", 1}, {0, "c", 1}});
        check({"b", "c"});
        std::string changed = Bytes(1);
        // Flips a single bit, so the file keeps its length and the change cannot be told from the
        // size.
        changed[10] ^= 1;
        std::ofstream(image->path() / "c", std::ios::binary) << changed;

        trigger("ShareStorage1");

        QCOMPARE(messages.size(), 1);
        // Of the two checked files only b is joined, and the closing message counts that one
        // alone.
        QVERIFY2(messages.front().contains(QStringLiteral("1 files now share")), qPrintable(messages.front()));
        QCOMPARE(logRows.size(), 1);
        QVERIFY2(logRows.front().startsWith(QStringLiteral("The file has changed since the search")),
                 qPrintable(logRows.front()));
        QCOMPARE(names(), (std::vector<std::string>{"a", "c"}));
        // b has left the tree, so the children are a and c, and index 1 is the file that was
        // refused.
        QVERIFY(window().model().tree().Groups()[0]->children[1]->checked);
        QCOMPARE(test::ReadFile(image->path() / "c"), changed);
    }

private:
    ResultsWindow& window() const { return *host->window(); }

    // Runs a command from either menu and leaves only its own questions, messages and rows in the
    // lists. Names differing only in case belong to different actions, so the name has to be
    // spelled exactly as the action's.
    void trigger(const QString& name)
    {
        messages.clear();
        logRows.clear();
        questions.clear();
        window().UpdateCommands();
        // Tells the two menus apart: a name all in capitals, such as "HARDLINK1", is the
        // drop-down's, whose items are brought up to date when that menu is about to open.
        // "HardLink1" is not, and needs UpdateCommands() only.
        if (name.toUpper() == name)
            emit window().actions().deleteMenu->aboutToShow();
        window().findChild<QAction*>(name)->trigger();
    }

    // Writes the files on the image and shows them as the search would have found them.
    void show(const std::vector<Placed>& files)
    {
        std::vector<std::pair<int32_t, fs::path>> written;
        for (const Placed& file : files) {
            // Binary, as the bytes are random. The temporary stream is closed at the end of the
            // statement, so the file is complete before the window is told of it.
            std::ofstream(image->path() / file.path, std::ios::binary) << Bytes(file.seed);
            written.emplace_back(file.group, image->path() / file.path);
        }
        test::ShowAsFound(window(), state, written);
    }

    void check(std::initializer_list<std::string> names) { test::CheckNamed(window(), names); }
    std::vector<std::string> names() const { return test::NamesLeft(window()); }
    void answerDialogs() { test::AnswerDialogs(messages, logRows); }

    settings::Options options;
    OperationState state;
    std::unique_ptr<test::TempFolder> tmp;
    // Optional because the image can be made only once init() has a temporary folder to put it in.
    // It is declared after that folder, so it is also destroyed before it.
    std::optional<test::LoopMount> image;
    bool answer = true;
    QStringList questions;
    QStringList messages;
    QStringList logRows;
    // Declared after the options and state it is built on, and before the page that shows its
    // window, so that destruction runs from the page back to them.
    std::unique_ptr<ResultsWindowHost> host;
    std::unique_ptr<QWidget> page;
};

// Creates the QApplication and runs the private slots, with init() and cleanup() around them.
QTEST_MAIN(JoinRunTest)
#include "join_run_test.moc"
