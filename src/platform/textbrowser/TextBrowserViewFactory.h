#pragma once

#include "platform/WebView.h"

namespace kiv::textbrowser {

// Browser areas on Qt's rich text browser (TextBrowserView).
class TextBrowserViewFactory : public WebViewFactory {
public:
    WebView* createView(QWidget* window) override;
    QString backendName() const override { return QStringLiteral("text browser"); }
};

} // namespace kiv::textbrowser
