/*
 * Parses a part with pugixml inside the buffer it was read into and turns each kind of parse
 * failure into a DocumentError with its own message.
 */
#include "document/XmlPart.h"

#include "document/DocumentError.h"

namespace formsift {

void parsePart(pugi::xml_document &document, PartBytes &bytes, const QString &fileName, const std::string &partName)
{
    // CDATA stays as nodes of its own, so readers of text must accept those beside plain text;
    // entities are expanded and line ends become "\n".
    const unsigned options = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol | pugi::parse_ws_pcdata_single;
    const pugi::xml_parse_result result = document.load_buffer_inplace(bytes.data.get(), bytes.size, options);
    if (result)
        return;
    const QString part = QString::fromStdString(partName);
    if (result.status == pugi::status_out_of_memory)
        throw DocumentError(fileName, QStringLiteral("内存不足，无法读取文档部件 %1").arg(part));
    if (result.status == pugi::status_no_document_element)
        throw DocumentError(fileName, QStringLiteral("文件已损坏，文档部件 %1 是空的").arg(part));
    throw DocumentError(fileName, QStringLiteral("文件已损坏，文档部件 %1 的 XML 格式有误（第 %2 字节附近）")
                                      .arg(part)
                                      .arg(qlonglong(result.offset)));
}

} // namespace formsift
