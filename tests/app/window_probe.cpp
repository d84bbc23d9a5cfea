// Loaded into the real zendrik as a Qt generic plugin (QT_QPA_GENERIC_PLUGINS=zendrikprobe), it
// writes to $ZENDRIK_PROBE_OUT what a user would have seen of the first search: the text of every
// message box (each is then answered with OK), and once the search has wound up, its state text,
// what the progress page says of places it could not read, and the result tree's groups, one line
// each, the paths as the tree shows them. Then it clicks the buttons $ZENDRIK_PROBE_CLICKS names
// ("Window/Button", separated by blanks), one after the other, and after each writes the page the
// main window shows; an error log that opens meanwhile is written row by row and closed. A message
// box after which no search starts ends the report too. Then it closes the windows, so the program
// ends as when its user closes it. The file appears in one rename.

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QGenericPlugin>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QStackedWidget>
#include <QStringList>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

namespace {

// The widget of that name inside the window (or widget) of that name.
template <typename Widget>
Widget* findWidget(const char* window, const char* name)
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        const QWidget* outer = top->objectName() == QLatin1String(window)
                                   ? top
                                   : top->findChild<QWidget*>(QLatin1String(window));
        if (Widget* found = outer ? outer->findChild<Widget*>(QLatin1String(name)) : nullptr)
            return found;
    }
    return nullptr;
}

// Each group as "group:" and its files' folder and name, tab-separated, the groups sorted.
QStringList groupLines(const QAbstractItemModel& model)
{
    QStringList lines;
    const int folderColumn = model.columnCount() - 1;
    for (int g = 0; g < model.rowCount(); ++g) {
        const QModelIndex group = model.index(g, 0);
        QStringList files;
        for (int f = 0; f < model.rowCount(group); ++f)
            files << model.index(f, folderColumn, group).data().toString() + model.index(f, 0, group).data().toString();
        files.sort();
        lines << QStringLiteral("group:\t") + files.join(QLatin1Char('\t'));
    }
    lines.sort();
    return lines;
}

// The page the main window shows: its Welcome page, or the name of its page control's page.
QString shownPage()
{
    if (const auto* welcome = findWidget<QWidget>("kvxFileDup", "WelcomePage"); welcome && welcome->isVisible())
        return QStringLiteral("Welcome");
    const auto* pages = findWidget<QStackedWidget>("kvxFileDup", "PageControl");
    return pages && pages->isVisible() && pages->currentWidget() ? pages->currentWidget()->objectName()
                                                                 : QStringLiteral("none");
}

constexpr int kSearchStartsWithinMs = 2000;

class WindowProbe : public QObject {
public:
    WindowProbe() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                lines_ << QStringLiteral("message:\t") + box->text().replace(QLatin1Char('\n'), QLatin1Char('\t'));
                QTimer::singleShot(0, box, &QMessageBox::accept);
                // A search the box speaks of starts as soon as it is answered.
                QTimer::singleShot(kSearchStartsWithinMs, this, [this] {
                    if (!searching_)
                        report();
                });
            }
        // The error log, modal: its rows, then it is closed.
        if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("ErrorLog"))
            if (auto* rows = static_cast<QWidget*>(watched)->findChild<QTreeWidget*>(QStringLiteral("ListView"))) {
                for (int row = 0; row < rows->topLevelItemCount(); ++row)
                    lines_ << QStringLiteral("log:\t") + rows->topLevelItem(row)->text(0) + QLatin1Char('\t') +
                                  rows->topLevelItem(row)->text(2);
                QTimer::singleShot(0, static_cast<QDialog*>(watched), &QDialog::reject);
            }
        // Next is off while a search runs and on again once it has wound up.
        if (event->type() == QEvent::EnabledChange && watched->objectName() == QLatin1String("CancelButton")) {
            const bool enabled = static_cast<QWidget*>(watched)->isEnabled();
            if (!enabled)
                searching_ = true;
            else if (searching_)
                QTimer::singleShot(0, this, [this] { woundUp(); });
        }
        return false;
    }

private:
    void woundUp()
    {
        // The result tree; the error log has a list of that name too.
        auto* state = findWidget<QLabel>("StatusForm", "StatusLabel1");
        auto* tree = findWidget<QTreeView>("MainForm", "ListView");
        if (state && tree)
            lines_ << QStringLiteral("state:\t") + state->text();
        if (auto* problems = findWidget<QAbstractButton>("StatusForm", "ProblemsButton");
            problems && problems->isVisible())
            lines_ << QStringLiteral("problems:\t") + problems->text();
        if (tree)
            lines_ << groupLines(*tree->model());
        clicks_ = qEnvironmentVariable("ZENDRIK_PROBE_CLICKS").split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QTimer::singleShot(0, this, [this] { clickNext(); });
    }

    // One click a turn of the event loop, so that each lands on what the last one showed.
    void clickNext()
    {
        if (clicks_.isEmpty())
            return report();
        const QStringList path = clicks_.takeFirst().split(QLatin1Char('/'));
        auto* button = path.size() == 2 ? findWidget<QAbstractButton>(qPrintable(path[0]), qPrintable(path[1]))
                                        : nullptr;
        if (!button || !button->isVisible() || !button->isEnabled()) {
            lines_ << QStringLiteral("missing:\t") + path.join(QLatin1Char('/'));
            return report();
        }
        button->click();
        lines_ << QStringLiteral("page:\t") + shownPage();
        QTimer::singleShot(0, this, [this] { clickNext(); });
    }

    void report()
    {
        QSaveFile out(qEnvironmentVariable("ZENDRIK_PROBE_OUT"));
        if (out.open(QIODevice::WriteOnly)) {
            out.write(lines_.join(QLatin1Char('\n')).toUtf8() + '\n');
            out.commit();
        }
        QApplication::closeAllWindows();
    }

    QStringList lines_;
    QStringList clicks_;
    bool searching_ = false;
};

class WindowProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "window_probe.json")
public:
    QObject* create(const QString&, const QString&) override { return new WindowProbe; }
};

}  // namespace

#include "window_probe.moc"
