#include "Api.h"

namespace api {

Title writeTitle(const QString& folder)
{
    return {folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/')};
}

} // namespace api
