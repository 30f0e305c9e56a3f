/*
 * Opens a command's two text streams on stdout and stderr, both encoded with readableUtf8Codec.
 */
#include "cli/CommandLine.h"

#include "core/names/FileNameText.h"

#include <cstdio>

namespace formsift {

Terminal::Terminal() : out(stdout), err(stderr)
{
    out.setCodec(readableUtf8Codec());
    err.setCodec(readableUtf8Codec());
}

} // namespace formsift
