/*
 * Builds small .docx packages in memory and writes them to disk as zip files. A package is a map
 * from part name to bytes: docxParts makes the minimal set, withPart, withoutPart and
 * withDocumentPart return changed copies, and writePackage turns the result into a file. The body
 * XML comes from nested string helpers, where table takes rows, row calls cell and cell calls
 * para. Only para escapes its text; XML passed in elsewhere is inserted as it stands and must be
 * well formed.
 */
#include "support/DocxBuilder.h"

#include <QFile>

#include <stdexcept>
#include <zip.h>

namespace formsift::test {

PackageParts withPart(PackageParts parts, const std::string &name, const QByteArray &bytes)
{
    // The map was taken by value, so the caller's set stays as it was and can serve as the base
    // for several variants.
    parts[name] = bytes;
    return parts;
}

PackageParts withoutPart(PackageParts parts, const std::string &name)
{
    // A name that is not in the map is ignored, so a misspelt part name leaves the package whole
    // without any error.
    parts.erase(name);
    return parts;
}

void writePackage(const QString &path, const PackageParts &parts)
{
    int error = 0;
    // ZIP_TRUNCATE drops the entries of an archive already at path, so none of its old parts
    // survive.
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        throw std::runtime_error("cannot create " + path.toStdString());
    for (const auto &[name, bytes] : parts) {
        // libzip reads a buffer only in zip_close, so each part gets a heap copy; the last
        // argument, 1, below makes libzip free it. The extra byte keeps the request above zero for
        // an empty part, as malloc(0) may return null.
        void *copy = malloc(size_t(bytes.size()) + 1);
        memcpy(copy, bytes.constData(), size_t(bytes.size()));
        zip_source_t *source = zip_source_buffer(archive, copy, zip_uint64_t(bytes.size()), 1);
        // Once added, the source belongs to the archive; after a failed add it is still ours and
        // must be freed before the archive is discarded.
        if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            zip_discard(archive);
            throw std::runtime_error("cannot add " + name + " to " + path.toStdString());
        }
    }
    // The file is written here, and a failed close leaves the archive open, so it has to be
    // discarded to release it.
    if (zip_close(archive) < 0) {
        zip_discard(archive);
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}

PackageParts docxParts(const QByteArray &bodyXml)
{
    PackageParts parts;
    parts["[Content_Types].xml"] =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/word/document.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
        "</Types>";
    // A reader finds the main document through this relationship, so its target must match the key
    // of the document part below.
    parts["_rels/.rels"] =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"word/document.xml\"/>"
        "</Relationships>";
    // The prefixes are declared on the root so that bodyXml can use them without declarations of
    // its own. mc:Ignorable lets a reader that does not know w14 skip its markup.
    parts["word/document.xml"] =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
        " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
        " xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\""
        " xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
        " xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\""
        " xmlns:v=\"urn:schemas-microsoft-com:vml\""
        " xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\""
        " mc:Ignorable=\"w14\"><w:body>"
        + bodyXml + "</w:body></w:document>";
    return parts;
}

PackageParts withDocumentPart(PackageParts parts, const std::string &type, const std::string &name,
                              const QByteArray &xml)
{
    // The first call creates this entry empty and fills in the skeleton; later calls extend it.
    // The reference stays valid when another part is inserted below, because map nodes do not
    // move.
    QByteArray &relationships = parts["word/_rels/document.xml.rels"];
    if (relationships.isEmpty())
        relationships = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"></Relationships>";
    // Ids count up from the entries present: none gives rId1, two give rId3. The blank in the
    // search text keeps the root tag, "<Relationships", from being counted.
    const QByteArray relationship = "<Relationship Id=\"rId" + QByteArray::number(relationships.count("<Relationship ") + 1)
                                    + "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                                    + QByteArray::fromStdString(type) + "\" Target=\"" + QByteArray::fromStdString(name)
                                    + "\"/>";
    relationships.replace("</Relationships>", relationship + "</Relationships>");
    parts["word/" + name] = xml;
    return parts;
}

QByteArray stylesXml(const QByteArray &content)
{
    return "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">" + content + "</w:styles>";
}

QByteArray settingsXml(const QByteArray &content)
{
    return "<w:settings xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">" + content
           + "</w:settings>";
}

QString writeDocx(const QString &path, const QByteArray &bodyXml)
{
    writePackage(path, docxParts(bodyXml));
    return path;
}

QByteArray para(const QString &text)
{
    if (text.isEmpty())
        return "<w:p/>";
    // Escaping turns "a<b" into "a&lt;b", and xml:space keeps leading and trailing blanks that a
    // reader could otherwise drop.
    return "<w:p><w:r><w:t xml:space=\"preserve\">" + text.toHtmlEscaped().toUtf8() + "</w:t></w:r></w:p>";
}

// A table cell must hold a paragraph, which para supplies even for empty text, giving
// <w:tc><w:p/></w:tc>.
QByteArray cell(const QString &text)
{
    return "<w:tc>" + para(text) + "</w:tc>";
}

QByteArray row(std::initializer_list<QString> texts)
{
    QByteArray xml = "<w:tr>";
    for (const QString &text : texts)
        xml += cell(text);
    return xml + "</w:tr>";
}

QByteArray table(std::initializer_list<QByteArray> rows)
{
    QByteArray xml = "<w:tbl>";
    for (const QByteArray &r : rows)
        xml += r;
    return xml + "</w:tbl>";
}

} // namespace formsift::test
