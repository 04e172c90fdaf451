#include "platform/fonts.h"

#include <fontconfig/fontconfig.h>

namespace quorvan::platform {

void readFontConfiguration()
{
    FcInit();
}

} // namespace quorvan::platform
