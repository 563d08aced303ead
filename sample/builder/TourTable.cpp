/*
 * Creates a tour table with its index through a TitleBuilder, then inserts the places one by one.
 * The optional orderid column has to be treated alike in the table definition, the placeholders
 * and the bound values.
 */
#include "builder/TourTable.h"

#include "builder/TitleBuilder.h"

namespace kiv::title {

void writeTourTable(TitleBuilder& title, const QString& table, const QList<TourPlace>& places, bool withOrder)
{
    const QString name = quoteIdentifier(table);
    const QString order = withOrder ? QStringLiteral(", orderid INTEGER") : QString();
    title.execute(QStringLiteral("CREATE TABLE %1 (videoId INTEGER, videoName TEXT COLLATE NOCASE, n INTEGER, "
                                 "s INTEGER, w INTEGER, e INTEGER, nw INTEGER, sw INTEGER, ne INTEGER, se INTEGER, "
                                 "upstairs INTEGER, downstairs INTEGER, invisible INTEGER, "
                                 "soundFX TEXT COLLATE NOCASE%2)")
                      .arg(name, order));
    // SQLite index names are shared across a database, so the table's name is part of it.
    title.execute(QStringLiteral("CREATE INDEX %1 ON %2 (videoId)")
                      .arg(quoteIdentifier(table + QStringLiteral("_videoId")), name));
    const QString insert = QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?%2)")
                               .arg(name, withOrder ? QStringLiteral(", ?") : QString());
    for (const TourPlace& p : places) {
        // The INSERT names no columns, so this order must match CREATE TABLE: 14 values, or 15
        // with orderid.
        QVariantList values{p.videoId, p.videoName, p.n,  p.s,        p.w,          p.e,         p.nw,
                            p.sw,      p.ne,        p.se, p.upstairs, p.downstairs, p.invisible, p.soundFX};
        if (withOrder)
            values.append(p.orderid);
        title.execute(insert, values);
    }
}

} // namespace kiv::title
