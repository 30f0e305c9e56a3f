#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace formsift::test {

// A web page as Word saves one: its marks in the head, the charset declared, a table of one
// row with the two texts, each in a paragraph of Word's normal style.
QString wordPage(const QString &label, const QString &value, const QString &charset);

// The bytes quoted-printable as Word writes them: "=" and every byte beyond ASCII as "=HH",
// line breaks kept, lines of at most 76 characters joined by soft line breaks ("=" at the end).
QByteArray quotedPrintable(const QByteArray &bytes);

// One part of a MIME message: its header lines (each ending in "\r\n") and its body.
struct MimePart {
    QByteArray headers;
    QByteArray body;
};

// A single-file web page: a MIME message of the kind multipart/related with these parts and
// extra parameters (such as "; start=...") of its content type.
QByteArray webArchive(const std::vector<MimePart> &parts, const QByteArray &typeParameters = {});

// The page as Word puts it first in a single-file web page: in the charset, quoted-printable.
MimePart quotedPageOf(const QString &html, const char *charset);

} // namespace formsift::test
