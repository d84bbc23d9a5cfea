// zendrik-skin <skin folder> <icon folder>: draws every skin picture into the skin folder as
// PNG and writes the resource file that builds them into the program; draws the program's icon
// in every size of the icon theme into the icon folder, laid out as the theme is.

#include "tools/skin/pictures.h"
#include "tools/skin/skin_painter.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <exception>

using namespace zendrik::skin_tool;

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);  // fonts need it
    if (argc != 3) {
        std::fprintf(stderr, "usage: zendrik-skin <skin folder> <icon folder>\n");
        return 2;
    }
    try {
        const QString folder = QString::fromLocal8Bit(argv[1]);
        QDir().mkpath(folder);
        Pictures all = mainWindowPictures();
        for (auto* more : {&aboutPictures, &iconPictures}) {
            Pictures part = more();
            all.insert(all.end(), part.begin(), part.end());
        }
        QFile qrc(QDir(folder).filePath(QStringLiteral("skin.qrc")));
        if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            throw std::runtime_error("cannot write skin.qrc");
        QTextStream out(&qrc);
        out << "<!-- Written by zendrik-skin. -->\n<RCC>\n  <qresource prefix=\"/skin\">\n";
        for (const auto& [name, picture] : all) {
            save(picture, folder, name);
            out << "    <file>" << name << ".png</file>\n";
        }
        out << "  </qresource>\n</RCC>\n";
        const QString icons = QString::fromLocal8Bit(argv[2]);
        const Pictures sizes = themeIcons();
        for (const auto& [name, picture] : sizes)
            save(picture, icons, name);
        std::printf("%zu pictures written to %s, %zu icons to %s\n", all.size(), argv[1], sizes.size(), argv[2]);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zendrik-skin: %s\n", error.what());
        return 1;
    }
}
