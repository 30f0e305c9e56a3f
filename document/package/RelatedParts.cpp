/*
 * Finds, reads and parses the parts related to the main part, each on first demand. root and
 * mayHold both go through loaded, which reads the relationships once, picks the first that fits
 * the kind and keeps the result, found or not, for later calls. mayHold searches the raw bytes, so
 * asking it first can spare a parse by root.
 */
#include "document/package/RelatedParts.h"

#include "document/MainPart.h"
#include "document/XmlPart.h"

#include <cstring>
#include <string_view>

namespace formsift {

struct RelatedParts::Loaded {
    std::string kind;
    std::string name; // empty when the document has no such part
    PartBytes bytes;
    bool parsed = false;
    pugi::xml_document document;
};

namespace {

const char *localName(const char *name)
{
    const char *colon = std::strchr(name, ':');
    return colon ? colon + 1 : name;
}

// "a/styles" fits "styles": of its 8 characters the one at 8 - 6 - 1 = 1 is the slash, and the
// rest match. "a/tablestyles" does not, as an e stands in that place. The size test keeps the
// index from going below zero.
bool typeIsKind(const std::string &type, const char *kind)
{
    const std::size_t length = std::strlen(kind);
    return type.size() > length && type[type.size() - length - 1] == '/'
           && type.compare(type.size() - length, length, kind) == 0;
}

} // namespace

RelatedParts::RelatedParts(const Package *package, std::string mainPartName)
    : package_(package), mainPartName_(std::move(mainPartName))
{
}

RelatedParts::~RelatedParts() = default;

void RelatedParts::readRelationships()
{
    // Set before the read, so that a missing relationships part is not looked for again.
    relationshipsRead_ = true;
    const std::size_t slash = mainPartName_.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : mainPartName_.substr(0, slash + 1);
    // For "word/document.xml" this gives "word/_rels/document.xml.rels".
    const std::string name = folder + "_rels/" + mainPartName_.substr(folder.size()) + ".rels";
    std::optional<PartBytes> bytes = package_->readPart(name);
    if (!bytes)
        return;
    pugi::xml_document document;
    parsePart(document, *bytes, package_->fileName(), name);
    for (pugi::xml_node relationship = document.document_element().first_child(); relationship;
         relationship = relationship.next_sibling()) {
        if (relationship.type() != pugi::node_element || std::strcmp(localName(relationship.name()), "Relationship") != 0
            || std::strcmp(relationship.attribute("TargetMode").value(), "External") == 0)
            continue;
        relationships_.push_back({relationship.attribute("Type").value(),
                                  partNameOfTarget(folder, relationship.attribute("Target").value())});
    }
}

RelatedParts::Loaded &RelatedParts::loaded(const char *kind)
{
    // Entries are held by pointer, so references and nodes already given out stay valid when the
    // vector grows.
    for (const auto &part : loaded_) {
        if (part->kind == kind)
            return *part;
    }
    auto part = std::make_unique<Loaded>();
    part->kind = kind;
    // Without a package the list stays empty, so the loop below does not touch package_.
    if (package_ && !relationshipsRead_)
        readRelationships();
    for (const Relationship &relationship : relationships_) {
        if (!typeIsKind(relationship.type, kind) || relationship.target.empty())
            continue;
        if (std::optional<PartBytes> bytes = package_->readPart(relationship.target)) {
            part->name = relationship.target;
            part->bytes = std::move(*bytes);
        }
        // Only the first fitting relationship with a target counts, even when the part it names is
        // missing.
        break;
    }
    // Stored even without a part, so that its absence is remembered too.
    loaded_.push_back(std::move(part));
    return *loaded_.back();
}

pugi::xml_node RelatedParts::root(const char *kind)
{
    Loaded &part = loaded(kind);
    if (!part.name.empty() && !part.parsed) {
        part.parsed = true;
        parsePart(part.document, part.bytes, package_->fileName(), part.name);
    }
    return part.document.document_element();
}

bool RelatedParts::mayHold(const char *kind, const char *word)
{
    const Loaded &part = loaded(kind);
    if (part.name.empty())
        return false;
    // In a wide encoding the characters of word would not stand in adjacent bytes and the search
    // could miss it, so the answer is a cautious yes.
    if (part.parsed || wideEncoding(part.bytes.data.get(), part.bytes.size) != pugi::encoding_auto)
        return true;
    return std::string_view(part.bytes.data.get(), part.bytes.size).find(word) != std::string_view::npos;
}

} // namespace formsift
