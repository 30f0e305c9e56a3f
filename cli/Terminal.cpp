#include "cli/CommandLine.h"

#include <cstdio>

Terminal::Terminal() : out(stdout), err(stderr)
{
    out.setCodec("UTF-8");
    err.setCodec("UTF-8");
}
