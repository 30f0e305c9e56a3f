/*
 * Builds the bytes of a page that Word saved as a single file. wordPage writes the HTML,
 * quotedPageOf turns it into bytes of a charset and wraps them as a MIME part, and webArchive
 * joins such parts under one message header. The charset declared in the page and the one it is
 * encoded in are separate arguments, so a caller can make them agree or differ.
 */
#include "LibreOfficeWebArchive.h"

#include <QTextCodec>

namespace formsift::test {

QString wordPage(const QString &label, const QString &value, const QString &charset)
{
    return "<html xmlns:v=\"urn:schemas-microsoft-com:vml\"\r\nxmlns:o=\"urn:schemas-microsoft-com:office:office\"\r\n"
           "xmlns:w=\"urn:schemas-microsoft-com:office:word\"\r\nxmlns=\"http://www.w3.org/TR/REC-html40\">\r\n\r\n<head>\r\n"
           "<meta http-equiv=Content-Type content=\"text/html; charset="
        + charset + "\">\r\n<meta name=ProgId content=Word.Document>\r\n<title>报名表</title>\r\n</head>\r\n\r\n"
        + "<body lang=ZH-CN>\r\n<div class=WordSection1>\r\n<table class=MsoTableGrid border=1 cellspacing=0>\r\n"
        + " <tr><td width=100><p class=MsoNormal>" + label + "</p></td><td width=100><p class=MsoNormal>" + value
        + "</p></td></tr>\r\n</table>\r\n</div>\r\n</body>\r\n</html>\r\n";
}

QByteArray quotedPrintable(const QByteArray &bytes)
{
    QByteArray encoded;
    int lineLength = 0;
    for (int i = 0; i < bytes.size(); ++i) {
        const uchar byte = uchar(bytes[i]);
        // Only the pair counts as a line end; a lone "\r" or "\n" falls through and becomes "=0D"
        // or "=0A".
        if (byte == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            encoded += "\r\n";
            lineLength = 0;
            ++i;
            continue;
        }
        const QByteArray piece = byte == '=' || byte >= 0x80 || byte < 0x20
            ? "=" + QByteArray::number(byte, 16).toUpper().rightJustified(2, '0')
            : QByteArray(1, char(byte));
        // A piece is one character or a whole "=HH", so a soft break never splits an escape.
        // Stopping at 75 leaves column 76 for the closing "=".
        if (lineLength + piece.size() > 75) {
            encoded += "=\r\n";
            lineLength = 0;
        }
        encoded += piece;
        lineLength += piece.size();
    }
    return encoded;
}

QByteArray webArchive(const std::vector<MimePart> &parts, const QByteArray &typeParameters)
{
    // Text from quotedPrintable can't contain this: there a "=" is followed by two hex digits or a
    // line break, not by "_".
    const QByteArray boundary = "----=_NextPart_01D9C0A1.2B3C4D50";
    QByteArray message = "MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=\"" + boundary + "\""
        + typeParameters + "\r\n\r\nThis document is a Single File Web Page, also known as a Web Archive file.\r\n";
    for (const MimePart &part : parts)
        message += "\r\n--" + boundary + "\r\n" + part.headers + "\r\n" + part.body;
    return message + "\r\n--" + boundary + "--\r\n";
}

MimePart quotedPageOf(const QString &html, const char *charset)
{
    // The codec is used unchecked, so the charset has to be one that Qt knows.
    const QByteArray bytes = QTextCodec::codecForName(charset)->fromUnicode(html);
    return {"Content-Location: file:///C:/6F3A1B2C/form.htm\r\nContent-Transfer-Encoding: quoted-printable\r\n"
            "Content-Type: text/html; charset=\""
                + QByteArray(charset) + "\"\r\n",
            quotedPrintable(bytes)};
}

} // namespace formsift::test
