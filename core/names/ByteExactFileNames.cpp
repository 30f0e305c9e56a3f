#include "core/names/FileNameText.h"

#include <QTextCodec>

#include <mutex>

namespace formsift {

namespace {

constexpr ushort escapedByteBase = 0xDC00;

// The length of the UTF-8 sequence that a lead byte starts; 0 for a byte that starts none.
int sequenceLength(uchar lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// The allowed range of the second byte, which rules out overlong forms, encoded surrogates
// and code points beyond U+10FFFF (RFC 3629).
bool secondByteFits(uchar lead, uchar second)
{
    switch (lead) {
    case 0xE0:
        return second >= 0xA0 && second <= 0xBF;
    case 0xED:
        return second >= 0x80 && second <= 0x9F;
    case 0xF0:
        return second >= 0x90 && second <= 0xBF;
    case 0xF4:
        return second >= 0x80 && second <= 0x8F;
    default:
        return (second & 0xC0) == 0x80;
    }
}

// How many bytes from p (at most available) belong to a valid sequence: its length when
// it is whole, 0 when it is broken, and -1 when it is valid so far but cut off at the end.
int validSequence(const uchar *p, int available)
{
    const int length = sequenceLength(p[0]);
    if (length == 0)
        return 0;
    for (int i = 1; i < length; ++i) {
        if (i == available)
            return -1;
        if (i == 1 ? !secondByteFits(p[0], p[1]) : (p[i] & 0xC0) != 0x80)
            return 0;
    }
    return length;
}

uint codePoint(const uchar *p, int length)
{
    static const uchar leadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    uint value = p[0] & leadBits[length];
    for (int i = 1; i < length; ++i)
        value = (value << 6) | (p[i] & 0x3F);
    return value;
}

// A sequence cut off at the end of one piece of a stream, kept for the next piece in the
// stream's state: its length in state_data[0], its bytes in state_data[1]. The state's
// remainingChars stays 0, since Qt takes a name that leaves any for one that cannot be decoded
// and leaves it out of every listing of its folder, while with this codec every name can be.
int pendingLength(const QTextCodec::ConverterState *state)
{
    return state ? int(state->state_data[0]) : 0;
}

uchar pendingByte(const QTextCodec::ConverterState *state, int k)
{
    return uchar(state->state_data[1] >> (8 * k));
}

void keepPending(QTextCodec::ConverterState *state, const uchar *bytes, int length)
{
    state->state_data[0] = uint(length);
    state->state_data[1] = 0;
    for (int k = 0; k < length; ++k)
        state->state_data[1] |= uint(bytes[k]) << (8 * k);
}

// UTF-8 in which each byte of a broken sequence becomes U+DC80 + byte and back, so that any
// bytes come back as they were. A sequence cut off at the end of one piece of a stream is
// kept in the state for the next.
class ByteExactUtf8Codec : public QTextCodec {
public:
    QByteArray name() const override { return "formsift-byte-exact-UTF-8"; }
    int mibEnum() const override { return -4000; }

protected:
    QString convertToUnicode(const char *in, int length, ConverterState *state) const override
    {
        QByteArray pending;
        for (int k = 0; k < pendingLength(state); ++k)
            pending += char(pendingByte(state, k));
        if (state)
            keepPending(state, nullptr, 0);
        const QByteArray joined = pending.isEmpty() ? QByteArray::fromRawData(in, length) : pending + QByteArray(in, length);
        const auto *p = reinterpret_cast<const uchar *>(joined.constData());
        const int size = joined.size();
        QString out;
        out.reserve(size);
        for (int i = 0; i < size;) {
            const int valid = validSequence(p + i, size - i);
            // A cut sequence is at most three bytes, the lead of a four-byte one and two more.
            if (valid < 0 && state) {
                keepPending(state, p + i, size - i);
                break;
            }
            if (valid <= 0) {
                out += QChar(ushort(escapedByteBase + p[i]));
                ++i;
                continue;
            }
            const uint value = codePoint(p + i, valid);
            if (QChar::requiresSurrogates(value)) {
                out += QChar(QChar::highSurrogate(value));
                out += QChar(QChar::lowSurrogate(value));
            } else {
                out += QChar(ushort(value));
            }
            i += valid;
        }
        return out;
    }

    QByteArray convertFromUnicode(const QChar *in, int length, ConverterState *) const override
    {
        QByteArray out;
        out.reserve(length * 3);
        for (int i = 0; i < length; ++i) {
            const ushort unit = in[i].unicode();
            uint value = unit;
            if (QChar::isHighSurrogate(unit) && i + 1 < length && in[i + 1].isLowSurrogate()) {
                value = QChar::surrogateToUcs4(unit, in[i + 1].unicode());
                ++i;
            } else if (unit >= 0xDC80 && unit <= 0xDCFF) {
                out += char(unit - escapedByteBase);
                continue;
            } else if (QChar::isSurrogate(unit)) {
                // Never decoded from a name; written as U+FFFD, as UTF-8 writes it.
                value = 0xFFFD;
            }
            if (value < 0x80) {
                out += char(value);
            } else if (value < 0x800) {
                out += char(0xC0 | (value >> 6));
                out += char(0x80 | (value & 0x3F));
            } else if (value < 0x10000) {
                out += char(0xE0 | (value >> 12));
                out += char(0x80 | ((value >> 6) & 0x3F));
                out += char(0x80 | (value & 0x3F));
            } else {
                out += char(0xF0 | (value >> 18));
                out += char(0x80 | ((value >> 12) & 0x3F));
                out += char(0x80 | ((value >> 6) & 0x3F));
                out += char(0x80 | (value & 0x3F));
            }
        }
        return out;
    }
};

} // namespace

void useByteExactFileNames()
{
    static std::once_flag installed;
    // Qt keeps the codecs it is given for the life of the program. Qt encodes and decodes
    // file names, and reads the command line, with the codec for the locale.
    std::call_once(installed, [] { QTextCodec::setCodecForLocale(new ByteExactUtf8Codec); });
}

} // namespace formsift
