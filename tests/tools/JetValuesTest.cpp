#include "JetValues.h"

#include "platform/KivError.h"

#include <gtest/gtest.h>

#include <limits>

using namespace kiv::jet;

TEST(JetValues, DatesOverTheWholeJetRange)
{
    const struct {
        double days;
        const char* text;
    } cases[] = {
        {0.0, "1899-12-30 00:00:00"},
        {1.5, "1899-12-31 12:00:00"},
        // Before the zero date the fraction still counts forwards from midnight.
        {-1.25, "1899-12-29 06:00:00"},
        {-657434.0, "0100-01-01 00:00:00"},
        {2958465.0 + 86399.0 / 86400.0, "9999-12-31 23:59:59"},
        // Rounding to the second may carry into the next day.
        {0.9999999, "1899-12-31 00:00:00"},
        {44532.0 + 0.5 / 86400.0 + 1e-9, "2021-12-02 00:00:01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dateText(c.days).toStdString(), c.text) << c.days;
    EXPECT_TRUE(dateText(-657435.0).isEmpty());
    EXPECT_TRUE(dateText(2958466.0).isEmpty());
    EXPECT_TRUE(dateText(std::numeric_limits<double>::quiet_NaN()).isEmpty());
}

TEST(JetValues, CurrencyKeepsEveryTenThousandth)
{
    EXPECT_EQ(currencyValue(19955000), 1995.5);
    EXPECT_EQ(currencyValue(-1), -0.0001);
    EXPECT_EQ(currencyValue(123), 0.0123);
    EXPECT_EQ(currencyValue(9007199254740LL), 900719925.474);
    // Up to 2^52 ten-thousandths every amount reads back to the digit.
    for (qint64 amount = (qint64(1) << 52) - 2000; amount < (qint64(1) << 52); amount += 7) {
        const QString text = QString::number(currencyValue(amount), 'f', 4);
        ASSERT_EQ(text, QStringLiteral("%1.%2").arg(amount / 10000).arg(amount % 10000, 4, 10, QLatin1Char('0')));
        ASSERT_EQ(QString::number(currencyValue(-amount), 'f', 4), QLatin1Char('-') + text);
    }
    // Beyond what a double holds at four decimals the conversion stops and
    // names the exact amount, rather than store it rounded.
    for (const qint64 amount : {qint64(123456789012345678LL), std::numeric_limits<qint64>::min()}) {
        try {
            currencyValue(amount);
            ADD_FAILURE() << "stored " << amount;
        } catch (const kiv::KivError& e) {
            EXPECT_TRUE(e.description().contains(amount < 0 ? QStringLiteral("-922337203685477.5808")
                                                            : QStringLiteral("12345678901234.5678")))
                << e.description().toStdString();
        }
    }
}
