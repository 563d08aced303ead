#pragma once

#include "KivExport.h"
#include "Service.h"

#include <QDate>

namespace kiv {

// The machine's calendar: what day it is where the user is.
class KIV_EXPORT Clock : public ServiceInterface {
public:
    // Today's date in the local time zone.
    virtual QDate today() const = 0;
};

} // namespace kiv
