/*
 * Compares two statuses so that doubt counts as change: if seen has no identity, the answer is
 * false.
 */
#include "core/files/FileStatus.h"

namespace formsift {

bool unchangedSince(const FileStatus &seen, const FileStatus &now)
{
    return seen.kind != FileStatus::Kind::Missing && now.kind == seen.kind && seen.identity && now.identity == seen.identity
        && now.size == seen.size && now.modifiedNs == seen.modifiedNs;
}

} // namespace formsift
