#include "platform/platform.h"

namespace platform {
Backend *backend = nullptr;
}
