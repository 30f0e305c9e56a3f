#include <cstdio>
#include <windows.h>

// Prints the number of the system's active ANSI code page.
int main()
{
    std::printf("%u\n", GetACP());
    return 0;
}
