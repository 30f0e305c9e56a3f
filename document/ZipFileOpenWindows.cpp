/*
 * Opens a zip archive on Windows through a libzip source made from the wide file name.
 */
#include "document/ZipFileOpen.h"

#include <windows.h>

namespace formsift {

zip_t *openZipFile(const QString &path, int flags, int *error)
{
    zip_error_t failure;
    zip_error_init(&failure);
    // The cast relies on wchar_t being 16 bits wide on Windows, like QString's units.
    zip_source_t *source = zip_source_win32w_create(reinterpret_cast<const wchar_t *>(path.utf16()), 0, -1, &failure);
    zip_t *archive = source ? zip_open_from_source(source, flags, &failure) : nullptr;
    if (!archive) {
        // After a failed open the source still belongs to this function.
        if (source)
            zip_source_free(source);
        *error = zip_error_code_zip(&failure);
    }
    zip_error_fini(&failure);
    return archive;
}

} // namespace formsift
