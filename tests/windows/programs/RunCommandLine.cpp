#include <windows.h>

#include <cstdio>
#include <string>

// run-command-line FILE: starts the command line that FILE holds (UTF-8, its first line) exactly
// as written, as a shell that quotes by its own rules would, with this program's standard
// handles; waits for it and returns its exit status.
int wmain(int argc, wchar_t *argv[])
{
    if (argc != 2) {
        std::fputs("usage: run-command-line FILE\n", stderr);
        return 2;
    }
    std::FILE *file = _wfopen(argv[1], L"rb");
    if (!file) {
        std::fputs("cannot open the file of the command line\n", stderr);
        return 2;
    }
    std::string bytes;
    for (int c = std::fgetc(file); c != EOF && c != '\n' && c != '\r'; c = std::fgetc(file))
        bytes += char(c);
    std::fclose(file);
    std::wstring line(MultiByteToWideChar(CP_UTF8, 0, bytes.data(), int(bytes.size()), nullptr, 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), int(bytes.size()), line.data(), int(line.size()));

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        std::fprintf(stderr, "cannot start: error %lu\n", GetLastError());
        return 2;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 2;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return int(status);
}
