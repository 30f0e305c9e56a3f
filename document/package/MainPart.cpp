/*
 * Finds the name of the main document part by reading the package's own relationships part and
 * taking the first internal relationship whose type is one of the known ones. Its target goes
 * through partNameOfTarget, which percent-decodes it and resolves dot segments into a plain part
 * name. RelatedParts uses the same function with the main part's folder as base. A missing
 * relationships part, an empty name or no fitting relationship ends in a DocumentError.
 */
#include "document/MainPart.h"

#include "document/DocumentError.h"
#include "document/XmlPart.h"

#include <cstring>
#include <vector>

namespace formsift {

namespace {

const char *const mainDocumentTypes[] = {
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument",
    "http://purl.oclc.org/ooxml/officeDocument/relationships/officeDocument",
};

// Drops a namespace prefix, so that "r:Relationship" and "Relationship" compare alike.
const char *localName(const char *name)
{
    const char *colon = std::strchr(name, ':');
    return colon ? colon + 1 : name;
}

bool isMainDocumentType(const char *type)
{
    for (const char *mainType : mainDocumentTypes) {
        if (std::strcmp(type, mainType) == 0)
            return true;
    }
    return false;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string percentDecoded(const std::string &text)
{
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An escape needs two hex digits after the sign: "%41" gives 4 * 16 + 1 = 65, the letter
        // A, while a cut-off "%4" stays as written.
        if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 && hexDigit(text[i + 2]) >= 0) {
            decoded += char(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

[[noreturn]] void noMainPart(const Package &package, const QString &detail)
{
    throw DocumentError(package.fileName(), QStringLiteral("不是有效的 .docx 文档：%1").arg(detail));
}

} // namespace

// With base "word/" and target "../media/a.png" the segments are word, .., media and a.png; the ..
// removes word, which leaves "media/a.png". A target that starts with a slash ignores base.
std::string partNameOfTarget(const std::string &base, const std::string &target)
{
    std::vector<std::string> segments;
    std::string segment;
    const std::string path = percentDecoded(!target.empty() && target[0] == '/' ? target : base + target);
    // Runs one step past the end so that the last segment, with no slash after it, is stored too.
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/' && path[i] != '\\') {
            segment += path[i];
            continue;
        }
        if (segment == "..") {
            // At the root there is nothing to remove, so a surplus .. is dropped.
            if (!segments.empty())
                segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        segment.clear();
    }
    std::string name;
    for (const std::string &s : segments)
        name += (name.empty() ? "" : "/") + s;
    return name;
}

std::string mainPartName(const Package &package)
{
    const std::string relationshipsPart = "_rels/.rels";
    std::optional<PartBytes> bytes = package.readPart(relationshipsPart);
    if (!bytes)
        noMainPart(package, QStringLiteral("缺少包关系部件 _rels/.rels，找不到主文档"));
    pugi::xml_document relationships;
    parsePart(relationships, *bytes, package.fileName(), relationshipsPart);

    for (pugi::xml_node relationship = relationships.document_element().first_child(); relationship;
         relationship = relationship.next_sibling()) {
        if (relationship.type() != pugi::node_element || std::strcmp(localName(relationship.name()), "Relationship") != 0)
            continue;
        if (!isMainDocumentType(relationship.attribute("Type").value())
            || std::strcmp(relationship.attribute("TargetMode").value(), "External") == 0)
            continue;
        const std::string name = partNameOfTarget(std::string(), relationship.attribute("Target").value());
        // A target such as "/" or ".." also resolves to an empty name.
        if (name.empty())
            noMainPart(package, QStringLiteral("主文档的位置为空"));
        return name;
    }
    noMainPart(package, QStringLiteral("包关系中没有主文档"));
}

} // namespace formsift
