// Loads "Trans.ico" from the working directory the way the window does and prints the size of the
// pixmap it gives, or "none" when the icon could not be read (no image format plugin for .ico).
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QIcon icon;
    icon.addFile(QStringLiteral("Trans.ico"), QSize(), QIcon::Normal, QIcon::Off);
    const QPixmap pixmap = icon.pixmap(32);
    if (pixmap.isNull()) {
        std::printf("none\n");
        return 1;
    }
    std::printf("%dx%d\n", pixmap.width(), pixmap.height());
    return 0;
}
