// The folder picker with real widgets on the offscreen platform, over a folder tree in a
// temporary folder: which check marks give which search list, the keyboard, the reset, the
// tree following the disk, and the network mount run without a shell.

#include "search/folder_listing.h"
#include "search/folder_picker.h"
#include "search/folder_tree.h"
#include "search/network_mount_dialog.h"
#include "tests/support/named_control.h"
#include "tests/support/temp_folder.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <sys/stat.h>

#include <vector>

using namespace zendrik;
using namespace zendrik::search;
using Paths = std::vector<std::string>;

class FolderPickerTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        folder = std::make_unique<test::TempFolder>();
        folder->write("beside.txt", "s");  // keeps the temporary folder itself from being fully checked
        folder->write("top/one/a.txt", "a");
        folder->write("top/one/b.txt", "b");
        folder->write("top/two/c.txt", "c");
        folder->write("top/Zeta.txt", "z");
        folder->write("top/.hidden", "h");
        folder->write("top/beta.txt", "b");
        folder->write(std::string("top/odd\xff.bin"), "odd");
        tree = std::make_unique<FolderTree>();
        tree->resize(400, 600);
        tree->show();
        QVERIFY(QTest::qWaitForWindowExposed(tree.get()));
    }

    void cleanup()
    {
        tree.reset();
        folder.reset();
    }

    // Hidden entries shown, folders first, then by name without regard to case; names as bytes.
    void listsFoldersFirst()
    {
        const std::vector<FolderEntry> expected = {{"one", true},       {"two", true},          {".hidden", false},
                                                   {"beta.txt", false}, {"odd\xff.bin", false}, {"Zeta.txt", false}};
        QCOMPARE(ListFolder(top()), expected);
        QTreeWidgetItem* item = tree->findPath(top());
        QVERIFY(item);
        QCOMPARE(item->child(4)->text(0), QStringLiteral("odd\\xFF.bin"));
        QCOMPARE(FolderTree::path(item->child(4)), top() + "/odd\xff.bin");
    }

    void checkedItemsMakeTheList_data()
    {
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("a whole folder is one entry") << QStringList{""} << QStringList{""} << QStringList{};
        QTest::newRow("one file in a folder")
            << QStringList{"/one/a.txt"} << QStringList{} << QStringList{"/one/a.txt"};
        QTest::newRow("all files of a folder give the folder")
            << QStringList{"/one/a.txt", "/one/b.txt"} << QStringList{"/one"} << QStringList{};
        QTest::newRow("a folder and a file beside it")
            << QStringList{"/two", "/beta.txt"} << QStringList{"/two"} << QStringList{"/beta.txt"};
    }

    void checkedItemsMakeTheList()
    {
        QFETCH(QStringList, ticked);
        QFETCH(QStringList, folders);
        QFETCH(QStringList, files);
        for (const QString& path : ticked) {
            QTreeWidgetItem* item = tree->findPath(top() + path.toStdString());
            QVERIFY(item);
            item->setCheckState(0, Qt::Checked);
        }
        Paths foundFolders, foundFiles;
        tree->CreateFileList(&foundFolders, &foundFiles);
        QCOMPARE(foundFolders, under(folders));
        QCOMPARE(foundFiles, under(files));
        const Qt::CheckState topState = tree->findPath(top())->checkState(0);
        QCOMPARE(topState, folders == QStringList{""} ? Qt::Checked : Qt::PartiallyChecked);
    }

    // Space toggles the focused node, and a screen reader reads the node's state.
    void spaceTogglesTheCheckBox()
    {
        QTreeWidgetItem* item = tree->findPath(top() + "/two");
        tree->setFocus();
        tree->setCurrentItem(item);
        QTest::keyClick(tree->viewport(), Qt::Key_Space);
        QCOMPARE(item->checkState(0), Qt::Checked);
        QCOMPARE(item->child(0)->checkState(0), Qt::Checked);
        QTest::keyClick(tree->viewport(), Qt::Key_Space);
        QCOMPARE(item->checkState(0), Qt::Unchecked);
    }

    // The reset unchecks everything and collapses all but Computer.
    void resetClearsAndCollapses()
    {
        QTreeWidgetItem* item = tree->findPath(top() + "/one/a.txt");
        item->setCheckState(0, Qt::Checked);
        tree->expandItem(item->parent());
        tree->expandItem(tree->network());
        tree->ResetFolderSelection();
        Paths folders, files;
        tree->CreateFileList(&folders, &files);
        QVERIFY(folders.empty() && files.empty());
        QVERIFY(!item->parent()->isExpanded());
        QVERIFY(!tree->network()->isExpanded());
        QVERIFY(tree->computer()->isExpanded());
        QVERIFY(tree->desktop()->isExpanded());
        QVERIFY(tree->networkExpanded());  // once expanded, Network stays walked
    }

    // The top nodes, the documents folder itself and Network carry no check box.
    void topNodesHaveNoCheckBox()
    {
        for (int i = 0; i < tree->desktop()->childCount(); ++i)
            QVERIFY(!(tree->desktop()->child(i)->flags() & Qt::ItemIsUserCheckable));
        QVERIFY(tree->computer()->child(0)->flags() & Qt::ItemIsUserCheckable);
        QVERIFY(!tree->networkExpanded());
    }

    // A file made in a listed folder appears, checked like its fully checked folder.
    void followsTheDisk()
    {
        QTreeWidgetItem* item = tree->findPath(top() + "/two");
        tree->expandItem(item);
        item->setCheckState(0, Qt::Checked);
        folder->write("top/two/new.txt", "n");
        QTRY_COMPARE(item->childCount(), 2);
        QCOMPARE(item->child(1)->text(0), QStringLiteral("new.txt"));
        QCOMPARE(item->child(1)->checkState(0), Qt::Checked);
        std::filesystem::remove(folder->path() / "top/two/c.txt");
        QTRY_COMPARE(item->childCount(), 1);
    }

    // A change in a listed folder touches only what changed: open folders stay open, check marks
    // and the selection stay where they were, so nothing slides under the pointer.
    void aChangeOnDiskKeepsTheTreeAsItWas()
    {
        QTreeWidgetItem* topItem = tree->findPath(top());
        tree->expandItem(topItem);
        QTreeWidgetItem* one = tree->findPath(top() + "/one");
        tree->expandItem(one);
        QTreeWidgetItem* two = tree->findPath(top() + "/two");
        tree->findPath(top() + "/one/a.txt")->setCheckState(0, Qt::Checked);
        tree->setCurrentItem(two);
        const int rows = topItem->childCount();

        folder->write("top/new.txt", "n");
        QTRY_COMPARE(topItem->childCount(), rows + 1);
        QCOMPARE(topItem->child(4)->text(0), QStringLiteral("new.txt"));  // among the files, by name
        QVERIFY(one->isExpanded());
        QCOMPARE(tree->currentItem(), two);
        QCOMPARE(tree->findPath(top() + "/one/a.txt")->checkState(0), Qt::Checked);
        QCOMPARE(one->checkState(0), Qt::PartiallyChecked);

        std::filesystem::remove(folder->path() / "top/beta.txt");
        QTRY_COMPARE(topItem->childCount(), rows);
        QVERIFY(one->isExpanded());
        QCOMPARE(tree->currentItem(), two);
    }

    // The address is one argument of the mount program, whatever it holds; its message shows.
    // Volumes mounted and unmounted while the picker is open come and go under Computer and
    // Network; one that stays keeps its check mark and its listed contents.
    void followsVolumes()
    {
        std::vector<Volume> mounted = {{"/", QStringLiteral("/ (root)"), false},
                                       {top() + "/one", QStringLiteral("One (sdb1)"), false},
                                       {top() + "/two", QStringLiteral("Share (server)"), true}};
        FolderTree volumes(nullptr, [&] { return mounted; });
        const auto shown = [&](const QTreeWidgetItem* parent) {
            QStringList texts;
            for (int i = 0; i < parent->childCount(); ++i)
                texts << parent->child(i)->text(0);
            return texts;
        };
        QTreeWidgetItem* one = volumes.computer()->child(1);
        one->setExpanded(true);
        one->setCheckState(0, Qt::Checked);
        QCOMPARE(one->childCount(), 2);

        mounted.push_back({top(), QStringLiteral("Top (sdc1)"), false});
        mounted.erase(mounted.begin() + 2);
        volumes.FollowVolumes();
        QCOMPARE(shown(volumes.computer()), (QStringList{"/ (root)", "One (sdb1)", "Top (sdc1)"}));
        QCOMPARE(shown(volumes.network()), QStringList{});
        QCOMPARE(volumes.computer()->child(1), one);
        QCOMPARE(one->checkState(0), Qt::Checked);
        QVERIFY(one->isExpanded());
        QCOMPARE(one->childCount(), 2);
        QCOMPARE(volumes.computer()->child(2)->checkState(0), Qt::Unchecked);

        mounted.erase(mounted.begin() + 1);
        volumes.FollowVolumes();
        QCOMPARE(shown(volumes.computer()), (QStringList{"/ (root)", "Top (sdc1)"}));
    }

    void mountRunsWithoutAShell()
    {
        const std::string script = folder->write("mount.sh", "#!/bin/sh\necho \"$#|$1|$2\"\nexit 2\n").string();
        QVERIFY(chmod(script.c_str(), 0700) == 0);
        NetworkMountDialog dialog;
        dialog.setMountProgram(QString::fromStdString(script));
        test::namedControl<QLineEdit>(dialog, "Address")->setText(QStringLiteral("smb://host/share; touch x"));
        QVERIFY(!dialog.mount());
        QCOMPARE(test::namedControl<QLabel>(dialog, "Message")->text(),
                 QStringLiteral("2|mount|smb://host/share; touch x"));
        QVERIFY(!std::filesystem::exists(folder->path() / "x"));
    }

private:
    std::string top() const { return (folder->path() / "top").string(); }
    Paths under(const QStringList& relative) const
    {
        Paths paths;
        for (const QString& path : relative)
            paths.push_back(top() + path.toStdString());
        return paths;
    }

    std::unique_ptr<test::TempFolder> folder;
    std::unique_ptr<FolderTree> tree;
};

QTEST_MAIN(FolderPickerTest)
#include "folder_picker_test.moc"
