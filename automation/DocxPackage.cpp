#include "automation/DocxPackage.h"

#include <QByteArray>
#include <QFile>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <zip.h>

namespace formsift {

namespace {

const char officeDocumentRelationship[] =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
const char strictOfficeDocumentRelationship[] = "http://purl.oclc.org/ooxml/officeDocument/relationships/officeDocument";

struct ArchiveCloser {
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

std::optional<QByteArray> readPart(zip_t *archive, const QByteArray &name)
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(archive, name.constData(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        return std::nullopt;
    zip_file_t *part = zip_fopen(archive, name.constData(), 0);
    if (!part)
        return std::nullopt;
    QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
    const zip_int64_t read = zip_fread(part, bytes.data(), stat.size);
    zip_fclose(part);
    if (read < 0 || zip_uint64_t(read) != stat.size)
        return std::nullopt;
    return bytes;
}

std::optional<pugi::xml_document> parse(const std::optional<QByteArray> &bytes)
{
    if (!bytes)
        return std::nullopt;
    std::optional<pugi::xml_document> document(std::in_place);
    if (!document->load_buffer(bytes->constData(), size_t(bytes->size())))
        return std::nullopt;
    return document;
}

// The local part of an element name: "w:document" gives "document".
QByteArray localName(const pugi::xml_node &node)
{
    const QByteArray name = node.name();
    return name.mid(name.indexOf(':') + 1);
}

// The main document part's name inside the package, from the package relationships.
std::optional<QByteArray> mainPartName(zip_t *archive)
{
    const std::optional<pugi::xml_document> relationships = parse(readPart(archive, "_rels/.rels"));
    if (!relationships)
        return std::nullopt;
    for (const pugi::xml_node &relationship : relationships->document_element().children()) {
        const QByteArray type = relationship.attribute("Type").value();
        if (localName(relationship) == "Relationship"
            && (type == officeDocumentRelationship || type == strictOfficeDocumentRelationship)) {
            QByteArray target = relationship.attribute("Target").value();
            while (target.startsWith('/'))
                target.remove(0, 1);
            return target;
        }
    }
    return std::nullopt;
}

} // namespace

bool readsAsDocx(const QString &path)
{
    int error = 0;
    const Archive archive(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!archive)
        return false;
    const std::optional<QByteArray> mainPart = mainPartName(archive.get());
    if (!mainPart)
        return false;
    const std::optional<pugi::xml_document> document = parse(readPart(archive.get(), *mainPart));
    return document && localName(document->document_element()) == "document";
}

} // namespace formsift
