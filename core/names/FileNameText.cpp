#include "core/names/FileNameText.h"

#include <QTextCodec>

namespace formsift {

namespace {

constexpr ushort escapedByteBase = 0xDC00;

bool isEscapedByte(ushort unit)
{
    return unit >= 0xDC80 && unit <= 0xDCFF;
}

// Unpaired surrogates of the text, each passed with its position to write(); the rest of the
// text goes to keep() in the runs between them.
template <typename Keep, typename Write>
void splitAtUnpairedSurrogates(const QChar *text, int length, Keep keep, Write write)
{
    int run = 0;
    for (int i = 0; i < length; ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < length && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (!c.isSurrogate())
            continue;
        keep(text + run, i - run);
        write(c.unicode());
        run = i + 1;
    }
    keep(text + run, length - run);
}

QString hexDigits(uint value, int width)
{
    return QString::number(value, 16).toUpper().rightJustified(width, QLatin1Char('0'));
}

QString readableUnit(ushort unit)
{
    if (isEscapedByte(unit))
        return QStringLiteral("\\x") + hexDigits(unit - escapedByteBase, 2);
    return QStringLiteral("\\u") + hexDigits(unit, 4);
}

// UTF-8 for people: what readableText shows. Text is only ever written with it.
class ReadableUtf8Codec : public QTextCodec {
public:
    QByteArray name() const override { return "formsift-readable-UTF-8"; }
    int mibEnum() const override { return -4001; }

protected:
    QString convertToUnicode(const char *in, int length, ConverterState *state) const override
    {
        return utf8()->toUnicode(in, length, state);
    }

    QByteArray convertFromUnicode(const QChar *in, int length, ConverterState *) const override
    {
        QByteArray out;
        out.reserve(length);
        splitAtUnpairedSurrogates(
            in, length, [&](const QChar *run, int size) { out += QString::fromRawData(run, size).toUtf8(); },
            [&](ushort unit) { out += readableUnit(unit).toLatin1(); });
        return out;
    }

private:
    static QTextCodec *utf8() { return QTextCodec::codecForMib(106); }
};

} // namespace

QString readableText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    splitAtUnpairedSurrogates(
        text.constData(), text.size(), [&](const QChar *run, int size) { out.append(run, size); },
        [&](ushort unit) { out += readableUnit(unit); });
    return out;
}

QTextCodec *readableUtf8Codec()
{
    // Qt keeps the codecs it is given for the life of the program.
    static QTextCodec *const codec = new ReadableUtf8Codec;
    return codec;
}

} // namespace formsift
