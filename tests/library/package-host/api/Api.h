#pragma once

// A host that calls every operation the library publishes, so that one
// declared and not defined fails to link. Each subsystem's file exercises
// its own components on a small title the host writes itself; the calls
// must run headless and leave the title as they found it.

#include <QString>

namespace api {

// The title folder written by writeTitle (ends with '/').
struct Title {
    QString appPath;
};

Title writeTitle(const QString& folder);

void exercisePlatform(const Title& title);
void exerciseCommon(const Title& title);
void exerciseSound(const Title& title);
void exercisePrintOutput(const Title& title);
void exerciseVideo(const Title& title);

} // namespace api
