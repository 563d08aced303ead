#include "platform/Service.h"

namespace kiv {

ServiceInterface::~ServiceInterface() = default;

} // namespace kiv
