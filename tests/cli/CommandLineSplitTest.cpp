// The arguments of a Windows command line as formsift-cli splits it: a backslash is always
// itself, so that a folder quoted with its trailing backslash stays one argument.
#include "cli/CommandLineSplit.h"

#include "support/QtPrinting.h"

#include <gtest/gtest.h>

namespace formsift {
namespace {

// Each line is compared with its whole argument list, program name included, so a lost, merged or
// extra argument fails the row as surely as a wrong character does.
TEST(CommandLineSplit, BackslashesAreNeverEscapes)
{
    struct Case {
        const char *name;
        QString line;
        QStringList arguments;
    };
    // In the first row the quote after the folder's last backslash closes the argument; were it
    // escaped, --template and its path would run on into the folder name. A quote only switches
    // quoting on or off, so "a""b" gives ab and """" gives one empty argument. Quotes with nothing
    // between them still count as an argument, while spaces alone make none.
    const Case cases[] = {
        {"FolderQuotedAsPowerShellCompletesIt",
         R"("C:\x\formsift-cli.exe" summary "C:\x\报名 表格\" --template "C:\x\t.docx")",
         {R"(C:\x\formsift-cli.exe)", "summary", R"(C:\x\报名 表格\)", "--template", R"(C:\x\t.docx)"}},
        {"DoubledBackslashBeforeAQuote", R"(p "\\server\share\\" next a\\"b c")",
         {"p", R"(\\server\share\\)", "next", R"(a\\b c)"}},
        {"BackslashesAlone", R"(p C:\ \\ a\b\)", {"p", R"(C:\)", R"(\\)", R"(a\b\)"}},
        {"EmptyQuotesAreEmptyArguments", R"(p "" x "")", {"p", "", "x", ""}},
        {"QuotesNextToEachOtherJoin", R"(p "a""b" """")", {"p", "ab", ""}},
        {"TabsPartArgumentsOutsideQuotes", "p\ta\t\t b \"c\td\"", {"p", "a", "b", "c\td"}},
        {"QuotesInTheMiddleOfAnArgument", R"(p --template="C:\a b\t.docx" a"b c"d)",
         {"p", R"(--template=C:\a b\t.docx)", "ab cd"}},
        {"ProgramNameQuotedWithSpaces", R"("C:\Program Files\Formsift\formsift-cli.exe" --version)",
         {R"(C:\Program Files\Formsift\formsift-cli.exe)", "--version"}},
        {"ProgramNameAlone", "formsift-cli.exe", {"formsift-cli.exe"}},
        {"SpacesAroundAndBetween", "  p   a  ", {"p", "a"}},
        {"UnclosedQuoteRunsToTheEnd", R"(p "C:\a b\)", {"p", R"(C:\a b\)"}},
        {"EmptyLine", "", {}},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the name tells
    // which row failed.
    for (const Case &c : cases)
        EXPECT_EQ(splitCommandLine(c.line), c.arguments) << c.name;
}

} // namespace
} // namespace formsift
