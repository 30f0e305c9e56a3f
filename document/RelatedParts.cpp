/*
 * Finds and caches the parts that a main document part refers to. The first call of root that
 * misses the cache reads the relationships part; root then picks a relationship by the end of its
 * type, parses its target and keeps the result. Later calls for the same kind return the kept
 * document.
 */
#include "document/RelatedParts.h"

#include "document/MainPart.h"
#include "document/XmlPart.h"

#include <cstring>

namespace formsift {

// The document points into bytes, so both are kept together for as long as the returned nodes are
// used.
struct RelatedParts::Loaded {
    std::string kind;
    PartBytes bytes;
    pugi::xml_document document;
};

namespace {

const char *localName(const char *name)
{
    const char *colon = std::strchr(name, ':');
    return colon ? colon + 1 : name;
}

bool typeIsKind(const std::string &type, const char *kind)
{
    const std::size_t length = std::strlen(kind);
    // Requiring the slash keeps longer names apart: a type ending in "/styles" is of kind
    // "styles", one ending in "/mystyles" is not.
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
    // Set before the read, so a package without a relationships part is not searched again.
    relationshipsRead_ = true;
    const std::size_t slash = mainPartName_.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : mainPartName_.substr(0, slash + 1);
    // For "word/document.xml" the folder is "word/" and the name becomes
    // "word/_rels/document.xml.rels".
    const std::string name = folder + "_rels/" + mainPartName_.substr(folder.size()) + ".rels";
    std::optional<PartBytes> bytes = package_->readPart(name);
    if (!bytes)
        return;
    pugi::xml_document document;
    parsePart(document, *bytes, package_->fileName(), name);
    for (pugi::xml_node relationship = document.document_element().first_child(); relationship;
         relationship = relationship.next_sibling()) {
        // An external target lies outside the package and names no part.
        if (relationship.type() != pugi::node_element || std::strcmp(localName(relationship.name()), "Relationship") != 0
            || std::strcmp(relationship.attribute("TargetMode").value(), "External") == 0)
            continue;
        relationships_.push_back({relationship.attribute("Type").value(),
                                  partNameOfTarget(folder, relationship.attribute("Target").value())});
    }
}

pugi::xml_node RelatedParts::root(const char *kind)
{
    for (const auto &loaded : loaded_) {
        if (loaded->kind == kind)
            return loaded->document.document_element();
    }
    if (!package_)
        return pugi::xml_node();
    if (!relationshipsRead_)
        readRelationships();
    auto loaded = std::make_unique<Loaded>();
    loaded->kind = kind;
    for (const Relationship &relationship : relationships_) {
        if (!typeIsKind(relationship.type, kind) || relationship.target.empty())
            continue;
        if (std::optional<PartBytes> bytes = package_->readPart(relationship.target)) {
            loaded->bytes = std::move(*bytes);
            parsePart(loaded->document, loaded->bytes, package_->fileName(), relationship.target);
        }
        // The first relationship of this kind with a target decides, even when its part is absent.
        break;
    }
    // An empty result is cached too, so a missing part is looked up once; a part that fails to
    // parse throws before this and is not cached.
    loaded_.push_back(std::move(loaded));
    return loaded_.back()->document.document_element();
}

} // namespace formsift
