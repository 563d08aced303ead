#include "support/SponsorMessages.h"

#include "support/TestTitle.h"

namespace kiv::test {

void createMessageTable(TestTitle& title)
{
    title.execute(QStringLiteral("CREATE TABLE sponsormessages (id INTEGER PRIMARY KEY, SponsorID INTEGER, "
                                 "messagedate TEXT, message TEXT COLLATE NOCASE)"));
}

void addMessage(TestTitle& title, qint32 set, const QString& date, const QVariant& message)
{
    title.execute(QStringLiteral("INSERT INTO sponsormessages (SponsorID, messagedate, message) VALUES (?, ?, ?)"),
                  {set, date, message});
}

} // namespace kiv::test
