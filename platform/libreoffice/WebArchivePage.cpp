// GLib's headers name members after Qt's keywords ("signals"), so they come before Qt's.
#include <gmime/gmime.h>

#include "platform/libreoffice/WebArchivePage.h"

#include "core/FormsiftError.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextCodec>

#include <fcntl.h>
#include <memory>

namespace formsift {

namespace {

// Lets unique_ptr give back one GObject reference, so GMime objects are released on the throwing
// paths too; unique_ptr does not call it for null.
struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T>
using Owned = std::unique_ptr<T, GObjectUnref>;

void initialiseMime()
{
    // A function-local static is initialised once even when several threads arrive together, so
    // g_mime_init runs a single time however many pages are read.
    static const bool initialised = [] {
        g_mime_init();
        return true;
    }();
    Q_UNUSED(initialised)
}

Owned<GMimeMessage> parseMessage(const QString &path)
{
    GError *error = nullptr;
    Owned<GMimeStream> stream(g_mime_stream_fs_open(QFile::encodeName(path).constData(), O_RDONLY, 0, &error));
    if (!stream) {
        // The text is copied before g_clear_error frees it.
        const QString reason = error ? QString::fromUtf8(error->message) : QString();
        g_clear_error(&error);
        throw FormsiftError(path, QStringLiteral("无法读取单文件网页(%1)").arg(reason));
    }
    Owned<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
    Owned<GMimeMessage> message(g_mime_parser_construct_message(parser.get(), nullptr));
    if (!message)
        throw FormsiftError(path, QStringLiteral("不是 MIME 格式的单文件网页"));
    // The local references to the stream and parser end here; GMime's objects hold their own
    // references to what they still read from.
    return message;
}

bool isHtml(GMimeObject *part)
{
    return GMIME_IS_PART(part) && g_mime_content_type_is_type(g_mime_object_get_content_type(part), "text", "html");
}

// The page of a multipart/related body: the part its "start" parameter names by Content-ID,
// else its first HTML part; nullptr when there is none.
GMimePart *pagePart(GMimeObject *body)
{
    if (!GMIME_IS_MULTIPART(body)
        || !g_mime_content_type_is_type(g_mime_object_get_content_type(body), "multipart", "related"))
        return nullptr;
    GMimeMultipart *related = GMIME_MULTIPART(body);
    // Without a "start" parameter GMime returns null, which QByteArray turns into an empty value;
    // that selects the search for the first HTML part below.
    QByteArray start = QByteArray(g_mime_object_get_content_type_parameter(body, "start")).trimmed();
    // GMime gives Content-IDs without angle brackets, so "<page@x>" must become "page@x" to
    // compare equal.
    if (start.startsWith('<') && start.endsWith('>'))
        start = start.mid(1, start.size() - 2);
    for (int i = 0; i < g_mime_multipart_get_count(related); ++i) {
        GMimeObject *part = g_mime_multipart_get_part(related, i);
        // The first HTML part is taken only when start is empty. A start that matches no part, or
        // a part that is not HTML, gives nullptr. Only direct children are looked at, not parts
        // nested in an inner multipart.
        if (start.isEmpty() ? isHtml(part) : start == g_mime_object_get_content_id(part))
            return isHtml(part) ? GMIME_PART(part) : nullptr;
    }
    return nullptr;
}

QByteArray decodedContent(GMimePart *part, const QString &path)
{
    GMimeDataWrapper *content = g_mime_part_get_content(part);
    Owned<GMimeStream> decoded(g_mime_stream_mem_new());
    // Writing the wrapper out, rather than its raw stream, is what undoes the transfer encoding.
    if (!content || g_mime_data_wrapper_write_to_stream(content, decoded.get()) < 0)
        throw FormsiftError(path, QStringLiteral("单文件网页中的网页无法解码"));
    // The array belongs to the memory stream, so its bytes are copied before decoded is released.
    const GByteArray *bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(decoded.get()));
    return QByteArray(reinterpret_cast<const char *>(bytes->data), int(bytes->len));
}

// "charset=" in a meta element of the page, up to the charset's name.
const QRegularExpression &metaCharset()
{
    // Group 1 keeps the tag up to and including an opening quote, group 2 is the name: <meta
    // charset="gb2312"> splits into <meta charset=" and gb2312, so the name can be replaced alone.
    static const QRegularExpression charset(QStringLiteral("(<meta\\b[^>]*?\\bcharset\\s*=\\s*[\"']?)([A-Za-z0-9._:-]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    return charset;
}

// Pages name their charset as browsers read the name: a Chinese page's "gb2312" stands for
// GBK, which GB18030 covers, and "us-ascii" and "iso-8859-1" for Windows-1252.
QTextCodec *codecNamed(const QByteArray &label)
{
    const QByteArray name = label.trimmed().toLower();
    if (name == "gb2312" || name == "gbk" || name == "x-gbk" || name == "gb_2312-80" || name == "cp936")
        return QTextCodec::codecForName("GB18030");
    if (name == "us-ascii" || name == "iso-8859-1" || name == "latin1")
        return QTextCodec::codecForName("windows-1252");
    // An unknown name gives nullptr, which the caller must check.
    return QTextCodec::codecForName(name);
}

} // namespace

QByteArray webArchivePage(const QString &path)
{
    initialiseMime();
    const Owned<GMimeMessage> message = parseMessage(path);
    // The part is borrowed from message, which must stay alive until its content has been decoded.
    GMimePart *part = pagePart(g_mime_message_get_mime_part(message.get()));
    if (!part)
        throw FormsiftError(path, QStringLiteral("单文件网页中没有网页"));
    const QByteArray html = decodedContent(part, path);

    QByteArray charset = g_mime_object_get_content_type_parameter(GMIME_OBJECT(part), "charset");
    // Latin-1 maps every byte to one character, so the ASCII meta tag can be searched before the
    // real charset is known.
    if (charset.isEmpty())
        charset = metaCharset().match(QString::fromLatin1(html)).captured(2).toLatin1();
    if (charset.isEmpty())
        charset = "utf-8";
    QTextCodec *codec = codecNamed(charset);
    if (!codec)
        throw FormsiftError(path, QStringLiteral("单文件网页的字符集“%1”无法识别").arg(QString::fromLatin1(charset)));

    QString page = codec->toUnicode(html);
    // The text is about to be encoded anew, so a declaration left at gb2312 would contradict the
    // bytes; charset=gb2312 becomes charset=utf-8.
    page.replace(metaCharset(), QStringLiteral("\\1utf-8"));
    return "\xEF\xBB\xBF" + page.toUtf8();
}

} // namespace formsift
