// Why a .doc could not be converted, as the user reads it: the cause the file's content
// shows first, then what the word processor said.
#include "convert/UnconvertibleReason.h"

#include "support/CompoundFileBytes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <optional>

using namespace formsift;
using namespace formsift::test;

TEST(UnconvertibleReason, NamesTheCauseTheFileShowsBeforeTheWordProcessorsWords)
{
    struct Case {
        const char *name;
        std::optional<QByteArray> content; // none: the file is missing
        QString wordProcessorReason;
        QString reason;
    };
    const Case cases[] = {
        {"protected by a password", wordBinaryBytes(0xA5EC, 0x1300), "LibreOffice 没有转换出 .docx 文件",
         "受密码保护，无法转换为 .docx（LibreOffice 没有转换出 .docx 文件）"},
        {"plain text", QByteArray("just text"), "Word: 无法打开", "不是 Word 文档，无法转换为 .docx（Word: 无法打开）"},
        {"the word processor says it already", QByteArray("just text"), "不是 Word 文档（RTF 或 .docx 文档），不能转换",
         "不是 Word 文档（RTF 或 .docx 文档），不能转换"},
        {"a Word document it fails on", wordBinaryBytes(), "LibreOffice 转换时异常退出",
         "文件已损坏，无法转换为 .docx（LibreOffice 转换时异常退出）"},
        {"a Word document cut short before its directory", wordBinaryBytes().left(1024), "Word: 无法打开",
         "文件已损坏，无法转换为 .docx（Word: 无法打开）"},
        {"a file that is gone", std::nullopt, "文件不存在或无法读取", "文件不存在或无法读取"},
    };
    for (const Case &c : cases) {
        TempFolder folder;
        const QString file = c.content ? folder.write("a.doc", *c.content) : folder.file("a.doc");
        EXPECT_EQ(unconvertibleReason(file, c.wordProcessorReason), c.reason) << c.name;
    }
}
