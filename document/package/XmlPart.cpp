/*
 * Parses one XML part of a document in place into a pugixml tree, or throws a DocumentError that
 * names the file and the part. The encoding is worked out first and shared by the scan for
 * forbidden character references and by the parser. The parse itself runs under a memory budget
 * kept in thread-local counters, which the allocation hooks charge and the error handling reads
 * afterwards.
 */
#include "document/XmlPart.h"

#include "document/DocumentError.h"
#include "document/package/ForbiddenCharacterReference.h"
#include "document/package/ReadBudget.h"

#include <cstdlib>
#include <mutex>

namespace formsift {

namespace {

// The parser's memory comes through here, so that a parse can be held to a budget. Only
// allocations made while a budget is set on this thread count; everything else passes.
thread_local std::size_t parseMemoryLeft = 0;
thread_local bool parseBudgetSet = false;
thread_local bool parseBudgetExceeded = false;

// A refusal looks to pugixml like failed memory, so the flag is what later tells a spent budget
// from a real shortage.
void *allocate(std::size_t size)
{
    if (parseBudgetSet) {
        if (size > parseMemoryLeft) {
            parseBudgetExceeded = true;
            return nullptr;
        }
        parseMemoryLeft -= size;
    }
    return std::malloc(size);
}

// Freed blocks are not credited back, so the budget bounds the sum of the allocations in a parse,
// not its peak.
void deallocate(void *pointer)
{
    std::free(pointer);
}

class ParseBudget {
public:
    ParseBudget()
    {
        static std::once_flag installed;
        std::call_once(installed, [] { pugi::set_memory_management_functions(allocate, deallocate); });
        parseMemoryLeft = ReadBudget::maxParseMemory;
        parseBudgetSet = true;
        parseBudgetExceeded = false;
    }
    ~ParseBudget() { parseBudgetSet = false; }
    ParseBudget(const ParseBudget &) = delete;
    ParseBudget &operator=(const ParseBudget &) = delete;

    bool exceeded() const { return parseBudgetExceeded; }
};

} // namespace

pugi::xml_encoding wideEncoding(const char *data, std::size_t size)
{
    if (size < 4)
        return pugi::encoding_auto;
    const auto *d = reinterpret_cast<const unsigned char *>(data);
    // UTF-32 has to be tested before UTF-16, because its patterns contain the shorter ones: FF FE
    // 00 00 would also pass as a UTF-16 little-endian mark.
    if ((d[0] == 0 && d[1] == 0 && d[2] == 0xFE && d[3] == 0xFF) || (d[0] == 0 && d[1] == 0 && d[2] == 0 && d[3] == '<'))
        return pugi::encoding_utf32_be;
    if ((d[0] == 0xFF && d[1] == 0xFE && d[2] == 0 && d[3] == 0) || (d[0] == '<' && d[1] == 0 && d[2] == 0 && d[3] == 0))
        return pugi::encoding_utf32_le;
    if ((d[0] == 0xFE && d[1] == 0xFF) || (d[0] == 0 && d[1] == '<'))
        return pugi::encoding_utf16_be;
    if ((d[0] == 0xFF && d[1] == 0xFE) || (d[0] == '<' && d[1] == 0))
        return pugi::encoding_utf16_le;
    return pugi::encoding_auto;
}

void parsePart(pugi::xml_document &document, PartBytes &bytes, const QString &fileName, const std::string &partName)
{
    const QString part = QString::fromStdString(partName);
    const pugi::xml_encoding encoding = wideEncoding(bytes.data.get(), bytes.size);
    // This has to come before the parse, which overwrites the buffer as it expands references; the
    // written form and its offset could not be reported afterwards.
    if (const std::optional<CharacterReference> reference = forbiddenCharacterReference(bytes.data.get(), bytes.size, encoding))
        throw DocumentError(fileName, QStringLiteral("文件已损坏，文档部件 %1 含有 XML 不允许的字符 %2（第 %3 字节附近）")
                                          .arg(part, QString::fromStdString(reference->written))
                                          .arg(qulonglong(reference->offset)));
    // Blank text survives where it is the sole child of its element, so a lone space in a text
    // element is kept while indentation between elements is dropped.
    const unsigned options = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol | pugi::parse_ws_pcdata_single;
    const ParseBudget budget;
    // The tree keeps pointers into the buffer, so bytes must outlive document.
    const pugi::xml_parse_result result = document.load_buffer_inplace(bytes.data.get(), bytes.size, options, encoding);
    if (result)
        return;
    if (result.status == pugi::status_out_of_memory && budget.exceeded())
        throw DocumentError(fileName, QStringLiteral("文档部件 %1 的元素过多，读取需要超过 %2 MiB 内存，远超正常表单，拒绝读取")
                                          .arg(part)
                                          .arg(ReadBudget::maxParseMemory >> 20));
    if (result.status == pugi::status_out_of_memory)
        throw DocumentError(fileName, QStringLiteral("内存不足，无法读取文档部件 %1").arg(part));
    if (result.status == pugi::status_no_document_element)
        throw DocumentError(fileName, QStringLiteral("文件已损坏，文档部件 %1 是空的").arg(part));
    throw DocumentError(fileName, QStringLiteral("文件已损坏，文档部件 %1 的 XML 格式有误（第 %2 字节附近）")
                                      .arg(part)
                                      .arg(qlonglong(result.offset)));
}

} // namespace formsift
