#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <optional>

namespace formsift {

// The compound file, the container of Word 97-2003 and other legacy Office documents (and
// of an encrypted .docx), as far as the program needs to tell them apart: which streams its
// root storage holds and how such a stream begins, found by walking its directory. Every
// read is checked against the end of the bytes and every chain walk is bounded, so that any
// bytes can be asked.

// Whether the bytes begin with the compound file's signature.
bool hasCompoundFileSignature(const QByteArray &head);

// Whether the bytes, a whole compound file, hold a stream of that name directly in their
// root storage, compared without regard to case as the format compares names. False for
// bytes that are no well-formed compound file, or only its beginning.
bool compoundFileHasRootStream(const QByteArray &bytes, const QString &name);

// The same for the open file, read in place.
bool compoundFileHasRootStream(QFile &file, const QString &name);

// The first bytes of the stream of that name in the file's root storage: `count` of them, or
// fewer when the stream or its first sector is shorter (a header such as Word's file
// information block lies in it). Nullopt when the file holds no such stream, or none that
// can be read.
std::optional<QByteArray> compoundFileRootStreamHead(QFile &file, const QString &name, int count);

// Whether the open file begins as a compound file does (the signature, the byte order mark,
// a major version with its sector size) but ends before what it uses: a header cut short, or
// a sector of its allocation table, its directory or one of its streams lying beyond the end.
// A document cut short is one, whether or not its directory was lost with its end. False for
// a whole compound file, and for other bytes.
bool compoundFileEndsEarly(QFile &file);

} // namespace formsift
