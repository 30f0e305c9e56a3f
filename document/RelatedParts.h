#pragma once

#include "document/Package.h"

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

namespace formsift {

// The parts a main document part refers to through its relationships (styles, settings),
// each read and parsed the first time it is asked for, so that a document that needs
// none of them costs nothing. Without a package there are none.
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

private:
    struct Loaded;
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
