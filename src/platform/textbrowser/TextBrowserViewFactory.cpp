#include "platform/textbrowser/TextBrowserViewFactory.h"

#include "platform/textbrowser/TextBrowserView.h"

namespace kiv::textbrowser {

WebView* TextBrowserViewFactory::createView(QWidget* window)
{
    return new TextBrowserView(window);
}

} // namespace kiv::textbrowser
