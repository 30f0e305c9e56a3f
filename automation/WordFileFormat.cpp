/*
 * Decides by content whether a file is a Word document, trying the compound file, RTF and XML
 * forms in turn until one fits. The checks share one open file, so the RTF and XML checks first go
 * back to its start.
 */
#include "automation/WordFileFormat.h"

#include "automation/CompoundFile.h"

#include <QFile>
#include <QXmlStreamReader>

namespace formsift {

namespace {

const QString wordMlNamespace = QStringLiteral("http://schemas.microsoft.com/office/word/2003/wordml");
const QString flatPackageNamespace = QStringLiteral("http://schemas.microsoft.com/office/2006/xmlPackage");
const QString wordMainPartType =
    QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml");

bool isRtf(QFile &file)
{
    // A file shorter than five bytes yields fewer and does not match.
    return file.seek(0) && file.peek(5) == "{\\rtf";
}

bool flatPackageHoldsWordDocument(QXmlStreamReader &xml)
{
    while (xml.readNextStartElement()) {
        // The content type counts only as an attribute in the package namespace; one without a
        // prefix is not found.
        if (xml.namespaceUri() == flatPackageNamespace && xml.name() == QLatin1String("part")
            && xml.attributes().value(flatPackageNamespace, QStringLiteral("contentType")) == wordMainPartType)
            return true;
        // Moves past the part's content, so that the next read finds its sibling and not its
        // child.
        xml.skipCurrentElement();
    }
    return false;
}

bool isWordXml(QFile &file)
{
    if (!file.seek(0))
        return false;
    QXmlStreamReader xml(&file);
    if (!xml.readNextStartElement())
        return false;
    if (xml.name() == QLatin1String("wordDocument"))
        return xml.namespaceUri() == wordMlNamespace;
    if (xml.name() == QLatin1String("package") && xml.namespaceUri() == flatPackageNamespace)
        return flatPackageHoldsWordDocument(xml);
    return false;
}

} // namespace

bool isWordDocumentFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return compoundFileHasRootStream(file, QStringLiteral("WordDocument")) || isRtf(file) || isWordXml(file);
}

} // namespace formsift
