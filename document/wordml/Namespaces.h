#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace formsift {

// The XML namespaces the reader tells apart; the transitional and strict forms of one
// vocabulary count as the same namespace, so strict documents read like transitional ones.
enum class Namespace : std::uint8_t { Other, Word, Word2010, Compatibility, Math };

struct ElementName {
    Namespace ns;
    const char *local; // the name after the prefix
};

// The namespace bindings in force at a point of a document walk: the declarations of the
// element being visited and of all its ancestors.
class NamespaceScope {
public:
    // Adds the declarations made on element and returns the mark that leave() restores.
    std::size_t enter(const pugi::xml_node &element);
    void leave(std::size_t mark);
    // The mark of the bindings in force now.
    std::size_t mark() const { return bindings_.size(); }

    ElementName resolve(const char *qualifiedName) const;

private:
    struct Binding {
        std::string prefix; // empty for the default namespace
        Namespace ns;
    };
    struct CacheEntry {
        std::uint64_t key = 0; // the prefix's bytes and length, packed; 0 when unused
        Namespace ns = Namespace::Other;
    };

    Namespace lookup(const char *prefix, std::size_t length) const;
    void forget() const;

    std::vector<Binding> bindings_;
    mutable CacheEntry cache_[4];
    mutable unsigned nextCacheSlot_ = 0;
};

} // namespace formsift
