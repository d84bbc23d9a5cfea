// The result tree's model and view on made-up search outcomes, with real widgets.

#include "base/lang/language_manager.h"
#include "tests/results/made_outcome.h"
#include "base/settings/options_value.h"
#include "results/qt/result_model.h"
#include "results/qt/result_view.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QHeaderView>
#include <QImage>
#include <QLocale>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <map>

using namespace zendrik;
using namespace zendrik::results;
using test::MadeFile;

namespace {

// Packs a date and time into the 32-bit DOS layout: seven bits for the year counted from 1980,
// four for the month, five for the day, five for the hour, six for the minute and five for half
// the seconds. The fields are not range-checked, so a month above 15 would spill into the year.
int32_t packed(unsigned y, unsigned mo, unsigned d, unsigned h, unsigned mi, unsigned s)
{
    // The time 13:45:58 gives 13 << 11 = 26624, 45 << 5 = 1440 and 58 / 2 = 29, together 28093 in
    // the low 16 bits. An odd second is rounded down, so a time that has to read back exactly
    // needs an even one.
    return int32_t(((y - 1980) << 25) | (mo << 21) | (d << 16) | (h << 11) | (mi << 5) | (s / 2));
}

// Three groups: sizes 1536, 50 and 300 bytes, in that order.
std::vector<MadeFile> threeGroups()
{
    // The first number ties files to a group; -1 keeps alone.txt out of the groups although its
    // size matches, so the first group shows three files. The bytes \xE9 and \xFF are not valid
    // UTF-8 where they stand. Tests address files by their position here, so reordering the list
    // changes what they expect.
    return {{0, 1536, "b.txt", "/one/", packed(2026, 12, 15, 0, 0, 0)},
            {0, 1536, "C.jpg", "/two/", packed(2026, 12, 15, 13, 45, 58)},
            {0, 1536, "a.txt"},
            {-1, 1536, "alone.txt"},
            {1, 50, "z.jpg"},
            {1, 50, "y.txt"},
            {2, 300, "caf\xE9.txt", "/odd\xFF/"},
            {2, 300, "n.png"}};
}

// Answers every lookup with one icon and counts the lookups per suffix.
class CountingIconProvider : public QAbstractFileIconProvider {
public:
    // The filled pixmap makes the icon non-null, so it counts as a real answer. The
    // using-declaration below keeps the base class's other icon() overload visible, which this
    // override would hide.
    QIcon icon(const QFileInfo& info) const override
    {
        ++lookups[info.suffix()];
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::darkGreen);
        return QIcon(pixmap);
    }
    using QAbstractFileIconProvider::icon;

    // Mutable because icon() is const in the base class. The key is the text after the last dot,
    // without the dot: f0.jpg counts under jpg.
    mutable std::map<QString, int> lookups;
};

// A model and its visible view on made-up files. A test that builds its own starts with fresh
// sorting, checks and lock state; the current language lives in a global manager instead and is
// reset in cleanup().
struct Shown {
    explicit Shown(const std::vector<MadeFile>& files = threeGroups())
    {
        // The outcome ends with this constructor, so whatever the tests later reach through the
        // model has to outlive it.
        SearchOutcome outcome = test::MakeOutcome(files);
        model.BuildResultGroups(outcome);
        view.resize(1100, 600);
        // Has to follow BuildResultGroups, since it opens the groups present at this moment. Files
        // in a closed group have no visual rectangle to click or sample.
        view.expandAll();
        view.show();
    }

    QModelIndex group(int row, int column = 0) const { return model.index(row, column); }
    // Files hang under column 0 of their group, whatever column is asked for. The rows are current
    // display positions, so after a sort or a removal the same numbers may reach another file.
    QModelIndex file(int groupRow, int row, int column = 0) const { return model.index(row, column, group(groupRow)); }
    QString text(const QModelIndex& index) const { return index.data().toString(); }
    // The first file name of each group, in display order.
    QStringList firstNames() const
    {
        QStringList names;
        for (int g = 0; g < model.rowCount(); ++g)
            names << text(file(g, 0));
        return names;
    }
    void clickHeader(int column)
    {
        // The header is a scroll area that gets its mouse events on the viewport. Ten pixels in
        // from the section's left edge keeps the click off the border, where a press could start a
        // resize.
        QHeaderView* header = view.header();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 10, header->height() / 2));
    }

    // The widths of the dark rows of the sort arrow in the column's header section, top to bottom.
    std::vector<int> arrowRows(int column)
    {
        QHeaderView* header = view.header();
        const QImage image = header->grab().toImage();
        // The arrow is looked for in the 17 pixel columns that end just before the section's right
        // edge. A caption reaching that far would be counted as part of it.
        const int right = header->sectionViewportPosition(column) + header->sectionSize(column);
        std::vector<int> rows;
        // Leaves out two pixel rows at the top and bottom, so that the header's frame lines are
        // not taken for the arrow.
        for (int y = 2; y < image.height() - 2; ++y) {
            int dark = 0;
            // Adds one for a pixel whose grey value is below 140; a row without such a pixel is
            // left out of the result.
            for (int x = right - 20; x < right - 3; ++x)
                dark += qGray(image.pixel(x, y)) < 140;
            if (dark > 0)
                rows.push_back(dark);
        }
        return rows;
    }
    // Up: the arrow's widest row is its lowest.
    bool arrowPointsUp(int column)
    {
        const std::vector<int> rows = arrowRows(column);
        // The size check comes first because front() and back() are undefined on an empty vector.
        // Widths 1, 3, 5 mean up; equal ends, as a plain bar would give, count as neither up nor
        // down.
        return rows.size() >= 3 && rows.front() < rows.back();
    }
    bool arrowPointsDown(int column)
    {
        const std::vector<int> rows = arrowRows(column);
        return rows.size() >= 3 && rows.front() > rows.back();
    }

    // The order of these members matters: the model is built on the options and the icon provider,
    // and the view on the model. Destruction runs the other way, so the view goes first.
    settings::Options options;
    CountingIconProvider icons;
    ResultModel model{options, nullptr, &icons};
    ResultView view{model};
};

}  // namespace

// Qt Test runs the private slots in the order of declaration, with initTestCase() once before them
// and cleanup() after each test.
class ResultTreeTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { lang::LanguageManager::instance().registerLanguageFiles(ZENDRIK_LANGUAGE_DIR, "*.lng"); }
    // Runs after a failed test too. Without it the German captions set by followsALanguageSwitch()
    // would stay on for the tests that expect English text.
    void cleanup() { lang::LanguageManager::instance().setCurrentLanguageId(lang::kBuiltInLanguageId); }

    void modelStaysConsistentThroughEveryOperation()
    {
        Shown shown;
        // Listens to the model's signals for the rest of the test and reports a broken index,
        // parent or row count as a test failure at the operation that caused it.
        QAbstractItemModelTester tester(&shown.model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy layouts(&shown.model, &QAbstractItemModel::layoutChanged);
        QSignalSpy removals(&shown.model, &QAbstractItemModel::rowsRemoved);

        const QPersistentModelIndex lone = shown.file(1, 1);  // y.txt
        // Persistent indexes follow their file, not their row: this one is b.txt in the 1536-byte
        // group, which the sort below moves from row 0 to row 2.
        const QPersistentModelIndex doomed = shown.file(0, 0);
        shown.model.SortTreeEx(colSize, SortDirection::sdAscending);
        QCOMPARE(shown.firstNames(), (QStringList{"z.jpg", "caf\\xE9.txt", "b.txt"}));
        QCOMPARE(shown.text(lone), QStringLiteral("y.txt"));
        QCOMPARE(lone.parent().row(), 0);

        OperationState state;
        {
            // A paint inside the bracket still meets the rows the view knew before it.
            ResultModel::UpdateBracket bracket(shown.model);
            // Takes one file from each of two groups: b.txt by its persistent index, and z.jpg,
            // which is first in display order after the sort. This leaves y.txt alone in its
            // group.
            std::vector<ResultNode*> files{shown.model.nodeAt(doomed), shown.model.nodeAt(shown.file(0, 0))};
            shown.model.removeFileNodes(files, state);
            shown.view.grab();
        }
        // Checked after the inner block, because the bracket has to end before the view and the
        // persistent indexes are brought up to date.
        QVERIFY(!doomed.isValid());
        QCOMPARE(shown.model.rowCount(shown.group(0)), 1);
        QCOMPARE(shown.text(shown.group(0)), QStringLiteral("1 Files (50 Byte each), total group size: 50 Byte"));

        PNodeArray all;
        CollectNodesOfKind(shown.model.tree(), all, kindDuplicate);
        shown.model.setChecks(all, true);
        // Group 2 is now C.jpg and a.txt, so this is a.txt. Unchecking that group must leave the
        // checks in group 1 as they are.
        QCOMPARE(shown.file(2, 1).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
        shown.model.UncheckGroupFiles(*shown.model.nodeAt(shown.group(2)));
        QCOMPARE(shown.file(2, 1).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
        QCOMPARE(shown.file(1, 0).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
        shown.model.ClearAllChecks();
        QCOMPARE(shown.file(1, 0).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);

        // Start values that do not fit the tree, to tell recounting from subtracting: taking y.txt
        // off them would give 5 and 950, while counting the remaining files gives 4 and 3672.
        state.FilesFound = 6;
        state.DuplicateSize = 1000;
        QSignalSpy statistics(&shown.model, &ResultModel::statisticsChanged);
        shown.model.DeleteSingleFileGroups(state);
        QCOMPARE(shown.model.rowCount(), 2);
        // The counters are those of the groups left: y.txt, alone, went with its group.
        QCOMPARE(state.FilesFound, 4);
        QCOMPARE(state.DuplicateSize, 2 * 1536 + 2 * 300);
        QCOMPARE(statistics.count(), 1);
        QVERIFY(!lone.isValid());

        // The six are the sort, the bracketed removal, setChecks, UncheckGroupFiles,
        // ClearAllChecks and DeleteSingleFileGroups.
        QCOMPARE(layouts.count(), 6);  // one per bulk operation, however many rows it touched
        // Removals are announced as layout changes and not as removed rows, so the model itself
        // has to update or invalidate the persistent indexes, on which the view's open groups
        // depend too.
        QCOMPARE(removals.count(), 0);
        QVERIFY2(shown.view.isExpanded(shown.group(1)), "the groups stay open");
    }

    void headerClickTogglesTheDirectionAndSorts()
    {
        Shown shown;
        QCOMPARE(shown.view.sortDirection(), SortDirection::sdAscending);
        shown.clickHeader(colSize);
        QCOMPARE(shown.view.sortDirection(), SortDirection::sdDescending);
        // Sizes descending: 1536, 300, 50. Sorting by size moves whole groups.
        QCOMPARE(shown.firstNames(), (QStringList{"b.txt", "caf\\xE9.txt", "z.jpg"}));
        QCOMPARE(shown.view.header()->sortIndicatorOrder(), Qt::DescendingOrder);
        shown.clickHeader(colSize);
        QCOMPARE(shown.firstNames(), (QStringList{"z.jpg", "caf\\xE9.txt", "b.txt"}));
        shown.clickHeader(colName);  // another column toggles the one direction again
        QCOMPARE(shown.view.sortDirection(), SortDirection::sdDescending);
        QCOMPARE(shown.view.header()->sortIndicatorSection(), int(colName));
        // Sorting by name reorders the files inside the groups, which keep their places from the
        // size sort: n.png now leads caf\xE9.txt in the 300-byte group, still at row 1.
        QCOMPARE(shown.text(shown.file(1, 0)), QStringLiteral("n.png"));

        shown.view.setCommandsLocked(true);
        shown.clickHeader(colSize);
        QCOMPARE(shown.view.sortDirection(), SortDirection::sdDescending);
        // C.jpg comes before b.txt in descending order, so case is ignored; by byte value the
        // lower-case b would lead. The locked click has changed neither the rows nor the
        // indicator.
        QCOMPARE(shown.firstNames(), (QStringList{"z.jpg", "n.png", "C.jpg"}));
        QCOMPARE(shown.view.header()->sortIndicatorSection(), int(colName));
    }

    // The header's arrow shows the order the rows are in: up while they ascend (as they come from
    // the search, by size), down once the first click has sorted them descending.
    void theArrowShowsTheOrderOfTheRows()
    {
        Shown shown({{0, 10, "f0238"}, {0, 10, "f0473"}, {1, 20, "g1"}, {1, 20, "g2"}});
        QVERIFY(shown.arrowPointsUp(colSize));
        shown.clickHeader(colName);
        // The group of g1 and g2 does not move to the top, although its names are greater: a name
        // sort works within the groups.
        QCOMPARE(shown.text(shown.file(0, 0)), QStringLiteral("f0473"));
        QVERIFY(shown.arrowPointsDown(colName));
        shown.clickHeader(colName);
        QCOMPARE(shown.text(shown.file(0, 0)), QStringLiteral("f0238"));
        QVERIFY(shown.arrowPointsUp(colName));
    }

    void checkBoxesToggleUnlessLocked()
    {
        Shown shown;
        QSignalSpy toggled(&shown.model, &ResultModel::checkToggled);
        const QModelIndex target = shown.file(0, 1);
        shown.view.setCurrentIndex(target);
        // The key acts on the current index, so it has to be set first. It stays current through
        // the locked phase, which lets the last key press below clear the same box.
        QTest::keyClick(&shown.view, Qt::Key_Space);
        QCOMPARE(target.data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
        QCOMPARE(toggled.count(), 1);
        QVERIFY(!(shown.model.flags(shown.group(0)) & Qt::ItemIsUserCheckable));

        shown.view.setCommandsLocked(true);
        QTest::keyClick(&shown.view, Qt::Key_Space);
        QCOMPARE(target.data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
        // The lock holds in the model as well as in the view: a direct setData is refused and
        // emits no checkToggled.
        QVERIFY(!shown.model.setData(target, Qt::Unchecked, Qt::CheckStateRole));
        QCOMPARE(toggled.count(), 1);
        shown.view.setCommandsLocked(false);
        QTest::keyClick(&shown.view, Qt::Key_Space);
        QCOMPARE(target.data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
    }

    void rowsReadSensibly()
    {
        Shown shown;
        const QModelIndex odd = shown.file(2, 0);
        QCOMPARE(shown.text(odd), QStringLiteral("caf\\xE9.txt"));
        QCOMPARE(shown.text(shown.file(2, 0, colPath)), QStringLiteral("/odd\\xFF/"));
        // The escapes are for display; the record keeps the raw bytes, without which the file
        // could not be opened by its path.
        QCOMPARE(shown.model.nodeAt(odd)->record->FullPath(), std::string("/odd\xFF/caf\xE9.txt"));
        // A screen reader reads each cell for itself, the check box as the cell's state: rows
        // below the header, the groups' files under them (the odd file is the ninth row).
        QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(&shown.view)->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->cellAt(8, colName)->text(QAccessible::Name), QStringLiteral("caf\\xE9.txt"));
        QCOMPARE(table->cellAt(8, colPath)->text(QAccessible::Name), QStringLiteral("/odd\\xFF/"));
        QCOMPARE(table->cellAt(8, colSize)->text(QAccessible::Name), QStringLiteral("300 Byte"));
        QVERIFY(table->cellAt(8, colName)->state().checkable);
        QVERIFY(!table->cellAt(8, colName)->state().checked);
        QVERIFY(!table->cellAt(8, colSize)->state().checkable);
        // The accessible cell is asked again after this change, so its state has to come from the
        // model and not from an earlier answer.
        QVERIFY(shown.model.setData(odd, Qt::Checked, Qt::CheckStateRole));
        QVERIFY(table->cellAt(8, colName)->state().checked);
        // Sizes are divided by 1024: 1536 bytes are 1.5 KB, and three files make 4608 bytes or 4.5
        // KB.
        QCOMPARE(table->cellAt(0, colName)->text(QAccessible::Name),
                 QStringLiteral("3 Files (1.5 KB each), total group size: 4.5 KB"));
        QVERIFY(table->cellAt(0, colName)->state().expanded);
        QVERIFY(table->cellAt(0, colSize)->text(QAccessible::Name).isEmpty());
        QCOMPARE(odd.data(Qt::ToolTipRole).toString(),
                 QStringLiteral("File Name: caf\\xE9.txt\nDirectory: /odd\\xFF/\nSize: 300 Byte"));
        QVERIFY(!shown.group(0).data(Qt::ToolTipRole).isValid());

        QCOMPARE(shown.text(shown.file(0, 0, colSize)), QStringLiteral("1.5 KB"));
        QCOMPARE(shown.text(shown.file(0, 0, colType)), QStringLiteral(".txt"));
        QVERIFY(shown.text(shown.group(0, colSize)).isEmpty());
        // Formatted with the same default locale as the test run, so the comparison does not
        // depend on the machine's date format.
        const QString day = QLocale().toString(QDate(2026, 12, 15), QLocale::ShortFormat);
        QCOMPARE(shown.text(shown.file(0, 0, colDate)), day);  // midnight: the date alone
        QVERIFY(shown.text(shown.file(0, 1, colDate)).startsWith(day + QLatin1Char(' ')));
        // The hour is left out of the comparison because a 12-hour locale writes 1 where others
        // write 13. The seconds survive the packing because 58 is even.
        QVERIFY(shown.text(shown.file(0, 1, colDate)).contains(QStringLiteral("45:58")));

        QCOMPARE(shown.view.accessibleName(), QStringLiteral("Duplicate files"));
        QCOMPARE(shown.model.headerData(colPath, Qt::Horizontal).toString(), QStringLiteral("Directory"));
        QCOMPARE(shown.view.header()->sectionSize(colName), 310);
        QCOMPARE(shown.view.header()->sectionSize(colDate), 150);
        QVERIFY(shown.view.header()->stretchLastSection());
        QCOMPARE(shown.view.visualRect(shown.file(0, 0)).height(), ResultView::kRowHeight);
    }

    void iconsAreLookedUpOncePerSuffix()
    {
        std::vector<MadeFile> files;
        // Makes 20 pairs, i / 2 being the group, with one .jpg and one .txt in each: 6 and 7
        // become g6.jpg and g7.txt in group 3, 13 bytes long.
        for (int i = 0; i < 40; ++i)
            files.push_back(
                {i / 2, 10 + i / 2, (i % 4 < 2 ? "f" : "g") + std::to_string(i) + (i % 2 ? ".txt" : ".jpg")});
        files.push_back({99, 7, "nofolder.txt", ""});
        files.push_back({99, 7, "nofolder2.txt", ""});
        Shown shown(files);
        shown.view.grab();
        // Scrolling to the end paints rows that the first grab did not reach, which would show up
        // as further lookups if icons were not reused.
        shown.view.verticalScrollBar()->setValue(shown.view.verticalScrollBar()->maximum());
        shown.view.grab();
        // Comparing the whole map also rules out lookups under any other suffix.
        QCOMPARE(shown.icons.lookups, (std::map<QString, int>{{"jpg", 1}, {"txt", 1}}));
        // Row 20 follows the 20 pairs; the group number 99 is just a label. The icon for txt is
        // known by now, yet this file must not get it.
        QVERIFY2(!shown.file(20, 0).data(Qt::DecorationRole).isValid(), "a record without folder has no icon");
    }

    void coloursFollowTheOptions()
    {
        Shown shown;
        const auto groupPixel = [&] {
            // The centre of this cell has to be clear of the group's text, which runs on from the
            // first column; otherwise the sample could hit a letter instead of the background.
            const QRect cell = shown.view.visualRect(shown.group(0, colType));
            return shown.view.viewport()->grab().toImage().pixelColor(cell.center());
        };
        QCOMPARE(groupPixel(), shown.options.value().colours.groupBackground);
        shown.options.edit([](settings::OptionsValue& o) {
            o.colours.groupBackground = QColor(Qt::red);
            o.colours.fileText = QColor(Qt::blue);
        });
        // The new colour shows in the next grab without the test refreshing the view. The file
        // background was not edited and has to keep its value.
        QCOMPARE(groupPixel(), QColor(Qt::red));
        QCOMPARE(shown.file(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
        QCOMPARE(shown.file(0, 0).data(Qt::BackgroundRole).value<QColor>(),
                 shown.options.value().colours.fileBackground);
    }

    void aGroupHeaderRunsOnOverTheEmptyCells()
    {
        Shown shown;
        // At 60 pixels the column is too narrow for the group's text. The resize comes before
        // visualRect because it shifts the columns that follow.
        shown.view.header()->resizeSection(colName, 60);
        const QRect size = shown.view.visualRect(shown.group(0, colSize));
        const QImage painted = shown.view.viewport()->grab().toImage();
        const QColor background = shown.options.value().colours.groupBackground;
        // The group's own Size cell is empty, so pixels that differ from the background come from
        // text running on. Asking for more than 20 keeps a few stray pixels from passing.
        int marked = 0;
        for (int x = size.left(); x <= size.right(); ++x)
            for (int y = size.top(); y <= size.bottom(); ++y)
                marked += painted.pixelColor(x, y) != background;
        QVERIFY2(marked > 20, "the header's text goes on in the Size column");
    }

    void followsALanguageSwitch()
    {
        Shown shown;
        QSignalSpy captions(&shown.model, &QAbstractItemModel::headerDataChanged);
        lang::LanguageManager::instance().setCurrentLanguageId(1031);
        QCOMPARE(captions.count(), 1);
        QCOMPARE(shown.view.header()->model()->headerData(colName, Qt::Horizontal).toString(),
                 QStringLiteral("Dateiname"));
        // The numbers follow the language as well: 1,5 with a comma.
        QCOMPARE(shown.text(shown.group(0)), QStringLiteral("3 Dateien (je 1,5 KB), Gesamtgröße der Gruppe: 4,5 KB"));
        QCOMPARE(shown.view.accessibleName(), QStringLiteral("Doppelte Dateien"));
        // The header cells come first among the view's accessible children, so the column number
        // picks the caption.
        QCOMPARE(QAccessible::queryAccessibleInterface(&shown.view)->child(colName)->text(QAccessible::Name),
                 QStringLiteral("Dateiname"));
    }

    void mouseSelectsRowsAndOpensGroups()
    {
        Shown shown;
        const QPoint fileRow = shown.view.visualRect(shown.file(1, 1, colDate)).center();
        for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton, Qt::LeftButton}) {
            // Each button has to make the selection itself, not inherit it from the button before.
            shown.view.clearSelection();
            QTest::mouseClick(shown.view.viewport(), button, {}, fileRow);
            // selectedRows() names a row by its column 0 and lists it when the whole row is
            // selected, though the click was in the date column. The count below shows that
            // nothing else is selected.
            QCOMPARE(shown.view.selectionModel()->selectedRows(), QModelIndexList{shown.file(1, 1)});
            QCOMPARE(shown.view.selectionModel()->selectedIndexes().size(), int(ResultColumnCount));
        }
        const QPoint groupRow = shown.view.visualRect(shown.group(1, colSize)).center();
        // The same point serves for closing and reopening, since a group's files open below its
        // row and leave the row where it is.
        QTest::mouseDClick(shown.view.viewport(), Qt::LeftButton, {}, groupRow);
        QVERIFY(!shown.view.isExpanded(shown.group(1)));
        QTest::mouseDClick(shown.view.viewport(), Qt::LeftButton, {}, groupRow);
        QVERIFY(shown.view.isExpanded(shown.group(1)));
        shown.view.collapseAll();
        QVERIFY(!shown.view.isExpanded(shown.group(0)));
    }
};

// The class is defined in this source file, so its moc output has to be included here; without it
// the slots would not be found.
QTEST_MAIN(ResultTreeTest)
#include "result_tree_test.moc"
