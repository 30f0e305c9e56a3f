#include "cli/CommandLine.h"

#include "core/names/FileNameText.h"

#include <QFile>
#include <QIODevice>
#include <QTextCodec>
#include <QTextDecoder>

#include <cstdio>
#include <io.h>
#include <memory>
#include <windows.h>

namespace formsift {

namespace {

// A console window: the text goes to it as UTF-16, which it shows whatever its code page.
class ConsoleDevice : public QIODevice {
public:
    explicit ConsoleDevice(HANDLE console)
        : console_(console), decoder_(QTextCodec::codecForName("UTF-8")->makeDecoder())
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        // The decoder keeps a character split between two writes until its end arrives.
        const QString text = decoder_->toUnicode(data, int(size));
        const auto *units = reinterpret_cast<const wchar_t *>(text.utf16());
        DWORD left = DWORD(text.size());
        while (left > 0) {
            DWORD written = 0;
            if (!WriteConsoleW(console_, units, left, &written, nullptr) || written == 0)
                return -1;
            units += written;
            left -= written;
        }
        return size;
    }

private:
    HANDLE console_;
    std::unique_ptr<QTextDecoder> decoder_;
};

// The stream's device: the console itself when it is one, otherwise the file or pipe,
// which receives UTF-8.
QIODevice *standardDevice(std::FILE *stream)
{
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode))
        return new ConsoleDevice(handle);
    auto *file = new QFile;
    file->open(stream, QIODevice::WriteOnly | QIODevice::Unbuffered);
    return file;
}

// One device per stream for the life of the program, whichever commands write to it.
QIODevice *standardOutput()
{
    static QIODevice *const device = standardDevice(stdout);
    return device;
}

QIODevice *standardError()
{
    static QIODevice *const device = standardDevice(stderr);
    return device;
}

} // namespace

Terminal::Terminal() : out(standardOutput()), err(standardError())
{
    out.setCodec(readableUtf8Codec());
    err.setCodec(readableUtf8Codec());
}

} // namespace formsift
