#pragma once

#include "document/Package.h"

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

namespace formsift {

// The parts a main document part refers to through its relationships (styles, settings),
// each read the first time it is asked for and parsed the first time its root is, so that
// a document that needs none of them costs nothing. Without a package there are none.
class RelatedParts {
public:
    RelatedParts(const Package *package, std::string mainPartName);
    ~RelatedParts();
    RelatedParts(const RelatedParts &) = delete;
    RelatedParts &operator=(const RelatedParts &) = delete;

    // The root element of the part whose relationship type ends in "/" + kind ("styles",
    // "settings"), or an empty node when the document has none. Throws DocumentError when
    // the part is there but cannot be read.
    pugi::xml_node root(const char *kind);

    // Whether the part of this kind may hold word in its text, told without parsing it:
    // false when the document has no such part or its text, in a single-byte encoding,
    // lacks the word; true otherwise, and once root has parsed the part. Throws
    // DocumentError when the part is there but cannot be read.
    bool mayHold(const char *kind, const char *word);

private:
    struct Loaded;
    Loaded &loaded(const char *kind);
    struct Relationship {
        std::string type;
        std::string target;
    };
    void readRelationships();

    const Package *package_;
    std::string mainPartName_;
    bool relationshipsRead_ = false;
    std::vector<Relationship> relationships_;
    std::vector<std::unique_ptr<Loaded>> loaded_;
};

} // namespace formsift
