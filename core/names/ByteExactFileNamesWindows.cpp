#include "core/names/FileNameText.h"

namespace formsift {

// Windows hands names over as UTF-16, which a QString holds whatever they are.
void useByteExactFileNames()
{
}

} // namespace formsift
