#include "core/FormsiftError.h"
#include "platform/shell/Shell.h"
#include "platform/spreadsheet/XlsxSpreadsheet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <memory>

namespace {

// Prints each path it is asked to open, with the size of the file that stands there.
class PrintingShell : public formsift::Shell {
public:
    int opened = 0;
    bool open(const QString &path) override
    {
        const QFileInfo file(path);
        const qint64 size = file.isFile() ? file.size() : -1;
        std::printf("%s\t%lld\n", QDir::toNativeSeparators(path).toUtf8().constData(), size);
        if (size > 0)
            ++opened;
        return size > 0;
    }
};

} // namespace

// show-unsaved: fills a workbook that is never saved and leaves it to the user unsaved, as a
// summary that saves no result does; prints the path the workbook is shown from and exits 0
// when it was shown from a file that stands.
int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const auto shell = std::make_shared<PrintingShell>();
    try {
        const std::unique_ptr<formsift::ResultWorkbook> workbook = formsift::xlsxSpreadsheet(shell)->newWorkbook();
        formsift::WorkbookRow row(1);
        row.setText(1, QStringLiteral("张三"));
        workbook->takeRow(row);
        workbook->keepUnsaved();
    } catch (const formsift::FormsiftError &error) {
        std::fputs((error.message() + QLatin1Char('\n')).toUtf8().constData(), stderr);
        return 1;
    }
    return shell->opened == 1 ? 0 : 1;
}
