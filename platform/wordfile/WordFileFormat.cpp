#include "platform/wordfile/WordFileFormat.h"

#include "core/formats/CompoundFile.h"
#include "core/FormsiftError.h"
#include "document/Package.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>

namespace formsift {

namespace {

const QString wordMlNamespace = QStringLiteral("http://schemas.microsoft.com/office/word/2003/wordml");
const QString flatPackageNamespace = QStringLiteral("http://schemas.microsoft.com/office/2006/xmlPackage");
const QString contentTypesNamespace =
    QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types");
const QString wordMainPartType =
    QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml");
// The file information block at the start of a Word 97-2003 or Word 6.0/95 document: its
// magic number, and among the flags at 0x0A the one for a document encrypted by a password.
constexpr quint16 word97Ident = 0xA5EC;
constexpr quint16 word6Ident = 0xA5DC;
constexpr quint16 encryptedFlag = 0x0100;
// How much of a web page is searched for Word's marks; Word writes them at the top of the head.
constexpr qint64 webPageHead = 256 * 1024;

bool isRtf(QFile &file)
{
    return file.seek(0) && file.peek(5) == "{\\rtf";
}

// A Word 2.0 document starts with its file information block: the magic number 0xA5DB.
bool isWord2Binary(QFile &file)
{
    return file.seek(0) && file.size() >= 512 && file.peek(2) == QByteArray::fromHex("dba5");
}

bool flatPackageHoldsWordDocument(QXmlStreamReader &xml)
{
    while (xml.readNextStartElement()) {
        if (xml.namespaceUri() == flatPackageNamespace && xml.name() == QLatin1String("part")
            && xml.attributes().value(flatPackageNamespace, QStringLiteral("contentType")) == wordMainPartType)
            return true;
        xml.skipCurrentElement();
    }
    return false;
}

bool isWordXml(QFile &file)
{
    if (!file.seek(0))
        return false;
    QXmlStreamReader xml(&file);
    if (!xml.readNextStartElement())
        return false;
    if (xml.name() == QLatin1String("wordDocument"))
        return xml.namespaceUri() == wordMlNamespace;
    if (xml.name() == QLatin1String("package") && xml.namespaceUri() == flatPackageNamespace)
        return flatPackageHoldsWordDocument(xml);
    return false;
}

// A zip package whose content types give some part the plain Word document type.
bool isWordPackage(const QString &path, QFile &file)
{
    if (!file.seek(0) || file.peek(4) != QByteArray("PK\x03\x04", 4))
        return false;
    try {
        const std::optional<PartBytes> types = Package::openFile(path).readPart("[Content_Types].xml");
        if (!types)
            return false;
        QXmlStreamReader xml(QByteArray::fromRawData(types->data.get(), int(types->size)));
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.namespaceUri() == contentTypesNamespace
                && xml.name() == QLatin1String("Override")
                && xml.attributes().value(QStringLiteral("ContentType")) == wordMainPartType)
                return true;
        }
        return false;
    } catch (const FormsiftError &) {
        return false;
    }
}

// Word marks the web pages it saves with its program id or its namespace.
bool hasWordMarks(const QByteArray &html)
{
    static const QRegularExpression progId(
        QStringLiteral("<meta\\s+name\\s*=\\s*[\"']?ProgId[\"']?\\s+content\\s*=\\s*[\"']?Word\\.Document"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression wordNamespace(QStringLiteral("urn:schemas-microsoft-com:office:word"),
                                                  QRegularExpression::CaseInsensitiveOption);
    const QString text = QString::fromLatin1(html);
    return progId.match(text).hasMatch() || wordNamespace.match(text).hasMatch();
}

QByteArray pageHead(QFile &file)
{
    if (!file.seek(0))
        return {};
    return file.peek(webPageHead);
}

// A page Word saves "filtered" has neither mark, but names the styles of Word's normal
// paragraph and page sections, and its elements bear them as classes.
bool hasFilteredWordMarks(const QByteArray &page)
{
    static const QRegularExpression wordStyle(
        QStringLiteral("(?:\\bclass\\s*=\\s*[\"']?|\\b(?:p|div)\\.)(?:MsoNormal|WordSection\\d+)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return wordStyle.match(QString::fromLatin1(page)).hasMatch();
}

// HTML, which begins with its root, a document type or an XML declaration, holds an html
// element and bears Word's marks in its head, up to "</head>", or the marks of a filtered
// page.
bool isWordWebPage(const QByteArray &page)
{
    const QByteArray lower = page.toLower();
    QByteArray start = lower.left(1024).trimmed();
    if (start.startsWith("\xef\xbb\xbf"))
        start = start.mid(3).trimmed();
    if (!start.startsWith("<html") && !start.startsWith("<!doctype html") && !start.startsWith("<?xml"))
        return false;
    if (!lower.contains("<html"))
        return false;
    const int end = lower.indexOf("</head>");
    return hasWordMarks(end < 0 ? page : page.left(end)) || hasFilteredWordMarks(page);
}

// The boundary between the parts of a multipart message, from the message's header.
QByteArray boundaryOf(const QByteArray &header)
{
    static const QRegularExpression boundary(QStringLiteral("boundary\\s*=\\s*(?:\"([^\"]*)\"|([^\\s;]+))"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = boundary.match(QString::fromLatin1(header));
    return (match.captured(1).isEmpty() ? match.captured(2) : match.captured(1)).toLatin1();
}

// The body of the MIME part at whose headers "at" points, up to the next boundary, undone of
// its transfer encoding as far as looking for Word's marks needs: base64 decoded, or
// quoted-printable soft line breaks joined and "=3D" read as "=".
QByteArray partBody(const QByteArray &message, const QByteArray &boundary, int at)
{
    const QByteArray lower = message.toLower();
    const int headersStart = std::max(0, lower.lastIndexOf("\n--", at));
    int bodyStart = lower.indexOf("\r\n\r\n", at);
    bodyStart = bodyStart < 0 ? lower.indexOf("\n\n", at) : bodyStart;
    if (bodyStart < 0)
        return {};
    const QByteArray headers = lower.mid(headersStart, bodyStart - headersStart);
    const int bodyEnd = boundary.isEmpty() ? -1 : message.indexOf("\n--" + boundary, bodyStart);
    QByteArray body = message.mid(bodyStart, bodyEnd < 0 ? -1 : bodyEnd - bodyStart);
    if (headers.contains("content-transfer-encoding: base64") || headers.contains("content-transfer-encoding:base64"))
        return QByteArray::fromBase64(body);
    return body.replace("=\r\n", "").replace("=\n", "").replace("=3D", "=").replace("=3d", "=");
}

// A MIME message of the kind multipart/related that holds an HTML part with Word's marks.
bool isWordWebArchive(const QByteArray &head)
{
    const QByteArray lower = head.toLower();
    int headerEnd = lower.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        headerEnd = lower.indexOf("\n\n");
    const QByteArray header = headerEnd < 0 ? head : head.left(headerEnd);
    const QByteArray lowerHeader = header.toLower();
    if (!lowerHeader.startsWith("mime-version:") && !lowerHeader.contains("\nmime-version:"))
        return false;
    if (!lowerHeader.contains("multipart/related"))
        return false;
    const int htmlPart = lower.indexOf("content-type: text/html");
    return htmlPart >= 0 && hasWordMarks(partBody(head, boundaryOf(header), htmlPart));
}

} // namespace

WordFileKind wordFileKind(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return WordFileKind::None;
    if (compoundFileHasRootStream(file, QStringLiteral("WordDocument")))
        return WordFileKind::WordBinary;
    if (isWord2Binary(file))
        return WordFileKind::Word2Binary;
    if (isRtf(file))
        return WordFileKind::Rtf;
    if (isWordPackage(path, file))
        return WordFileKind::WordPackage;
    if (isWordXml(file))
        return WordFileKind::WordXml;
    const QByteArray head = pageHead(file);
    if (isWordWebPage(head))
        return WordFileKind::WordWebPage;
    if (isWordWebArchive(head))
        return WordFileKind::WordWebArchive;
    return WordFileKind::None;
}

bool isWordDocumentFile(const QString &path)
{
    return wordFileKind(path) != WordFileKind::None;
}

bool isPasswordProtected(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    if (compoundFileHasRootStream(file, QStringLiteral("EncryptedPackage")))
        return true;
    const std::optional<QByteArray> head = compoundFileRootStreamHead(file, QStringLiteral("WordDocument"), 12);
    if (!head || head->size() < 12)
        return false;
    const auto u16 = [&](int at) { return quint16(quint8(head->at(at)) | quint8(head->at(at + 1)) << 8); };
    return (u16(0) == word97Ident || u16(0) == word6Ident) && (u16(0x0A) & encryptedFlag);
}

bool isCutShortCompoundFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && compoundFileEndsEarly(file);
}

} // namespace formsift
