#include "platform/QueryDef.h"

#include "platform/Database.h"
#include "platform/KivError.h"

#include <QDateTime>

namespace kiv {
namespace {

QVariant converted(const QVariant& value, const QString& type)
{
    if (value.isNull() || type.isEmpty())
        return value;
    bool ok = true;
    QVariant result;
    if (type == QLatin1String("text")) {
        result = value.toString();
    } else if (type == QLatin1String("long")) {
        result = value.toLongLong(&ok);
        if (!ok) {
            const double d = value.toDouble(&ok);
            result = qint64(qRound64(d));
        }
    } else if (type == QLatin1String("double")) {
        result = value.toDouble(&ok);
    } else if (type == QLatin1String("bit")) {
        result = value.toBool() ? 1 : 0;
    } else if (type == QLatin1String("datetime")) {
        QDateTime dt = value.toDateTime();
        if (!dt.isValid())
            dt = QDateTime::fromString(value.toString(), Qt::ISODate);
        ok = dt.isValid();
        result = dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    } else {
        result = value;
    }
    if (!ok)
        throw KivError::standard(ErrTypeMismatch);
    return result;
}

} // namespace

QueryDef::QueryDef(std::shared_ptr<Database> database, QString name, QString sql, QList<Parameter> parameters)
    : database_(std::move(database)), name_(std::move(name)), sql_(std::move(sql)), parameters_(std::move(parameters))
{
}

void QueryDef::setParameter(const QString& name, const QVariant& value)
{
    for (Parameter& p : parameters_) {
        if (p.name.compare(name, Qt::CaseInsensitive) == 0) {
            p.value = converted(value, p.type);
            return;
        }
    }
    throw KivError::standard(ErrItemNotFound);
}

std::unique_ptr<Recordset> QueryDef::openRecordset() const
{
    QVariantList values;
    values.reserve(parameters_.size());
    for (const Parameter& p : parameters_)
        values.append(p.value);
    return database_->openRecordset(sql_, values);
}

} // namespace kiv
