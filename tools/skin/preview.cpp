// zendrik-skin-preview <folder>: shows the skin on real widgets, as the windows use it,
// and saves screenshots: the main window's frame at its design size and stretched,
// maximised, and the about box. For looking at the pictures while drawing them.

#include "shell/about/about_box.h"
#include "shell/chrome/skin.h"
#include "shell/chrome/skin_layout.h"
#include "shell/chrome/skinned_frame.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>

using namespace zendrik;
using namespace zendrik::chrome;

namespace {

// A window laid out roughly as the main window will be: logo, navigation column,
// the Welcome page's three buttons.
void furnish(QWidget& window)
{
    auto* logo = new QLabel(&window);
    logo->setPixmap(skinPixmap(QStringLiteral("logo")));
    logo->setGeometry(skin::kLogoArea.x, skin::kLogoArea.y, skin::kLogoArea.width, skin::kLogoArea.height);
    int y = skin::kHeaderHeight + 22;
    for (const char* text : {"&New Search", "&Settings", "Smart &Update"}) {
        auto* nav = new QPushButton(QString::fromLatin1(text), &window);
        nav->setGeometry(14, y, skin::kColumnWidth - 28, 34);
        y += 42;
    }
    const char* captions[][2] = {
        {"Start a New Search", "Find and Remove Duplicates from your Hard Drive(s)"},
        {"Visit the Quorval Website", "to learn more about other products and releases."},
        {"Email Zendrik to A Friend!",
         "Want to tell someone about this Software? Click here to recommend us to a friend."},
    };
    const char* images[] = {"welcome_search", "welcome_web", "welcome_mail"};
    for (int i = 0; i < 3; ++i) {
        auto* image = new SkinButton(QString::fromLatin1(images[i]), &window);
        image->move(skin::kContentCard.x + 28, skin::kContentCard.y + 30 + i * 100);
        if (i == 1)
            image->setDown(true);
        auto* text = new QLabel(QStringLiteral("<b style='font-size:14px;color:#1e293b'>%1</b><br>"
                                               "<span style='color:#64748b'>%2</span>")
                                    .arg(QString::fromLatin1(captions[i][0]), QString::fromLatin1(captions[i][1])),
                                &window);
        text->setWordWrap(true);
        text->setGeometry(skin::kContentCard.x + 116, skin::kContentCard.y + 40 + i * 100, 280, 52);
    }
    auto* about = new QLabel(QStringLiteral("About && Help"), &window);
    about->move(40, window.height() - 44);
}

void save(QWidget& window, const QString& folder, const QString& name)
{
    // Lets waiting show, resize and paint events run, or the grab could still show the state
    // before the last change.
    QApplication::processEvents();
    window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: zendrik-skin-preview <output folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);

    QWidget window;
    auto* frame = new SkinnedFrame(&window, mainWindowSkin(), {});
    furnish(window);
    window.show();
    save(window, folder, QStringLiteral("main_design"));
    window.resize(window.width() + 100, window.height() + 60);
    save(window, folder, QStringLiteral("main_stretched"));
    frame->ApplyMaximized(true);
    save(window, folder, QStringLiteral("main_maximized"));
    frame->ApplyMaximized(false);

    QPointer<about::AboutBox> aboutBox;
    about::AboutBox::Show(0, aboutBox, &window);
    save(*aboutBox, folder, QStringLiteral("about"));
    std::printf("previews written to %s\n", argv[1]);
    return 0;
}
