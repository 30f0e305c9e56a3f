// icon-pngs ICO FOLDER SIZE...: writes FOLDER/NxN/apps/formsift.png for each size N, from the
// picture of the .ico that has that size, else from its smallest larger picture, scaled down.
// A size larger than every picture of the .ico is refused rather than blurred up.
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QTextStream>

#include <map>

namespace {

int fail(const QString &message)
{
    QTextStream(stderr) << message << '\n';
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 4)
        return fail(QStringLiteral("usage: icon-pngs ICO FOLDER SIZE..."));
    const QString ico = arguments[1];

    std::map<int, QImage> pictures; // by width; an .ico holds square pictures
    QImageReader reader(ico, "ico");
    for (int i = 0; i < reader.imageCount(); ++i) {
        if (!reader.jumpToImage(i))
            return fail(ico + QStringLiteral(": picture ") + QString::number(i + 1) + QStringLiteral(" cannot be read"));
        const QImage picture = reader.read();
        if (picture.isNull())
            return fail(ico + QStringLiteral(": ") + reader.errorString());
        pictures[picture.width()] = picture.convertToFormat(QImage::Format_ARGB32);
    }
    if (pictures.empty())
        return fail(ico + QStringLiteral(": ") + reader.errorString());

    for (const QString &argument : arguments.mid(3)) {
        bool number = false;
        const int size = argument.toInt(&number);
        if (!number || size <= 0)
            return fail(QStringLiteral("not a size: ") + argument);
        const auto source = pictures.lower_bound(size);
        if (source == pictures.end())
            return fail(ico + QStringLiteral(": no picture of ") + argument + QStringLiteral(" pixels or more"));
        const QImage png = source->first == size
                               ? source->second
                               : source->second.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QString folder = arguments[2] + QStringLiteral("/%1x%1/apps").arg(size);
        const QString file = folder + QStringLiteral("/formsift.png");
        if (!QDir().mkpath(folder) || !png.save(file, "PNG"))
            return fail(file + QStringLiteral(": cannot be written"));
    }
    return 0;
}
