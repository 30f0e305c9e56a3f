#pragma once

#include "document/package/ReadBudget.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

typedef struct zip zip_t;

namespace formsift {

// The bytes of one package part, inflated.
struct PartBytes {
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
};

// An Open Packaging Conventions package (the zip container of a .docx file), opened for
// reading. Every failure is a DocumentError that names the file.
class Package {
public:
    // The largest part this reader inflates; a part whose declared or actual size passes
    // it is refused, so that a small crafted file cannot make the reader fill the memory.
    static constexpr std::size_t maxPartSize = ReadBudget::maxPartSize;

    // Opens only a regular file (or a link to one): a named pipe, socket or device is
    // refused without waiting on it.
    static Package openFile(const QString &path);
    // A package held in memory; fileName stands for it in error messages.
    static Package openBytes(const QString &fileName, QByteArray bytes);

    Package(Package &&other) noexcept;
    Package &operator=(Package &&) = delete;
    ~Package();

    const QString &fileName() const { return fileName_; }

    // The inflated bytes of the part with this name (no leading "/"; found without regard
    // to letter case when no exact match exists), or nullopt when the package has none.
    std::optional<PartBytes> readPart(const std::string &name) const;

private:
    Package(QString fileName, QByteArray bytes, zip_t *archive);

    QString fileName_;
    QByteArray bytes_; // what an in-memory archive reads from
    zip_t *archive_;
};

} // namespace formsift
