#pragma once

#include <QByteArray>
#include <QString>

namespace formsift {

// The web page that a single-file web page (.mht: a MIME message of the kind
// multipart/related) holds, as a file of its own: the related part that the message's
// "start" parameter names, else its first HTML part; its transfer encoding
// (quoted-printable, base64) undone and its text decoded from its charset (the part's, else
// the one the page declares, else UTF-8). Given as UTF-8 with a byte order mark, every
// charset the page declares saying UTF-8. Throws FormsiftError naming the file when it
// cannot be read, holds no such page, or names a charset that is not known.
QByteArray webArchivePage(const QString &path);

} // namespace formsift
