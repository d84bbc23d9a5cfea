// Walks every widget of the main window (Welcome and both option pages) and of the about
// box, in English and in German, at the size the window opens with: no text needs more
// room than it has, every control has a name a screen reader can say, and no access key
// is taken twice on one page.

#include "shell/about/about_box.h"
#include "base/widgets/hint_source.h"
#include "base/lang/qt/language_notifier.h"
#include "shell/mainwindow/main_window.h"
#include "tests/shell/mainwindow/window_world.h"
#include "shell/mainwindow/navigation_column.h"
#include "shell/options/options_ii_page.h"
#include "shell/options/options_page.h"
#include "base/settings/setting_keys.h"
#include "base/settings/settings_store.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <functional>
#include <memory>
#include <tuple>

using namespace zendrik;
using namespace zendrik::mainwindow;
namespace keys = zendrik::settings::keys;

namespace {

constexpr int kEnglish = 1033;
constexpr int kGerman = 1031;

// The widgets of a view the user can see, the view itself left out.
QList<QWidget*> shownWidgets(QWidget* view)
{
    QList<QWidget*> shown;
    for (QWidget* widget : view->findChildren<QWidget*>()) {
        if (widget->isVisibleTo(view) && widget->window() == view->window())
            shown << widget;
    }
    return shown;
}

QString describe(const QWidget* widget, const QString& text)
{
    return QStringLiteral("%1 \"%2\"").arg(widget->objectName(), text);
}

// The text a widget shows, empty for one that shows none or is not a text holder.
QString shownText(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* box = qobject_cast<const QGroupBox*>(widget))
        return box->title();
    return {};
}

// Why the widget's text does not fit, empty when it does: its own room (wrapping texts
// are measured at their width), and the room its parents give it.
QString lackOfRoom(QWidget* widget, QWidget* view)
{
    const QString text = shownText(widget);
    if (text.isEmpty())
        return {};
    QSize needed = widget->sizeHint();
    if (qobject_cast<QGroupBox*>(widget))
        needed = {widget->minimumSizeHint().width(), 0};  // its rows are checked one by one
    else if (widget->hasHeightForWidth())
        needed = {widget->minimumSizeHint().width(), widget->heightForWidth(widget->width())};
    if (needed.width() > widget->width() || needed.height() > widget->height())
        return QStringLiteral("%1 needs %2x%3, has %4x%5")
            .arg(describe(widget, text))
            .arg(needed.width())
            .arg(needed.height())
            .arg(widget->width())
            .arg(widget->height());
    for (QWidget* child = widget; child != view; child = child->parentWidget()) {
        // What a scroll area holds can be scrolled into view, in the directions it scrolls.
        const QWidget* parent = child->parentWidget();
        QRect room = parent->rect();
        if (const auto* scroller = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
            scroller && scroller->viewport() == parent) {
            if (scroller->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
                room.setWidth(child->geometry().right() + 1 - room.left());
            if (scroller->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
                room.setHeight(child->geometry().bottom() + 1 - room.top());
            room = room.united(QRect(child->geometry().topLeft(), QSize(1, 1)));
        }
        if (!room.contains(child->geometry()))
            return QStringLiteral("%1 leaves %2").arg(describe(widget, text), child->parentWidget()->objectName());
    }
    return {};
}

}  // namespace

class WidgetTreeTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        world_ = std::make_unique<test::WindowWorld>();
        // The option page at its fullest: the sound row shows.
        world_->store.setValue(keys::PlaySoundWhenSearchDone, true);
    }

    void cleanup()
    {
        window_.reset();
        world_.reset();
    }

    void everyTextHasRoomAtTheOpeningSize_data() { languages(); }

    void everyTextHasRoomAtTheOpeningSize()
    {
        QFETCH(int, language);
        auto& window = open(language);
        QCOMPARE(window.size(), QSize(617, 462));
        QStringList cut;
        walk(window, [&](const QString& name, QWidget* view) {
            for (QWidget* widget : shownWidgets(view)) {
                if (const QString lack = lackOfRoom(widget, view); !lack.isEmpty())
                    cut << name + QStringLiteral(": ") + lack;
            }
        });
        // Every hint fits the hint area beside the pages.
        window.ShowPage(Page::Options);
        for (QWidget* widget : window.findChildren<QWidget*>()) {
            const QString hint = options::hintOf(widget);
            if (hint.isEmpty())
                continue;
            window.ShowHintText(hint);
            if (const QString lack = lackOfRoom(window.Navigation().hintLabel(), &window); !lack.isEmpty())
                cut << QStringLiteral("hint: ") + lack;
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    void everyControlHasAName_data() { languages(); }

    void everyControlHasAName()
    {
        QFETCH(int, language);
        auto& window = open(language);
        QStringList unnamed;
        walk(window, [&](const QString& name, QWidget* view) {
            QList<QWidget*> widgets = shownWidgets(view);
            widgets << view;
            for (QWidget* widget : widgets) {
                if (accessibleName(widget).trimmed().isEmpty())
                    unnamed << name + QStringLiteral(": ") + widget->objectName() + QStringLiteral(" (") +
                                   QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(')');
            }
        });
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));

        // The colour buttons say which colour they set: their row's and their column's captions.
        const std::array<std::array<const char*, 3>, 4> colours{{
            {"OPT_Color_Group", "OPT_Label_GroupInfo", "OPT_Label_TextColor"},
            {"OPT_ColorBG_Group", "OPT_Label_GroupInfo", "OPT_Label_Background"},
            {"OPT_Color_File", "OPT_Label_DuplicateFiles", "OPT_Label_TextColor"},
            {"OPT_ColorBG_File", "OPT_Label_DuplicateFiles", "OPT_Label_Background"},
        }};
        const auto text = [&](const char* label) {
            return window.OptionsII().findChild<QLabel*>(QLatin1String(label))->text();
        };
        for (const auto& [button, row, column] : colours) {
            const QString name = accessibleName(window.OptionsII().findChild<QWidget*>(QLatin1String(button)));
            QVERIFY2(name.contains(text(row)) && name.contains(text(column)), qPrintable(name));
        }
    }

    void noAccessKeyIsTakenTwiceOnAPage_data() { languages(); }

    void noAccessKeyIsTakenTwiceOnAPage()
    {
        QFETCH(int, language);
        auto& window = open(language);
        for (const Page page : {Page::Welcome, Page::Options, Page::OptionsII}) {
            window.ShowPage(page);
            QMap<QKeySequence, QString> taken;
            for (QWidget* widget : shownWidgets(&window)) {
                const QString text = shownText(widget);
                const QKeySequence key = QKeySequence::mnemonic(text);
                if (key.isEmpty())
                    continue;
                QVERIFY2(!taken.contains(key), qPrintable(taken.value(key) + QStringLiteral(" and ") + text));
                taken.insert(key, text);
            }
        }
    }

private:
    // The roles of plain containers, which need no name of their own.
    inline static const QList<QAccessible::Role> kContainers{
        QAccessible::Client, QAccessible::Grouping,    QAccessible::Pane,
        QAccessible::Window, QAccessible::Border,      QAccessible::Separator,
        QAccessible::NoRole, QAccessible::LayeredPane, QAccessible::ScrollBar,
    };

    static void languages()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("English") << kEnglish;
        QTest::newRow("German") << kGerman;
    }

    MainWindow& open(int language)
    {
        world_->store.setValue(keys::LanguageID, language);
        window_ = std::make_unique<MainWindow>(world_->store, world_->exe, world_->notifier, world_->state);
        window_->show();
        [&] { QTRY_VERIFY(window_->FirstActivationDone()); }();
        // Shown once the first search starts.
        window_->NavButtonWidget(NavButton::ViewResults)->show();
        window_->Navigation().aboutAction()->trigger();
        [&] { QTRY_VERIFY(window_->AboutBox() && window_->AboutBox()->isVisible()); }();
        return *window_;
    }

    // Shows each view in turn and hands it over: the Welcome page with the navigation, both
    // option pages, the about box.
    static void walk(MainWindow& window, const std::function<void(const QString&, QWidget*)>& visit)
    {
        const std::tuple<const char*, Page, QWidget*> views[] = {
            {"welcome", Page::Welcome, &window},
            {"options", Page::Options, &window.Options()},
            {"options II", Page::OptionsII, &window.OptionsII()},
            {"about", Page::Welcome, window.AboutBox()},
        };
        for (const auto& [name, page, view] : views) {
            window.ShowPage(page);
            QCoreApplication::processEvents();
            visit(QString::fromLatin1(name), view);
        }
    }

    // What a screen reader says for a widget; plain containers and empty labels need no
    // name and give "-".
    static QString accessibleName(QWidget* widget)
    {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        const auto* label = qobject_cast<QLabel*>(widget);
        const bool emptyLabel = label && label->text().isEmpty() && label->pixmap().isNull();
        if (!face || kContainers.contains(face->role()) || emptyLabel)
            return QStringLiteral("-");
        return face->text(QAccessible::Name);
    }

    std::unique_ptr<test::WindowWorld> world_;
    std::unique_ptr<MainWindow> window_;
};

QTEST_MAIN(WidgetTreeTest)
#include "widget_tree_test.moc"
