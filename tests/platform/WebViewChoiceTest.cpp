// Which browser areas a title gets: Qt WebEngine where it can start, the
// text browser where its helper program or its resources are missing.
#include "platform/ServiceWiring.h"
#include "platform/WebView.h"
#include "platform/textbrowser/TextBrowserViewFactory.h"
#include "platform/webengine/WebEngineViewFactory.h"
#include "support/ScopedVariable.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kiv::test {
namespace {

using textbrowser::TextBrowserViewFactory;
using webengine::WebEngineViewFactory;

TEST(WebViewChoiceTest, WebEngineWhereItCanStart)
{
    if (!WebEngineViewFactory::startProblem().isEmpty())
        GTEST_SKIP() << WebEngineViewFactory::startProblem().toStdString();
    const auto standard = makeStandardService<WebViewFactory>();
    EXPECT_NE(dynamic_cast<WebEngineViewFactory*>(standard.get()), nullptr);
}

TEST(WebViewChoiceTest, TheTextBrowserWhereWebEngineCannotStart)
{
    QTemporaryDir empty;
    const std::pair<const char*, QString> missing[] = {
        {"QTWEBENGINEPROCESS_PATH", empty.filePath(QStringLiteral("QtWebEngineProcess"))},
        {"QTWEBENGINEPROCESS_PATH", empty.path()}, // a folder is no program
        {"QTWEBENGINE_RESOURCES_PATH", empty.path()},
    };
    for (const auto& [variable, value] : missing) {
        const ScopedVariable unusable(variable, QFile::encodeName(value));
        const QString problem = WebEngineViewFactory::startProblem();
        EXPECT_TRUE(problem.contains(value)) << variable << ": " << problem.toStdString();
        const auto standard = makeStandardService<WebViewFactory>();
        ASSERT_NE(dynamic_cast<TextBrowserViewFactory*>(standard.get()), nullptr) << variable;
        QWidget window;
        EXPECT_NE(standard->createView(&window), nullptr);
    }
}

} // namespace
} // namespace kiv::test
