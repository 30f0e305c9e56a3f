/*
 * Reads a workbook back from its zip parts without the code that wrote it, and stops with an
 * exception at a missing part, malformed XML or a character XML forbids. readXlsx copies the parts
 * out of the archive, parses them, and resolves each cell's style and shared text through lists
 * built beforehand. Styles and shared strings therefore have to be read before the sheet. Cell
 * texts stay as written, with any _xHHHH_ escapes; excelText decodes those separately.
 */
#include "XlsxReadBack.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextCodec>
#include <pugixml.hpp>
#include <stdexcept>
#include <vector>
#include <zip.h>

namespace formsift::test {

namespace {

std::string entry(zip_t *archive, const char *name, bool required = true)
{
    zip_stat_t stat;
    // A part that isn't required and is missing gives empty bytes, which parse() turns into an
    // empty document.
    zip_file_t *file = zip_stat(archive, name, 0, &stat) == 0 ? zip_fopen(archive, name, 0) : nullptr;
    if (!file) {
        if (required)
            throw std::runtime_error(std::string("no part ") + name);
        return {};
    }
    std::string bytes(size_t(stat.size), '\0');
    const zip_int64_t read = zip_fread(file, bytes.data(), stat.size);
    zip_fclose(file);
    // A part that ends early is an error, not a shorter text.
    if (read != zip_int64_t(stat.size))
        throw std::runtime_error(std::string("cannot read ") + name);
    return bytes;
}

// Whether the bytes are UTF-8 of characters that XML 1.0 allows, as a spreadsheet
// application's parser requires.
bool holdsOnlyXmlCharacters(const std::string &bytes)
{
    // The state makes the codec count bytes that are not UTF-8; without it they would become
    // replacement characters unnoticed.
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    const QString text = QTextCodec::codecForName("UTF-8")->toUnicode(bytes.data(), int(bytes.size()), &state);
    if (state.invalidChars > 0)
        return false;
    for (int i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // A character beyond U+FFFF is two units here and is passed over as a pair. A surrogate
        // that reaches the check below is therefore alone, and refused.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if ((c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || QChar::isSurrogate(c) || c == 0xFFFE
            || c == 0xFFFF)
            return false;
    }
    return true;
}

pugi::xml_document parse(const std::string &bytes)
{
    if (!holdsOnlyXmlCharacters(bytes))
        throw std::runtime_error("a part holds a character XML does not allow");
    pugi::xml_document document;
    // parse_ws_pcdata keeps text made only of white space, which the default drops; a cell of
    // blanks would otherwise read as empty.
    if (!bytes.empty() && !document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata))
        throw std::runtime_error("malformed part");
    return document;
}

// Rich text is split into runs, each with its own t element, so all of them below the node are
// joined.
QString textOf(pugi::xml_node node)
{
    QString text;
    for (const pugi::xpath_node &t : node.select_nodes(".//t"))
        text += QString::fromUtf8(t.node().child_value());
    return text;
}

// Gives row and column, both from 1. The letters count in base 26 without a zero: "AB12" has A =
// 1, then 1 * 26 + 2 = 28, so {12, 28}.
std::pair<int, int> position(const char *reference)
{
    int column = 0;
    const char *p = reference;
    for (; *p >= 'A' && *p <= 'Z'; ++p)
        column = column * 26 + (*p - 'A' + 1);
    return {std::atoi(p), column};
}

struct Style {
    QString numberFormat;
    bool wrap;
};

std::vector<Style> styles(const pugi::xml_document &document)
{
    // Only a few of the built-in formats, which files use without declaring. Any other undeclared
    // id shows as its number, such as "#14", so a test can still see it.
    const std::map<int, QString> builtIn = {{0, "General"}, {1, "0"}, {2, "0.00"}, {49, "@"}};
    std::map<int, QString> codes = builtIn;
    const pugi::xml_node sheet = document.child("styleSheet");
    for (pugi::xml_node format : sheet.child("numFmts").children("numFmt"))
        codes[format.attribute("numFmtId").as_int()] = QString::fromUtf8(format.attribute("formatCode").value());
    std::vector<Style> result;
    // The order matters: a cell's s attribute is an index into this list.
    for (pugi::xml_node xf : sheet.child("cellXfs").children("xf")) {
        const int id = xf.attribute("numFmtId").as_int();
        result.push_back({codes.count(id) ? codes[id] : QString("#%1").arg(id),
                          xf.child("alignment").attribute("wrapText").as_bool()});
    }
    return result;
}

} // namespace

XlsxContent readXlsx(const QString &path)
{
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive)
        throw std::runtime_error("not a zip: " + path.toStdString());
    const std::string workbookXml = entry(archive, "xl/workbook.xml");
    const std::string sheetXml = entry(archive, "xl/worksheets/sheet1.xml");
    const std::string stylesXml = entry(archive, "xl/styles.xml");
    // Optional, since a workbook may hold its texts in the cells instead.
    const std::string sharedXml = entry(archive, "xl/sharedStrings.xml", false);
    zip_close(archive);

    XlsxContent content;
    const pugi::xml_document workbook = parse(workbookXml);
    for (pugi::xml_node sheet : workbook.child("workbook").child("sheets").children("sheet"))
        content.sheets << QString::fromUtf8(sheet.attribute("name").value());

    const std::vector<Style> cellStyles = styles(parse(stylesXml));
    QStringList shared;
    // The document needs a name of its own: nodes only point into it, so it has to outlive the
    // loop. The same goes for the sheet below.
    const pugi::xml_document sharedStrings = parse(sharedXml);
    for (pugi::xml_node si : sharedStrings.child("sst").children("si"))
        shared << textOf(si);

    const pugi::xml_document sheet = parse(sheetXml);
    const pugi::xml_node worksheet = sheet.child("worksheet");
    for (pugi::xml_node col : worksheet.child("cols").children("col")) {
        // One col element can cover several columns: min 2 and max 4 set the width of 2, 3 and 4.
        for (int c = col.attribute("min").as_int(); c <= col.attribute("max").as_int(); ++c)
            content.widths[c] = col.attribute("width").as_double();
    }
    for (pugi::xml_node row : worksheet.child("sheetData").children("row")) {
        for (pugi::xml_node c : row.children("c")) {
            XlsxCell cell;
            const std::string type = c.attribute("t").value();
            // Shared, inline and formula texts all become "s", so tests need not care how a text
            // is stored. Whatever is left becomes "n", with the content of v as written.
            if (type == "s") {
                cell.type = "s";
                cell.value = shared.value(c.child("v").text().as_int());
            } else if (type == "inlineStr" || type == "str") {
                cell.type = "s";
                cell.value = type == "str" ? QString::fromUtf8(c.child("v").child_value()) : textOf(c.child("is"));
            } else {
                cell.type = "n";
                cell.value = QString::fromUtf8(c.child("v").child_value());
            }
            // Without an s attribute this is 0, the first style. An index past the list gives
            // General and no wrapping.
            const size_t style = c.attribute("s").as_uint();
            cell.numberFormat = style < cellStyles.size() ? cellStyles[style].numberFormat : QString("General");
            cell.wrap = style < cellStyles.size() && cellStyles[style].wrap;
            content.cells[position(c.attribute("r").value())] = cell;
        }
    }
    return content;
}

QString excelText(const QString &written)
{
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString text;
    int from = 0;
    // The search goes on behind each match, so a decoded underscore can't start another escape:
    // "a_x005F_x0041_" gives "a_x0041_", not "aA".
    for (QRegularExpressionMatchIterator it = escape.globalMatch(written); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        text += written.midRef(from, match.capturedStart() - from);
        text += QChar(ushort(match.captured(1).toUInt(nullptr, 16)));
        from = match.capturedEnd();
    }
    return text + written.midRef(from);
}

} // namespace formsift::test
