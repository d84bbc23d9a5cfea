// Every page of the real zendrik as a screen reader finds it on the accessibility bus: every
// control shown has a name, nothing that takes room poses as an empty container (a control
// without a role), and every control that takes the focus is reached by Tab. The folder
// picker's ticks are states a reader can tell, checked and mixed.

#include "tests/support/accessibility_desktop.h"
#include "tests/support/atspi_client.h"
#include "tests/app/program_on_desktop.h"
#include "tests/support/temp_folder.h"

#include <QTest>

#include <X11/keysym.h>

#include <filesystem>
#include <memory>
#include <optional>

using namespace zendrik::test;
using atspi::Object;

namespace {

constexpr int kSearchWithinMs = 60000;
constexpr int kStepWithinMs = 15000;
constexpr int kFocusMovesWithinMs = 10000;
constexpr int kReadings = 3;

// The roles of objects that only hold others.
const QStringList kContainers{QStringLiteral("filler"), QStringLiteral("panel"), QStringLiteral("layered pane"),
                              QStringLiteral("scroll pane"), QStringLiteral("viewport")};

// A cell of a tree or list: read through its tree, which the keyboard reaches.
bool isCell(const Object& object)
{
    return object.is("transient");
}

bool takesFocus(const Object& object)
{
    return !isCell(object) && object.is("focusable") && object.is("sensitive");
}

// What a screen reader could not tell of the shown page, one line each.
QStringList Unreadable(const Object& window)
{
    QStringList problems;
    if (window.role() != QLatin1String("frame"))
        problems << QStringLiteral("the window is a %1, not a frame").arg(window.role());
    for (const Object& object : atspi::Descendants(window)) {
        if (object == window || isCell(object))
            continue;
        const QString role = object.role();
        if (kContainers.contains(role)) {
            const std::vector<Object> children = object.children();
            const bool empty = std::none_of(children.begin(), children.end(),
                                            [](const Object& child) { return child.is("showing"); });
            if (empty && !object.extents().isEmpty())
                problems << QStringLiteral("a %1 \"%2\" with nothing in it takes room: a control without its role")
                                .arg(role, object.name());
        } else if (object.name().trimmed().isEmpty()) {
            problems << QStringLiteral("a %1 without a name").arg(role);
        }
    }
    return problems;
}

// The controls of the page that take the focus and that Tab never reaches, going round the
// window's focus chain once and a little more. Of a group of radio buttons Tab reaches one,
// and the arrow keys the others.
QStringList UnreachedByTab(const Object& window)
{
    std::vector<Object> wanted;
    for (const Object& object : atspi::Descendants(window))
        if (takesFocus(object))
            wanted.push_back(object);
    const auto focused = [&]() -> int {
        const auto found = std::find_if(wanted.begin(), wanted.end(), [](const Object& c) { return c.is("focused"); });
        return found == wanted.end() ? -1 : int(found - wanted.begin());
    };
    std::vector<bool> reached(wanted.size());
    int last = focused();
    for (size_t press = 0; press < wanted.size() + 4; ++press) {
        if (!atspi::PressKey(XK_Tab))
            return {QStringLiteral("the Tab key could not be pressed")};
        atspi::WaitUntil([&] { return focused() != last; }, kFocusMovesWithinMs);
        if ((last = focused()) >= 0)
            reached[size_t(last)] = true;
    }
    const auto radioReached = [&](const Object& radio) {
        for (size_t i = 0; i < wanted.size(); ++i)
            if (reached[i] && wanted[i].role() == radio.role() && wanted[i].parent() == radio.parent())
                return true;
        return false;
    };
    QStringList unreached;
    for (size_t i = 0; i < wanted.size(); ++i) {
        const Object& control = wanted[i];
        if (!reached[i] && !(control.role() == QLatin1String("radio button") && radioReached(control)))
            unreached << QStringLiteral("the %1 \"%2\" is not reached by Tab").arg(control.role(), control.name());
    }
    return unreached;
}

// Until what the window shows has stayed the same for a few looks.
void WaitUntilSettled(const Object& window)
{
    QString last;
    int unchanged = 0;
    atspi::WaitUntil(
        [&] {
            QString now = atspi::Dump(window);
            unchanged = now == last ? unchanged + 1 : 0;
            last = std::move(now);
            return unchanged >= 2;
        },
        kStepWithinMs);
}

}  // namespace

class AccessibleControlsTest : public ScreenReaderTestCase {
    Q_OBJECT

private slots:
    void everyPageIsReadableAndReachable_data()
    {
        QTest::addColumn<bool>("duplicates");
        // The button pressed to reach each page after the Processing and Results pages.
        QTest::addColumn<QStringList>("pages");
        QTest::newRow("a search with duplicates")
            << true << QStringList{"New Search", "Settings", "More Options >", "Smart Update", "Back to Main Page"};
        QTest::newRow("a search without") << false << QStringList{};
    }

    void everyPageIsReadableAndReachable()
    {
        QFETCH(bool, duplicates);
        QFETCH(QStringList, pages);
        const std::filesystem::path home = folder() / (duplicates ? "with" : "without");
        const std::filesystem::path tree = home / "tree";
        folder().write(std::filesystem::relative(tree / "one.txt", folder().path()), "same contents");
        folder().write(std::filesystem::relative(tree / "two.txt", folder().path()),
                       duplicates ? "same contents" : "other contents");
        ProgramOnDesktop program(desktop(), home, Language::English, {QString::fromStdString(tree.string())});
        const Object window = program.window();
        QVERIFY2(window, "the program's window never came on the accessibility bus");
        QVERIFY(atspi::WaitFor(
            window, [](const Object& object) { return object.text() == QLatin1String("Process Finished."); },
            kSearchWithinMs));

        const auto check = [&](const QString& page) {
            // A page being laid out or listed shows objects that go away; it is read once it has
            // settled, and read again should something still have moved under the keys.
            QStringList problems;
            for (int reading = 0; reading < kReadings; ++reading) {
                WaitUntilSettled(window);
                problems = Unreadable(window) + UnreachedByTab(window);
                if (problems.isEmpty())
                    break;
            }
            QVERIFY2(problems.isEmpty(), qPrintable(page + QStringLiteral(":\n") + problems.join(QLatin1Char('\n')) +
                                                    QStringLiteral("\n") + atspi::Dump(window)));
        };
        check(QStringLiteral("Processing"));
        QVERIFY(PressButton(window, QStringLiteral("Next"), kStepWithinMs));
        QVERIFY(atspi::WaitFor(window, atspi::RoleAndName(QStringLiteral("tree"), QStringLiteral("Duplicate files")),
                               kStepWithinMs));
        if (!duplicates) {
            // What the empty tree would not say: the panel over it.
            const Object message = atspi::WaitFor(
                window, atspi::RoleAndName(QStringLiteral("label"), QStringLiteral("No Duplicate Files found.")),
                kStepWithinMs);
            QVERIFY2(message, qPrintable(atspi::Dump(window)));
            QVERIFY(atspi::Find(message.parent(),
                                atspi::RoleAndName(QStringLiteral("push button"), QStringLiteral("New Search"))));
        }
        check(QStringLiteral("Results"));
        for (const QString& button : pages) {
            QVERIFY2(PressButton(window, button, kStepWithinMs), qPrintable(button));
            check(button);
        }
    }

    // The folders checked for a search, a folder whose contents are partly checked, and one
    // left empty are told apart by their states.
    void folderTicksAreStates()
    {
        const std::filesystem::path home = folder() / "ticks";
        folder().write(std::filesystem::relative(home / "tree/inside/file.txt", folder().path()), "x");
        folder().write(std::filesystem::relative(home / "tree/other/file.txt", folder().path()), "y");
        ProgramOnDesktop program(desktop(), home, Language::English);
        const Object window = program.window();
        QVERIFY(window);
        QVERIFY(PressButton(window, QStringLiteral("New Search"), kStepWithinMs));
        const Object folders = atspi::WaitFor(
            window, atspi::RoleAndName(QStringLiteral("tree"), QStringLiteral("Folders to search")), kStepWithinMs);
        QVERIFY(folders);
        // Down from the file system's root to the test's tree, opened by the cells' own actions.
        QStringList steps;
        for (const auto& part : (home / "tree").relative_path())
            steps << QString::fromStdString(part.string());
        // A folder's cell, shown or scrolled out of sight: a reader reaches both.
        const auto cell = [&](const std::function<bool(const QString&)>& named) {
            Object found;
            atspi::WaitUntil(
                [&] {
                    for (const Object& child : folders.children())
                        if (child.is("transient") && named(child.name()))
                            return bool(found = child);
                    return false;
                },
                kStepWithinMs);
            return found;
        };
        // A folder is listed as it opens, which renews the cells: each is found again until it opens.
        const auto open = [&](const std::function<bool(const QString&)>& named) {
            return atspi::WaitUntil([&] { return cell(named).act(QStringLiteral("Expand")); }, kStepWithinMs);
        };
        QVERIFY(open([](const QString& name) { return name.startsWith(QLatin1String("/ (")); }));
        for (const QString& step : steps)
            QVERIFY2(open([&](const QString& name) { return name == step; }), qPrintable(step));
        const Object inside = cell([](const QString& name) { return name == QLatin1String("inside"); });
        QVERIFY(inside && inside.act(QStringLiteral("Toggle")));

        QVERIFY(atspi::WaitUntil([&] { return inside.is("checked"); }, kStepWithinMs));
        const Object tree = cell([](const QString& name) { return name == QLatin1String("tree"); });
        QVERIFY2(tree.is("indeterminate") && !tree.is("checked"), qPrintable(tree.states().join(QLatin1Char(','))));
        const Object other = cell([](const QString& name) { return name == QLatin1String("other"); });
        QVERIFY(!other.is("checked") && !other.is("indeterminate"));
    }
};

QTEST_GUILESS_MAIN(AccessibleControlsTest)
#include "accessible_controls_test.moc"
