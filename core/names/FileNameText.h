#pragma once

#include <QString>

class QTextCodec;

namespace formsift {

// File names on Linux are bytes. Qt reads them as UTF-8 and leaves every name that is not
// valid UTF-8 out of a folder's listing (forms unpacked from an archive made on Chinese
// Windows carry GBK names). Once this is installed, a byte that UTF-8 cannot decode stands in
// the name's text as the lone surrogate U+DC80 + byte, and turns back into that byte whenever
// the name goes to the system: every name is listed, opened and made under its own bytes,
// command-line arguments included, and valid UTF-8 reads as before. Windows names are UTF-16
// already; there it does nothing. Safe to call more than once; call it before the first
// thread starts and before the command line is read.
void useByteExactFileNames();

// The text as people read it: each byte that UTF-8 could not decode written as "\xB1", any
// other unpaired surrogate as "\uD800". For messages, "error.txt" and the terminal.
QString readableText(const QString &text);

// UTF-8 that writes text as readableText() shows it, for streams that people read.
QTextCodec *readableUtf8Codec();

} // namespace formsift
