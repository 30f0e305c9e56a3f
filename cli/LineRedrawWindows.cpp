#include "cli/LineRedraw.h"

#include <cstdio>
#include <io.h>
#include <windows.h>

namespace formsift {

namespace {

// Standard error's console, when it is one. Escape sequences redraw the line where the
// console processes them (ENABLE_VIRTUAL_TERMINAL_PROCESSING, which this turns on and turns
// back off at the end); an older console that refuses that mode has its line blanked
// through the console's calls. The C runtime's _isatty() is no test of a console: it
// answers for the NUL device too.
class ErrorConsole {
public:
    ErrorConsole() : handle_(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stderr))))
    {
        if (handle_ == INVALID_HANDLE_VALUE || !GetConsoleMode(handle_, &mode_))
            return;
        console_ = true;
        const DWORD escaping = ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING;
        if ((mode_ & escaping) == escaping) {
            escapes_ = true;
            return;
        }
        escapes_ = SetConsoleMode(handle_, mode_ | escaping);
        modeChanged_ = escapes_;
    }
    ErrorConsole(const ErrorConsole &) = delete;
    ErrorConsole &operator=(const ErrorConsole &) = delete;
    ~ErrorConsole()
    {
        if (modeChanged_)
            SetConsoleMode(handle_, mode_);
    }

    bool console() const { return console_; }

    void blankLine(QTextStream &err) const
    {
        if (escapes_) {
            err << "\r\x1b[K";
            return;
        }
        err.flush();
        CONSOLE_SCREEN_BUFFER_INFO screen;
        if (!GetConsoleScreenBufferInfo(handle_, &screen)) {
            // A console that no longer tells where its cursor is: what follows starts on
            // a line of its own instead.
            err << '\n';
            return;
        }
        const COORD start{0, screen.dwCursorPosition.Y};
        DWORD blanked = 0;
        FillConsoleOutputCharacterW(handle_, L' ', DWORD(screen.dwSize.X), start, &blanked);
        SetConsoleCursorPosition(handle_, start);
    }

private:
    HANDLE handle_;
    DWORD mode_ = 0;
    bool console_ = false;
    bool escapes_ = false;
    bool modeChanged_ = false;
};

// One for the life of the program, as standard error's device is.
const ErrorConsole &errorConsole()
{
    static const ErrorConsole console;
    return console;
}

} // namespace

bool canRedrawLine()
{
    return errorConsole().console();
}

void blankLine(QTextStream &err)
{
    errorConsole().blankLine(err);
}

} // namespace formsift
