/*
 * Resolves element prefixes to the namespaces the reader knows during a document walk. Entering an
 * element pushes its declarations on a stack, and leaving cuts the stack back to the mark, so each
 * enter needs its leave, innermost first, unless the scope is thrown away. Lookups search the
 * stack from the top and go through a small cache, which is cleared whenever the bindings change.
 */
#include "document/wordml/Namespaces.h"

#include <cstring>

namespace formsift {

namespace {

struct KnownNamespace {
    const char *uri;
    Namespace ns;
};

const KnownNamespace knownNamespaces[] = {
    {"http://schemas.openxmlformats.org/wordprocessingml/2006/main", Namespace::Word},
    {"http://purl.oclc.org/ooxml/wordprocessingml/main", Namespace::Word},
    {"http://schemas.microsoft.com/office/word/2010/wordml", Namespace::Word2010},
    {"http://schemas.openxmlformats.org/markup-compatibility/2006", Namespace::Compatibility},
    {"http://schemas.openxmlformats.org/officeDocument/2006/math", Namespace::Math},
    {"http://purl.oclc.org/ooxml/officeDocument/math", Namespace::Math},
};

Namespace namespaceOf(const char *uri)
{
    for (const KnownNamespace &known : knownNamespaces) {
        if (std::strcmp(uri, known.uri) == 0)
            return known.ns;
    }
    return Namespace::Other;
}

// Prefixes of up to seven bytes packed with their length into one word, so that a cache
// lookup is a single comparison; longer prefixes are not cached.
std::uint64_t cacheKey(const char *prefix, std::size_t length)
{
    // Seven prefix bytes and the length byte just fill the 64 bits.
    if (length > 7)
        return 0;
    // The added one keeps the empty prefix's key at 1, apart from the 0 that marks an unused slot.
    // The prefix "w" gives 0x7702: length byte 2, then 0x77.
    std::uint64_t key = length + 1;
    for (std::size_t i = 0; i < length; ++i)
        key |= std::uint64_t(static_cast<unsigned char>(prefix[i])) << (8 * (i + 1));
    return key;
}

} // namespace

std::size_t NamespaceScope::enter(const pugi::xml_node &element)
{
    const std::size_t mark = bindings_.size();
    for (pugi::xml_attribute attribute = element.first_attribute(); attribute;
         attribute = attribute.next_attribute()) {
        const char *name = attribute.name();
        if (name[0] != 'x' || std::strncmp(name, "xmlns", 5) != 0)
            continue;
        if (name[5] == '\0')
            bindings_.push_back({std::string(), namespaceOf(attribute.value())});
        else if (name[5] == ':')
            bindings_.push_back({std::string(name + 6), namespaceOf(attribute.value())});
    }
    // A new declaration may redefine a cached prefix, or define one cached as Other.
    if (bindings_.size() != mark)
        forget();
    return mark;
}

void NamespaceScope::leave(std::size_t mark)
{
    if (bindings_.size() != mark) {
        bindings_.resize(mark);
        forget();
    }
}

ElementName NamespaceScope::resolve(const char *qualifiedName) const
{
    const char *colon = std::strchr(qualifiedName, ':');
    // Without a prefix the default namespace applies, stored under the empty prefix.
    if (!colon)
        return {lookup("", 0), qualifiedName};
    return {lookup(qualifiedName, std::size_t(colon - qualifiedName)), colon + 1};
}

Namespace NamespaceScope::lookup(const char *prefix, std::size_t length) const
{
    const std::uint64_t key = cacheKey(prefix, length);
    if (key != 0) {
        for (const CacheEntry &entry : cache_) {
            if (entry.key == key)
                return entry.ns;
        }
    }
    Namespace ns = Namespace::Other;
    // Backwards, so that the innermost declaration of a prefix hides the outer ones.
    for (auto binding = bindings_.rbegin(); binding != bindings_.rend(); ++binding) {
        if (binding->prefix.size() == length && std::memcmp(binding->prefix.data(), prefix, length) == 0) {
            ns = binding->ns;
            break;
        }
    }
    if (key != 0) {
        // Slots are replaced in turn; prefixes that no binding declares are cached too, as Other.
        cache_[nextCacheSlot_] = {key, ns};
        nextCacheSlot_ = (nextCacheSlot_ + 1) % 4;
    }
    return ns;
}

void NamespaceScope::forget() const
{
    for (CacheEntry &entry : cache_)
        entry = CacheEntry();
}

} // namespace formsift
