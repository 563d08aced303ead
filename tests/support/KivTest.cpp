#include "support/KivTest.h"

namespace kiv::test {

void KivTest::SetUp()
{
    ASSERT_TRUE(temp_.isValid());
    qputenv("KIV_MACHINE_SETTINGS", QFile::encodeName(tempPath(QStringLiteral("machine-settings.json"))));
    qputenv("KIV_USER_SETTINGS", QFile::encodeName(tempPath(QStringLiteral("user-settings.json"))));
    installService<MessagePresenter>(&presenter_);
}

void KivTest::TearDown()
{
    installService<MessagePresenter>(nullptr);
}

QString KivTest::tempPath(const QString& name) const
{
    return temp_.path() + QLatin1Char('/') + name;
}

} // namespace kiv::test
