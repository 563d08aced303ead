#include "common/kivapp.h"

#include "common/KIVDatabase.h"
#include "common/Manifests.h"
#include "platform/KivError.h"
#include "platform/MessagePresenter.h"

namespace kiv {
namespace {

using Kind = TitleRequirement::Kind;

// The one row of a lookup table for an id, or nullptr when the query failed
// (already reported by OpenRsFullUpdate). A database never started fails
// the lookup itself, to be reported with the lookup's own context.
std::unique_ptr<Recordset> lookup(KIVDatabase& db, const char* sql, const QString& id)
{
    if (!db.getDB() && !db.startFailed())
        throw KivError::standard(ErrObjectNotSet);
    return db.OpenRsFullUpdate(QString::fromLatin1(sql), {id});
}

QString text(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

const TitleManifest::Entries& manifests::kivapp()
{
    static const TitleManifest::Entries tables{
        QStringLiteral("every screen"),
        {
            {Kind::Table,
             QStringLiteral("strings"),
             {QStringLiteral("id"), QStringLiteral("field")},
             QStringLiteral("GetString"),
             QStringLiteral("every text lookup reports an unexpected error and shows an empty text")},
            {Kind::Table,
             QStringLiteral("data"),
             {QStringLiteral("id"), QStringLiteral("field")},
             QStringLiteral("GetData"),
             QStringLiteral("every data lookup reports an unexpected error and gives an empty value")},
        }};
    return tables;
}

QString GetString(KIVDatabase& db, const QString& id, const QString& defaultText)
{
    try {
        auto rs = lookup(db, "SELECT field FROM strings WHERE id = ?", id);
        if (!rs && !db.getDB()) // no database: said once already, by OpenRsFullUpdate
            return defaultText == QLatin1String("OPTIONAL") ? QString() : defaultText;
        if (!rs)
            throw KivError::standard(ErrObjectNotSet);
        const QString result = text(rs->field(QStringLiteral("field")));
        rs->close();
        return result;
    } catch (const KivError& error) {
        if (defaultText.isEmpty()) {
            ReportUnexpectedError(error, QStringLiteral("GetString ") + id);
            return {};
        }
        if (defaultText == QLatin1String("OPTIONAL"))
            return {};
        return defaultText;
    }
}

QString GetData(KIVDatabase& db, const QString& id, bool announceMissing)
{
    try {
        auto rs = lookup(db, "SELECT field FROM data WHERE id = ?", id);
        if (!rs && !db.getDB()) // no database: said once already, by OpenRsFullUpdate
            return {};
        if (!rs)
            throw KivError::standard(ErrObjectNotSet);
        QString result;
        if (rs->recordCount() > 0) {
            result = text(rs->field(QStringLiteral("field")));
        } else if (announceMissing) {
            service<MessagePresenter>().showMessage(
                {QString(), QStringLiteral("Missing field ") + id + QStringLiteral(" in data table")});
        }
        rs->close();
        return result;
    } catch (const KivError& error) {
        ReportUnexpectedError(error, QStringLiteral("GetData ") + id);
        return {};
    }
}

QString FillPlaceholders(QString& text, const QString& first, const QString& second, const QString& third)
{
    const QString* values[] = {&first, &second, &third};
    for (int i = 0; i < 3; ++i) {
        const QString placeholder = QLatin1Char('%') + QString::number(i + 1);
        const qsizetype at = text.indexOf(placeholder);
        if (at >= 0)
            text.replace(at, placeholder.size(), *values[i]);
    }
    return text;
}

QString StripCarriageReturns(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            continue;
        result.append(text.at(i));
    }
    return result;
}

void ReportUnexpectedError(const KivError& error, const QString& context)
{
    service<MessagePresenter>().showMessage(
        {QStringLiteral("Unexpected Error ") + QString::number(error.number()) + QStringLiteral(", ") + context,
         error.description(), MessageIcon::Critical, MessageButtons::Ok});
}

} // namespace kiv
