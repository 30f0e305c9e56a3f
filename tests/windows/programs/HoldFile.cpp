#include <windows.h>

#include <cstdio>
#include <cwchar>

// hold-file PATH SECONDS: holds the file open for writing, sharing nothing, as a program that
// keeps its file to itself does; prints "held" once it holds it, then lets go after SECONDS.
int wmain(int argc, wchar_t *argv[])
{
    if (argc != 3) {
        std::fputs("usage: hold-file PATH SECONDS\n", stderr);
        return 2;
    }
    const HANDLE file = CreateFileW(argv[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "cannot open: error %lu\n", GetLastError());
        return 1;
    }
    std::puts("held");
    std::fflush(stdout);
    Sleep(DWORD(std::wcstoul(argv[2], nullptr, 10)) * 1000);
    CloseHandle(file);
    return 0;
}
