// Loaded into the real zendrik as a Qt generic plugin (QT_QPA_GENERIC_PLUGINS=zendrikprobe), it
// writes to $ZENDRIK_PROBE_OUT what a user would have seen of the first search: the text of every
// message box (each is then answered with OK), and once the search has wound up, its state text
// and the result tree's groups, one line each, the paths as the tree shows them. A message box
// after which no search starts ends the report too. Then it closes the windows, so the program
// ends as when its user closes it. The file appears in one rename.

#include <QAbstractItemModel>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QGenericPlugin>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QStringList>
#include <QTimer>
#include <QTreeView>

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
        // Next is off while a search runs and on again once it has wound up.
        if (event->type() == QEvent::EnabledChange && watched->objectName() == QLatin1String("CancelButton")) {
            const bool enabled = static_cast<QWidget*>(watched)->isEnabled();
            if (!enabled)
                searching_ = true;
            else if (searching_)
                QTimer::singleShot(0, this, [this] { report(); });
        }
        return false;
    }

private:
    void report()
    {
        // The result tree; the error log has a list of that name too.
        auto* state = findWidget<QLabel>("StatusForm", "StatusLabel1");
        auto* tree = findWidget<QTreeView>("MainForm", "ListView");
        if (searching_ && state && tree)
            lines_ << QStringLiteral("state:\t") + state->text() << groupLines(*tree->model());
        QSaveFile out(qEnvironmentVariable("ZENDRIK_PROBE_OUT"));
        if (out.open(QIODevice::WriteOnly)) {
            out.write(lines_.join(QLatin1Char('\n')).toUtf8() + '\n');
            out.commit();
        }
        QApplication::closeAllWindows();
    }

    QStringList lines_;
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
