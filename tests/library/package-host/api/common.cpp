#include "Api.h"

namespace api {

void exerciseCommon(const Title&) {}

} // namespace api
