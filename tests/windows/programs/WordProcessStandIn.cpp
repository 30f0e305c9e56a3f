#include <cstdlib>
#include <windows.h>

// WINWORD.EXE SECONDS: stays running for that long.
int main(int argc, char *argv[])
{
    if (argc != 2)
        return 2;
    Sleep(DWORD(std::atoi(argv[1])) * 1000);
    return 0;
}
