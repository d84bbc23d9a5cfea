// The whole job as a blind user does it, through the accessibility bus alone, in English and
// in German: the real zendrik searches a folder given on its command line; the test reads the
// progress page until the search has finished, goes to the results, reads a group's header
// and a file's folder cell, runs Auto Select with the rule it offers first, reads by the cells'
// states that one file of each group is ticked, runs Delete Checked, answers Yes and reads the
// counters after; the files on disk agree.

#include "tests/support/accessibility_desktop.h"
#include "tests/support/atspi_client.h"
#include "tests/app/program_on_desktop.h"
#include "base/widgets/shown_path.h"
#include "tests/support/temp_folder.h"

#include <QTest>

#include <filesystem>
#include <memory>
#include <optional>

using namespace zendrik::test;
using atspi::Object;

namespace {

constexpr int kSearchWithinMs = 60000;
constexpr int kStepWithinMs = 15000;

// The words the walk looks for, in the language the program shows.
struct Words {
    QString status, finished, next, tree, directory, autoSelect, deleteChecked, yes, duplicates, diskspace;
    QString groupOf13, groupOf10;
};

const Words kEnglish{QStringLiteral("Status:"),
                     QStringLiteral("Process Finished."),
                     QStringLiteral("Next"),
                     QStringLiteral("Duplicate files"),
                     QStringLiteral("Directory"),
                     QStringLiteral("Auto Select"),
                     QStringLiteral("Delete Checked"),
                     QStringLiteral("Yes"),
                     QStringLiteral("Duplicate Files:"),
                     QStringLiteral("Diskspace used:"),
                     QStringLiteral("2 Files (13 Byte each), total group size: 26 Byte"),
                     QStringLiteral("2 Files (10 Byte each), total group size: 20 Byte")};
const Words kGerman{QStringLiteral("Status:"),
                    QStringLiteral("Vorgang abgeschlossen."),
                    QStringLiteral("Weiter"),
                    QStringLiteral("Doppelte Dateien"),
                    QStringLiteral("Verzeichnis"),
                    QStringLiteral("Auto-Auswahl"),
                    QStringLiteral("Markierte löschen"),
                    QStringLiteral("Ja"),
                    QStringLiteral("Doppelte Dateien:"),
                    QStringLiteral("Belegter Speicherplatz:"),
                    QStringLiteral("2 Dateien (je 13 Byte), Gesamtgröße der Gruppe: 26 Byte"),
                    QStringLiteral("2 Dateien (je 10 Byte), Gesamtgröße der Gruppe: 20 Byte")};

// The label a screen reader reads beside its caption: the one labelled by the caption.
Object ValueOf(const Object& root, const QString& caption)
{
    return atspi::Find(root, [&](const Object& object) {
        if (object.role() != QLatin1String("label"))
            return false;
        for (const Object& label : object.related("labelled-by"))
            if (label.name() == caption)
                return true;
        return false;
    });
}

// The tree as rows of cells: the column headers first, then each shown row's cells.
struct Rows {
    QStringList headers;
    std::vector<std::vector<Object>> cells;

    explicit Rows(const Object& tree)
    {
        const std::vector<Object> children = tree.children();
        size_t columns = 0;
        while (columns < children.size() && children[columns].role() == QLatin1String("table column header"))
            headers << children[columns++].name();
        for (size_t first = columns; columns > 0 && first + columns <= children.size(); first += columns)
            cells.emplace_back(children.begin() + long(first), children.begin() + long(first + columns));
    }
    // Each group's rows: its header row and its files' rows, by the expandable state of a header.
    std::vector<std::vector<size_t>> groups() const
    {
        std::vector<std::vector<size_t>> found;
        for (size_t row = 0; row < cells.size(); ++row) {
            if (cells[row][0].is("expandable"))
                found.emplace_back();
            else if (!found.empty())
                found.back().push_back(row);
        }
        return found;
    }
};

}  // namespace

class ScreenReaderWalkTest : public ScreenReaderTestCase {
    Q_OBJECT

private slots:
    void theWholeJob_data()
    {
        QTest::addColumn<Language>("language");
        QTest::newRow("English") << Language::English;
        QTest::newRow("German") << Language::German;
    }

    void theWholeJob()
    {
        QFETCH(Language, language);
        const Words& words = language == Language::English ? kEnglish : kGerman;
        const std::filesystem::path home = folder() / (language == Language::English ? "en" : "de");
        const std::filesystem::path tree = home / "tree";
        const std::pair<const char*, const char*> files[] = {{"a/compat", "same contents"},
                                                             {"b/compat", "same contents"},
                                                             {"c/other.txt", "0123456789"},
                                                             {"d/other.txt", "0123456789"},
                                                             {"e/alone.txt", "nothing like it"}};
        for (const auto& [name, contents] : files)
            folder().write(std::filesystem::relative(tree / name, folder().path()), contents);

        ProgramOnDesktop program(desktop(), home, language, {QString::fromStdString(tree.string())});
        const Object window = program.window();
        QVERIFY2(window, qPrintable(QStringLiteral("the program's window never came on the accessibility bus "
                                                   "(the program %1; its application %2)\n")
                                        .arg(program.running() ? "runs" : "has ended")
                                        .arg(program.application() ? "is on the bus" : "is not on the bus") +
                                    atspi::Dump(program.application())));
        QCOMPARE(window.role(), QStringLiteral("frame"));

        // 1. The progress page until the search has finished: the state with its caption.
        const Object state = atspi::WaitFor(
            window, [&](const Object& object) { return object.text() == words.finished; }, kSearchWithinMs);
        QVERIFY2(state, qPrintable(atspi::Dump(window)));
        QCOMPARE(state.name(), words.status + QLatin1Char(' ') + words.finished);
        QCOMPARE(state.related("labelled-by").at(0).name(), words.status);
        QCOMPARE(ValueOf(window, words.duplicates).text(), QStringLiteral("4"));

        // 2. The results: a group's header, then a file's folder as its own cell.
        QVERIFY(PressButton(window, words.next, kStepWithinMs));
        const Object results = atspi::WaitFor(window, atspi::RoleAndName(QStringLiteral("tree"), words.tree),
                                              kStepWithinMs);
        QVERIFY2(results, qPrintable(atspi::Dump(window)));
        Rows rows(results);
        const auto directory = size_t(rows.headers.indexOf(words.directory));
        QVERIFY2(qsizetype(directory) < rows.headers.size(), qPrintable(rows.headers.join(QLatin1Char(','))));
        QCOMPARE(rows.groups().size(), size_t(2));
        QStringList headers;
        for (const auto& group : rows.groups()) {
            const size_t header = group.front() - 1;
            headers << rows.cells[header][0].name();
            QVERIFY(rows.cells[header][0].is("expanded"));
        }
        headers.sort();
        QCOMPARE(headers, (QStringList{words.groupOf10, words.groupOf13}));
        const auto compat = std::find_if(rows.cells.begin(), rows.cells.end(),
                                         [](const auto& row) { return row[0].name() == QLatin1String("compat"); });
        QVERIFY(compat != rows.cells.end());
        const QString folder = (*compat)[directory].name();
        QVERIFY2(folder == zendrik::results::ShownPath((tree / "a/").string()) ||
                     folder == zendrik::results::ShownPath((tree / "b/").string()),
                 qPrintable(folder));

        // 3. Auto Select as its button's first action offers it: one file of each group ticked.
        QVERIFY(PressButton(window, words.autoSelect, kStepWithinMs));
        const auto tickedPerGroup = [&] {
            const Rows now(results);
            std::vector<int> ticked;
            for (const auto& group : now.groups())
                ticked.push_back(int(std::count_if(group.begin(), group.end(),
                                                   [&](size_t row) { return now.cells[row][0].is("checked"); })));
            return ticked;
        };
        QVERIFY2(atspi::WaitUntil(
                     [&] {
                         return tickedPerGroup() == std::vector<int>{1, 1};
                     },
                     kStepWithinMs),
                 qPrintable(atspi::Dump(results)));

        // 4. Delete Checked, and Yes to its question.
        QVERIFY(PressButton(window, words.deleteChecked, kStepWithinMs));
        QVERIFY2(PressButton(program.application(), words.yes, kStepWithinMs),
                 qPrintable(atspi::Dump(program.application())));

        // 5. The counters after: the groups left with one file each are gone from the list.
        const Object duplicates = ValueOf(window, words.duplicates);
        QVERIFY(atspi::WaitUntil([&] { return duplicates.text() == QLatin1String("0"); }, kStepWithinMs));
        QCOMPARE(duplicates.name(), words.duplicates + QStringLiteral(" 0"));
        QCOMPARE(ValueOf(window, words.diskspace).name(), words.diskspace + QStringLiteral(" 0 Byte"));
        QCOMPARE(Rows(results).cells.size(), size_t(0));
        QCOMPARE(int(std::filesystem::exists(tree / "a/compat")) + int(std::filesystem::exists(tree / "b/compat")), 1);
        QCOMPARE(
            int(std::filesystem::exists(tree / "c/other.txt")) + int(std::filesystem::exists(tree / "d/other.txt")), 1);
        QVERIFY(std::filesystem::exists(tree / "e/alone.txt"));
    }
};

QTEST_GUILESS_MAIN(ScreenReaderWalkTest)
#include "screen_reader_walk_test.moc"
