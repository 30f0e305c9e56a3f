#include "cli/CommandLine.h"

#include "core/names/FileNameText.h"

#include <cstdio>

Terminal::Terminal() : out(stdout), err(stderr)
{
    out.setCodec(formsift::readableUtf8Codec());
    err.setCodec(formsift::readableUtf8Codec());
}
