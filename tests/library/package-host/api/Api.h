#pragma once

// A host that calls every operation the library publishes, so that one
// declared and not defined fails to link. Each subsystem's file exercises
// its own components on a small title the host writes itself; the calls
// must run headless and leave the title as they found it.

#include <KIVCommon2/platform/MessagePresenter.h>

#include <QString>
#include <memory>

namespace api {

// The title folder written by writeTitle (ends with '/').
struct Title {
    QString appPath;
};

Title writeTitle(const QString& folder);

void exercisePlatform(const Title& title);
void exerciseCommon(const Title& title);
void exerciseSound(const Title& title);
void exerciseContent(const Title& title);

// A title with messages, page window skins and pages, in `folder`; its
// AppPath.
QString writePageTitle(const QString& folder);
// A presenter that closes every window at once and picks nothing from menus.
std::unique_ptr<kiv::MessagePresenter> closingPresenter();

} // namespace api
